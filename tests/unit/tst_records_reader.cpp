// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared field reader: one table of every type rule with the values it
// accepts, the defaults it gives and the values it refuses.
#include "core/utils/json_reader.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace lumora;
namespace json = boost::json;

namespace {

// Runs small JSON texts through the reader's typed getters and compares each outcome, a value or
// an error, as one line of text. A row names a rule, an input and the expected text; rules()
// parses the input, readWith() picks the getter by the rule's name, and shown() turns the result
// into text, so getters of different types fit one table. Item is a minimal record for the record
// and list getters to build. writerKinds() checks the other direction, from values to JSON.
struct Item {
    qint64 id = 0;
    // A missing or null id becomes -1, which cannot be mistaken for the default 0. An id of the
    // wrong type throws an error that begins with "Item".
    static Item fromJson(const json::object &o)
    {
        return Item{JsonReader(o, "Item").integer("id").value_or(-1)};
    }
    json::object toJson() const { return {{"id", id}}; }
};

// Text is put in quotes, so the text "4" differs from the number 4 and the text "none" from an
// absent value. The branches must be if constexpr: those for other types would not compile for T.
template<class T> QString shown(const std::optional<T> &v)
{
    if (!v)
        return QStringLiteral("none");
    if constexpr (std::is_same_v<T, QString>)
        return QLatin1Char('"') + *v + QLatin1Char('"');
    else if constexpr (std::is_same_v<T, json::value>)
        return QString::fromStdString(json::serialize(*v));
    else if constexpr (std::is_same_v<T, QList<Item>>) {
        QStringList ids;
        for (const Item &i : *v)
            ids << QString::number(i.id);
        // An empty list shows as "[]", which keeps it apart from an absent one, shown as "none".
        return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
    } else
        return QString::fromStdString(json::serialize(json::value(*v)));
}

// Reads key "k" of the object with one rule and shows the result; a decoding
// error shows as "error: <text>".
QString readWith(const QString &rule, const json::object &o)
{
    // The second argument is the record's name, the first part of the path in error texts such as
    // "Rec.k".
    const JsonReader r(o, "Rec");
    try {
        if (rule == u"integer") return shown(r.integer("k"));
        if (rule == u"integerTruncated") return shown(r.integerTruncated("k"));
        if (rule == u"number") return shown(r.number("k"));
        if (rule == u"real") return shown(r.real("k"));
        // This getter returns a plain double with 0 as its default, so it is wrapped to fit
        // shown(). objectsIn below is wrapped for the same reason.
        if (rule == u"realParsed") return shown(std::optional<double>(r.realParsed("k")));
        if (rule == u"integerParsed") return shown(r.integerParsed("k"));
        if (rule == u"text") return shown(r.text("k"));
        if (rule == u"flag") return shown(r.flag("k"));
        if (rule == u"any") return shown(r.any("k"));
        if (rule == u"anyAsText") return shown(r.anyAsText("k"));
        // "slug" is the member to read when the value under "k" is an object instead of text.
        if (rule == u"textOrMember") return shown(r.textOrMember("k", "slug"));
        if (rule == u"record") {
            auto item = r.record<Item>("k");
            return item ? QString::number(item->id) : QStringLiteral("none");
        }
        if (rule == u"list") return shown(r.list<Item>("k"));
        if (rule == u"objectsIn") return shown(std::optional<QList<Item>>(r.objectsIn<Item>("k")));
    } catch (const DecodingError &e) {
        return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
    // A misspelt rule name in the table ends up here and fails its row.
    return QStringLiteral("unknown rule");
}

} // namespace

class TestRecordsReader : public QObject
{
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("rule");
        // The object's text; "{}" reads the key as missing.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // Input and expected text are read as UTF-8 because some rows hold Arabic; the rule names
        // are plain ASCII.
        const auto row = [](const char *name, const char *rule, const char *input, const char *expected) {
            QTest::newRow(name) << QString::fromLatin1(rule) << QString::fromUtf8(input) << QString::fromUtf8(expected);
        };
        row("integer", "integer", R"({"k":5})", "5");
        // A missing key and a null are treated alike: both give no value, not an error.
        row("integer missing", "integer", "{}", "none");
        row("integer null", "integer", R"({"k":null})", "none");
        // A number written with a decimal point is parsed as a real even when it is whole, and the
        // strict rule does not convert it.
        row("integer refuses whole real", "integer", R"({"k":1.0})", "error: Rec.k: expected integer, got number");
        row("integer refuses text", "integer", R"({"k":"5"})", "error: Rec.k: expected integer, got text");
        row("integer refuses flag", "integer", R"({"k":true})", "error: Rec.k: expected integer, got flag");
        // This is 2^64 - 1, which fits an unsigned 64-bit integer but not qint64. It is refused,
        // since a plain cast would turn it into -1.
        row("integer refuses too large", "integer", R"({"k":18446744073709551615})",
            "error: Rec.k: expected integer, got number");

