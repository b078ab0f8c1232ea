// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/json_reader.h"

#include <charconv>
#include <cmath>

namespace lumora {

namespace json = boost::json;

// Converts between Boost.JSON values and Qt types, one record's object at a time. The strict
// readers look a key up through find, treat a missing key and a null alike, and pass a value of
// the wrong kind to fail, which throws with the kind name spelled here. The parsing readers first
// turn the value into text with jsonToText, so the number 12 and the string "12" read the same. On
// the writing side the typed put overloads wrap their argument in a json::value and end in the one
// overload that stores it.
const char *jsonKindName(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::null: return "null";
    case json::kind::bool_: return "flag";
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_: return "number";
    case json::kind::string: return "text";
    case json::kind::array: return "array";
    case json::kind::object: return "object";
    }
    return "value";
}

QString jsonString(const json::string &s)
{
    // The size is passed along, so a string with an embedded NUL keeps its full length.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

json::string toJsonString(const QString &text)
{
    // The named array keeps the UTF-8 bytes alive while the view over them is copied into the JSON
    // string.
    const QByteArray utf8 = text.toUtf8();
    return json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

static QString doubleText(double d)
{
    // Non-finite values leave before the ".0" step below, which would otherwise turn "inf" into
    // "inf.0".
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer cannot run out.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    QString text = QString::fromLatin1(buffer, end - buffer);
    // 4.0 comes out as "4" and becomes "4.0"; 100000.0 comes out as "1e+05" and stays, since the
    // exponent already marks it as a real.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString jsonToText(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::null: return QStringLiteral("null");
    case json::kind::bool_: return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case json::kind::int64: return QString::number(value.get_int64());
    case json::kind::uint64: return QString::number(value.get_uint64());
    case json::kind::double_: return doubleText(value.get_double());
    case json::kind::string: return jsonString(value.get_string());
    case json::kind::array:
    case json::kind::object: return QString::fromStdString(json::serialize(value));
    }
    return {};
}

// The pointer leads into m_object, which the reader only refers to: it holds while that object
// lives and is not changed.
const json::value *JsonReader::find(std::string_view key) const
{
    return m_object.if_contains(key);
}

bool JsonReader::isAbsent(std::string_view key) const
{
    const json::value *v = find(key);
    return !v || v->is_null();
}

// Never returns, so callers may use the value right after the check, and integer() may end on this
// call without a return.
void JsonReader::fail(std::string_view key, const char *expected, const json::value &got) const
{
    throw DecodingError(std::string(m_record) + "." + std::string(key) + ": expected " + expected + ", got "
                        + jsonKindName(got));
}

std::optional<qint64> JsonReader::integer(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // An unsigned value is taken only when it fits: 9223372036854775807 passes,
    // 9223372036854775808 is refused.
    if (v->is_uint64() && v->get_uint64() <= uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(v->get_uint64());
    fail(key, "integer", *v);
}

std::optional<qint64> JsonReader::integerTruncated(std::string_view key) const
{
    const json::value *v = find(key);
    if (v && v->is_double()) {
        const double d = v->get_double();
        // Converting a double beyond the qint64 range is undefined, so the limit sits just under
        // 2^63 (about 9.223e18). NaN needs the separate test because it compares false with
        // everything.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            fail(key, "number in range", *v);
        // 2.9 gives 2 and -2.9 gives -2.
        return qint64(std::trunc(d));
    }
    return integer(key);
}

std::optional<json::value> JsonReader::number(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_number())
        fail(key, "number", *v);
    // The copy keeps its kind, so 4 stays an integer and 4.0 a real if it is written out again.
    return *v;
}

std::optional<double> JsonReader::real(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_number())
        fail(key, "number", *v);
    // Integers are converted too; beyond 2^53 the result may be rounded to the nearest double.
    return v->to_number<double>();
}