        row("truncated real", "integerTruncated", R"({"k":149.99})", "149");
        // The fraction is cut toward zero; rounding down would give -3.
        row("truncated toward zero", "integerTruncated", R"({"k":-2.7})", "-2");
        row("truncated integer", "integerTruncated", R"({"k":90})", "90");
        row("truncated refuses text", "integerTruncated", R"({"k":"90"})", "error: Rec.k: expected integer, got text");
        // The value is far outside qint64, where a cast from double is undefined, so the range has
        // to be checked first. The error says "in range" because the kind of value was right.
        row("truncated refuses huge", "integerTruncated", R"({"k":1e300})",
            "error: Rec.k: expected number in range, got number");

        // Boost.JSON writes reals with an exponent, so 9.95E1 is 99.5. The form shows the kind: 99
        // in the next row was kept as an integer.
        row("number keeps real", "number", R"({"k":99.5})", "9.95E1");
        row("number keeps integer", "number", R"({"k":99})", "99");
        row("number refuses text", "number", R"({"k":"99"})", "error: Rec.k: expected number, got text");

        // Unlike "number", this rule converts: the integer 100 comes out as a real and so shows as
        // 1E2.
        row("real from integer", "real", R"({"k":100})", "1E2");
        row("real refuses text", "real", R"({"k":"100"})", "error: Rec.k: expected number, got text");

        // Takes a number or its text form, with blanks around it allowed. Missing and null give 0,
        // but text that is present and cannot be read is an error, even when it is empty.
        row("parsed real from text", "realParsed", R"({"k":"4.5"})", "4.5E0");
        row("parsed real trims", "realParsed", R"({"k":" 3.25 "})", "3.25E0");
        row("parsed real from integer", "realParsed", R"({"k":4})", "4E0");
        row("parsed real missing", "realParsed", "{}", "0E0");
        row("parsed real null", "realParsed", R"({"k":null})", "0E0");
        row("parsed real refuses letters", "realParsed", R"({"k":"abc"})",
            "error: Rec.k: expected a number in text form, got text");
        row("parsed real refuses empty", "realParsed", R"({"k":""})",
            "error: Rec.k: expected a number in text form, got text");
        // Usual text-to-number conversions accept "nan" as a valid real, so it has to be turned
        // away separately.
        row("parsed real refuses nan", "realParsed", R"({"k":"nan"})",
            "error: Rec.k: expected a number in text form, got text");
        row("parsed real refuses flag", "realParsed", R"({"k":true})",
            "error: Rec.k: expected a number in text form, got flag");

        // Here missing and null give 0, while a value that is present but is no integer gives none
        // instead of an error. A caller can thus tell "not sent" from "not readable".
        row("parsed integer from text", "integerParsed", R"({"k":"12"})", "12");
        row("parsed integer from integer", "integerParsed", R"({"k":12})", "12");
        row("parsed integer negative", "integerParsed", R"({"k":" -3 "})", "-3");
        row("parsed integer missing", "integerParsed", "{}", "0");
        row("parsed integer null", "integerParsed", R"({"k":null})", "0");
        row("parsed integer letters", "integerParsed", R"({"k":"abc"})", "none");
        row("parsed integer real", "integerParsed", R"({"k":12.5})", "none");
        row("parsed integer whole real", "integerParsed", R"({"k":12.0})", "none");
        row("parsed integer real text", "integerParsed", R"({"k":"12.5"})", "none");
        row("parsed integer flag", "integerParsed", R"({"k":true})", "none");
        // Twenty digits exceed the qint64 maximum of about 9.2e18; the result is none, not a
        // wrapped or clamped number.
        row("parsed integer overflow", "integerParsed", R"({"k":"99999999999999999999"})", "none");

        row("text", "text", R"({"k":"نص"})", "\"نص\"");
        row("text refuses number", "text", R"({"k":5})", "error: Rec.k: expected text, got number");
        row("text refuses flag", "text", R"({"k":false})", "error: Rec.k: expected text, got flag");

        // Only real JSON flags pass; neither the text "true" nor the number 1 is converted.
        row("flag", "flag", R"({"k":false})", "false");
        row("flag refuses text", "flag", R"({"k":"true"})", "error: Rec.k: expected flag, got text");
        row("flag refuses number", "flag", R"({"k":1})", "error: Rec.k: expected flag, got number");

        row("any object", "any", R"({"k":{"a":[1]}})", R"({"a":[1]})");
        row("any null", "any", R"({"k":null})", "none");

        row("as text real", "anyAsText", R"({"k":4.5})", "\"4.5\"");
        // The ".0" is kept, so a whole real does not turn into the same text as the integer 4 in
        // the next row. No exponent form is used here either.
        row("as text whole real", "anyAsText", R"({"k":4.0})", "\"4.0\"");
        row("as text integer", "anyAsText", R"({"k":4})", "\"4\"");
        row("as text flag", "anyAsText", R"({"k":true})", "\"true\"");
        // Text passes through untouched: "4.50" is not read as a number and shortened to 4.5.
        row("as text string", "anyAsText", R"({"k":"4.50"})", "\"4.50\"");
        // An object becomes its compact JSON text. The outer quotes come from shown(), which does
        // not escape the inner ones.
        row("as text object", "anyAsText", R"({"k":{"a":1}})", R"("{"a":1}")");
        row("as text null", "anyAsText", R"({"k":null})", "none");

        row("member from text", "textOrMember", R"({"k":"math"})", "\"math\"");
        row("member from object", "textOrMember", R"({"k":{"id":1,"slug":"math"}})", "\"math\"");
        // An object whose member is null or missing gives none, the same as an absent value.
        row("member null", "textOrMember", R"({"k":{"slug":null}})", "none");
        row("member missing", "textOrMember", R"({"k":{"id":1}})", "none");
        // The path in the error grows by the member's name, which tells a wrong slug from a wrong
        // "k".
        row("member of wrong type", "textOrMember", R"({"k":{"slug":3}})", "error: Rec.k.slug: expected text, got number");
        row("member refuses number", "textOrMember", R"({"k":3})", "error: Rec.k: expected text or object, got number");
        row("member refuses array", "textOrMember", R"({"k":["math"]})", "error: Rec.k: expected text or object, got array");

        row("record", "record", R"({"k":{"id":4}})", "4");
        row("record null", "record", R"({"k":null})", "none");
        row("record refuses array", "record", R"({"k":[]})", "error: Rec.k: expected object, got array");
        // Item::fromJson() makes a reader of its own, so the error starts at "Item" and does not
        // mention the outer "Rec.k".
        row("record inner error names inner record", "record", R"({"k":{"id":"4"}})",
            "error: Item.id: expected integer, got text");

        row("list in order", "list", R"({"k":[{"id":1},{"id":2}]})", "[1,2]");
        row("list empty", "list", R"({"k":[]})", "[]");
        row("list missing", "list", "{}", "none");
        row("list null", "list", R"({"k":null})", "none");
        // One wrong element refuses the whole list, and the error names the kind of that element,
        // here the number 2.
        row("list refuses element", "list", R"({"k":[{"id":1},2]})", "error: Rec.k: expected array of objects, got number");
        row("list refuses text", "list", R"({"k":"x"})", "error: Rec.k: expected array, got text");

        // The lenient rule drops the number, the text, the null and the array and keeps the two
        // objects in order. Missing, null or a value that is no array gives an empty list.
        row("lenient list skips non-objects", "objectsIn", R"({"k":[{"id":1},3,"s",null,[],{"id":2}]})", "[1,2]");
        row("lenient list missing", "objectsIn", "{}", "[]");
        row("lenient list null", "objectsIn", R"({"k":null})", "[]");
        row("lenient list object", "objectsIn", R"({"k":{"id":1}})", "[]");
        // The leniency ends at the element's kind: an object with a field of the wrong type still
        // throws.
        row("lenient list still checks elements", "objectsIn", R"({"k":[{"id":"1"}]})",
            "error: Item.id: expected integer, got text");
    }

    void rules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const json::object o = json::parse(input.toStdString()).as_object();
        QCOMPARE(readWith(rule, o), expected);
    }

    // Plain fields keep their JSON kind: an integer is not written as a real.
    void writerKinds()
    {
        JsonWriter w;
        // Covers the ways of writing an absent value. An empty optional given to put() or
        // putRecord() writes null, while the IfPresent calls leave the key out. A list that is
        // present but empty is still written as [].
        w.put("count", qint64(0))
            .put("small", 3)
            .put("flag", false)
            .put("text", QStringLiteral("x"))
            .put("real", 2.5)
            .put("none", std::optional<qint64>())
            .put("maybeReal", std::optional<double>(1.0))
            .putRecordIfPresent("absentRecord", std::optional<Item>())
            .putListIfPresent("absentList", std::optional<QList<Item>>())
            .putListIfPresent("emptyList", std::optional<QList<Item>>(QList<Item>()))
            .putRecord("nullRecord", std::optional<Item>());
        // Comparing text works because a Boost.JSON object keeps its keys in the order they were
        // added, so the expected text follows the calls above.
        QCOMPARE(QString::fromStdString(json::serialize(w.take())),
                 QStringLiteral(R"({"count":0,"small":3,"flag":false,"text":"x","real":2.5E0,"none":null,)"
                                R"("maybeReal":1E0,"emptyList":[],"nullRecord":null})"));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestRecordsReader)
#include "tst_records_reader.moc"