double JsonReader::realParsed(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return 0.0;
    bool ok = false;
    // Strings, numbers and other kinds share this path: " 4.5 " and 4.5 both give 4.5, while true
    // becomes "true" and fails.
    const double d = jsonToText(*v).trimmed().toDouble(&ok);
    // "nan" and "inf" parse, but no JSON can carry them back out.
    if (!ok || !std::isfinite(d))
        fail(key, "a number in text form", *v);
    return d;
}

std::optional<qint64> JsonReader::integerParsed(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return 0;
    bool ok = false;
    // A real keeps its ".0" in text form, so 12.0 does not parse here although 12 and "12" do.
    // Text beyond the qint64 range gives no value either.
    const qint64 n = jsonToText(*v).trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<QString> JsonReader::text(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        fail(key, "text", *v);
    return jsonString(v->get_string());
}

std::optional<bool> JsonReader::flag(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_bool())
        fail(key, "flag", *v);
    return v->get_bool();
}

std::optional<json::value> JsonReader::any(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    return *v;
}

std::optional<QString> JsonReader::anyAsText(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    return jsonToText(*v);
}

// Accepts both shapes of a field. A null member counts as absent, just like a null field.
std::optional<QString> JsonReader::textOrMember(std::string_view key, std::string_view member) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return jsonString(v->get_string());
    if (!v->is_object())
        fail(key, "text or object", *v);
    const json::value *m = v->get_object().if_contains(member);
    if (!m || m->is_null())
        return std::nullopt;
    // The joined key places the error inside the object, as in "category.slug: expected text, got
    // number" after the record's name.
    if (!m->is_string())
        fail(std::string(key) + "." + std::string(member), "text", *m);
    return jsonString(m->get_string());
}

// Lets record() decode in place; the pointer has the same lifetime limit as the one from find.
const json::object *JsonReader::objectRef(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_object())
        fail(key, "object", *v);
    return &v->get_object();
}

std::optional<json::object> JsonReader::object(std::string_view key) const
{
    const json::value *v = find(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_object())
        fail(key, "object", *v);
    // Returns a copy, which stays valid after the source object is gone.
    return v->get_object();
}

JsonWriter &JsonWriter::put(std::string_view key, const std::optional<qint64> &v)
{
    // Both branches are a json::value, which selects the storing overload. An absent value still
    // writes its key, with null.
    return put(key, v ? json::value(*v) : json::value(nullptr));
}

JsonWriter &JsonWriter::put(std::string_view key, const std::optional<QString> &v)
{
    return put(key, v ? json::value(toJsonString(*v)) : json::value(nullptr));
}

JsonWriter &JsonWriter::put(std::string_view key, const std::optional<bool> &v)
{
    return put(key, v ? json::value(*v) : json::value(nullptr));
}

JsonWriter &JsonWriter::put(std::string_view key, const std::optional<double> &v)
{
    return put(key, v ? json::value(*v) : json::value(nullptr));
}

JsonWriter &JsonWriter::put(std::string_view key, const std::optional<json::value> &v)
{
    return put(key, v ? *v : json::value(nullptr));
}

JsonWriter &JsonWriter::put(std::string_view key, qint64 v)
{
    // The explicit wrap is what leads to the storing overload; passing v itself would call this
    // method again without end.
    return put(key, json::value(v));
}

JsonWriter &JsonWriter::put(std::string_view key, bool v)
{
    return put(key, json::value(v));
}

JsonWriter &JsonWriter::put(std::string_view key, const QString &v)
{
    return put(key, json::value(toJsonString(v)));
}

JsonWriter &JsonWriter::put(std::string_view key, double v)
{
    return put(key, json::value(v));
}

JsonWriter &JsonWriter::put(std::string_view key, json::value v)
{
    // A new key goes to the end, so the order of the calls is the order of the keys. Putting a key
    // again replaces its value and keeps its place.
    m_object[key] = std::move(v);
    return *this;
}

} // namespace lumora
