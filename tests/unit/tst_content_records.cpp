// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Course content records: a realistic chapter written back, the lenient
// item lists, the client flags and a table of the type rules per key.
#include "core/utils/json_reader.h"
#include "features/single_course/content_model.h"
#include "tests/support/json_text.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace lumora;
namespace json = boost::json;

using lumora::test::canonicalJson;
using lumora::test::serializedJson;

namespace {

// A chapter as the content answer lists it: a video, a document and a text
// lesson with nested items; stray non-objects in the lists.
const char *const chapterSample = R"({
  "type": "chapter", "id": 11, "title": "الوحدة الأولى", "topics_count": 3, "created_at": 1700000000,
  "check_all_contents_pass": 0,
  "items": [
    {"can": {"view": true}, "can_view_error": null, "auth_has_read": true, "type": "file", "created_at": 1700000100,
     "link": "/course/physics-3/file/5", "id": 5, "title": "الدرس الأول", "file_type": "video", "storage": "upload",
     "volume": "120 MB", "video_link": "/store/hls/5/index.m3u8", "downloadable": 0, "time": null,
     "question_count": null, "date": null, "summary": null, "access_after_day": null, "check_previous_parts": 0,
     "status": "active", "isOpen": true},
    7,
    {"type": "file", "id": 6, "title": "ملخص الوحدة", "file_type": "pdf", "video_link": "/store/docs/6.pdf",
     "downloadable": 1, "can_view_error": "not purchased", "sub_items": null},
    "stray",
    {"type": "text_lesson", "id": 7, "title": "مراجعة", "auth_has_read": null,
     "sub_items": [{"type": "file", "id": 8, "file_type": "video", "sub_items": [{"id": 9}, null]}, []]}
  ]
})";

// Builds the text an item without `can` is expected to be written as. The defaults show which keys
// never come out as null: auth_has_read and isOpen are false, video_link is empty text and
// sub_items an empty list. Comparison is by text, so the key order here must match that of
// toJson().
QString itemWritten(const char *fields)
{
    // Every key of an item in its order, overridden by `fields`.
    json::object item = json::parse(R"({"can_view_error":null,"auth_has_read":false,"type":null,"created_at":null,)"
                                    R"("link":null,"id":null,"title":null,"file_type":null,"storage":null,)"
                                    R"("volume":null,"video_link":"","downloadable":null,"time":null,)"
                                    R"("question_count":null,"date":null,"summary":null,"access_after_day":null,)"
                                    R"("check_previous_parts":null,"status":null,"isOpen":false,"sub_items":[]})")
                            .as_object();
    // Kept in a named variable because as_object() returns a reference into it, which the loop
    // goes on using.
    const json::value overrides = json::parse(fields);
    for (const auto &entry : overrides.as_object())
        item[entry.key()] = entry.value();
    return serializedJson(item);
}

} // namespace

// Records are checked by writing them back and comparing the text, so a lost key, a changed
// default and a different key order all show up as failures.
class TestContentRecords : public QObject
{
    Q_OBJECT
private slots:
    void chapterSampleWrittenBack()
    {
        const ContentModel chapter = ContentModel::fromJson(json::parse(chapterSample).as_object());
        QVERIFY(!chapter.isExpanded);
        // The sample lists five entries; the number 7 and the text "stray" are dropped without an
        // error.
        QCOMPARE(chapter.items.size(), 3);

        // Three things differ from the input: `can` gains its missing flags as null, isOpen comes
        // back false although the server sent true, and the absent sub_items becomes an empty
        // list.
        const QString video = QStringLiteral(
            R"({"can":{"pin":null,"resolve":null,"update":null,"view":true},"can_view_error":null,"auth_has_read":true,)"
            R"("type":"file","created_at":1700000100,"link":"/course/physics-3/file/5","id":5,"title":"الدرس الأول",)"
            R"("file_type":"video","storage":"upload","volume":"120 MB","video_link":"/store/hls/5/index.m3u8",)"
            R"("downloadable":0,"time":null,"question_count":null,"date":null,"summary":null,"access_after_day":null,)"
            R"("check_previous_parts":0,"status":"active","isOpen":false,"sub_items":[]})");
        // The input has no `can`, so the key is left out entirely and not written as null. Its
        // null sub_items becomes an empty list.
        const QString document =
            itemWritten(R"({"type":"file","id":6,"title":"ملخص الوحدة","file_type":"pdf",)"
                        R"("video_link":"/store/docs/6.pdf","downloadable":1,"can_view_error":"not purchased"})");
        // The nested texts are built from the inside out: 9 goes into 8 and 8 into 7. The null
        // beside 9 and the empty array beside 8 are skipped, so each list has one entry.
        const QString nested9 = itemWritten(R"({"id":9})");
        // The pointer from constData() belongs to a temporary that lives until the end of this
        // statement, so it can be passed on in the call but not stored.
        const QString nested8 = itemWritten(
            (R"({"type":"file","id":8,"file_type":"video","sub_items":[)" + nested9 + "]}").toUtf8().constData());
        const QString lesson = itemWritten(
            (R"({"type":"text_lesson","id":7,"title":"مراجعة","sub_items":[)" + nested8 + "]}").toUtf8().constData());
        const QString expected = QStringLiteral(R"({"type":"chapter","id":11,"title":"الوحدة الأولى","topics_count":3,)"
                                                R"("created_at":1700000000,"check_all_contents_pass":0,"items":[)")
            + video + u',' + document + u',' + lesson + QStringLiteral("]}");
        QCOMPARE(serializedJson(chapter.toJson()), canonicalJson(expected));
        // What was written reads back to the same text.
        QCOMPARE(serializedJson(ContentModel::fromJson(chapter.toJson()).toJson()), serializedJson(chapter.toJson()));
    }

    void chapterKey_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // the chapter written back, or the error
        // Left open after the comma on purpose: each row appends its own items list and the
        // closing brace.
        const QString empty =
            R"({"type":null,"id":null,"title":null,"topics_count":null,"created_at":null,"check_all_contents_pass":null,)";
        // A missing list and one of the wrong kind both read as empty. This leniency covers only
        // the container; an object inside the list still has to decode.
        QTest::newRow("items missing") << "{}" << empty + R"("items":[]})";
        QTest::newRow("items null") << R"({"items":null})" << empty + R"("items":[]})";
        QTest::newRow("items object") << R"({"items":{"id":1}})" << empty + R"("items":[]})";
        QTest::newRow("items text") << R"({"items":"none"})" << empty + R"("items":[]})";
        // Five entries go in and the two objects come out, in their original order.
        QTest::newRow("items skip non-objects")
            << R"({"items":[{"id":1},2,"x",null,{"id":2}]})"
            << empty + R"("items":[)" + itemWritten(R"({"id":1})") + u',' + itemWritten(R"({"id":2})") + QStringLiteral("]}");
        // Scalars are not converted: "11" is no integer even though its text is a number.
        QTest::newRow("id text") << R"({"id":"11"})" << "error: ContentModel.id: expected integer, got text";
        QTest::newRow("title number") << R"({"title":1})" << "error: ContentModel.title: expected text, got number";
        QTest::newRow("topics_count real") << R"({"topics_count":1.5})"
                                           << "error: ContentModel.topics_count: expected integer, got number";
        // One bad item fails the whole chapter instead of being skipped, and the message names the
        // item's class, not the chapter's.
        QTest::newRow("bad item fails the chapter") << R"({"items":[{"id":"5"}]})"
                                                    << "error: ContentItem.id: expected integer, got text";
    }

    void chapterKey()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString actual;
        // Only decoding errors become text to compare. A row whose input is not valid JSON throws
        // something else and is not mistaken for an expected error.
        try {
            actual = serializedJson(ContentModel::fromJson(json::parse(input.toStdString()).as_object()).toJson());
        } catch (const DecodingError &e) {
            actual = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        // Error rows are plain text and not JSON, so they must not go through canonicalJson().
        QCOMPARE(actual, expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }

    void itemKey_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // the item written back, or the error
        QTest::newRow("empty") << "{}" << itemWritten("{}");
        QTest::newRow("video_link null") << R"({"video_link":null})" << itemWritten("{}");
        QTest::newRow("auth_has_read null") << R"({"auth_has_read":null})" << itemWritten("{}");
        // isOpen belongs to the client: a value from the server is ignored, and no error comes of
        // it.
        QTest::newRow("isOpen not read") << R"({"isOpen":true})" << itemWritten("{}");
        // A null `can` counts as absent, so the key is missing from the output.
        QTest::newRow("can null") << R"({"can":null})" << itemWritten("{}");
        // `can` has to come first, so it is spliced in by hand: mid(1) drops the opening brace of
        // the plain item, and the text before it supplies a new one.
        QTest::newRow("can view only")
            << R"({"can":{"view":true}})"
            << QStringLiteral(R"({"can":{"pin":null,"resolve":null,"update":null,"view":true},)") + itemWritten("{}").mid(1);
        QTest::newRow("can_view_error text") << R"({"can_view_error":"no"})" << itemWritten(R"({"can_view_error":"no"})");
        // can_view_error takes any kind of JSON value and hands it back unchanged, unlike the
        // typed keys below.
        QTest::newRow("can_view_error number") << R"({"can_view_error":3})" << itemWritten(R"({"can_view_error":3})");
        QTest::newRow("can_view_error object")
            << R"({"can_view_error":{"a":[1]}})" << itemWritten(R"({"can_view_error":{"a":[1]}})");
        QTest::newRow("sub_items object") << R"({"sub_items":{"id":1}})" << itemWritten("{}");
        QTest::newRow("id text") << R"({"id":"5"})" << "error: ContentItem.id: expected integer, got text";
        // A wrong kind is an error here, whereas sub_items of the wrong kind just reads as an
        // empty list.
        QTest::newRow("can array") << R"({"can":[]})" << "error: ContentItem.can: expected object, got array";
        QTest::newRow("can flag") << R"({"can":{"view":"yes"}})" << "error: Can.view: expected flag, got text";
        // Flags and integers are kept apart both ways: 1 is refused as a flag here, and true is
        // refused as an integer for downloadable.
        QTest::newRow("auth_has_read number") << R"({"auth_has_read":1})"
                                              << "error: ContentItem.auth_has_read: expected flag, got number";
        QTest::newRow("video_link number") << R"({"video_link":5})"
                                           << "error: ContentItem.video_link: expected text, got number";
        QTest::newRow("downloadable flag") << R"({"downloadable":true})"
                                           << "error: ContentItem.downloadable: expected integer, got flag";
        // The bad title sits two levels down and still fails the outermost item. The message gives
        // class and key but not the path to them.
        QTest::newRow("nested item") << R"({"sub_items":[{"sub_items":[{"title":1}]}]})"
                                     << "error: ContentItem.title: expected text, got number";
    }

    void itemKey()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString actual;
        try {
            actual = serializedJson(ContentItem::fromJson(json::parse(input.toStdString()).as_object()).toJson());
        } catch (const DecodingError &e) {
            actual = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        QCOMPARE(actual, expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }

    // Items nest as deep as the server sends them.
    void deepNesting()
    {
        // Starts with the innermost item and wraps it, so an item's id equals the number of levels
        // below it and the outermost has id 12.
        QString text = QStringLiteral(R"({"id":0})");
        const int depth = 12;
        for (int level = 1; level <= depth; ++level)
            text = QStringLiteral(R"({"id":%1,"sub_items":[%2]})").arg(level).arg(text);
        const ContentItem top = ContentItem::fromJson(json::parse(text.toStdString()).as_object());
        // Points into `top`, which stays unchanged and alive for the whole walk down.
        const ContentItem *item = &top;
        for (int level = depth; level > 0; --level) {
            QCOMPARE(item->id, level);
            QCOMPARE(item->subItems.size(), 1);
            item = &item->subItems.first();
        }
        QCOMPARE(item->id, 0);
        QVERIFY(item->subItems.isEmpty());
    }

    // A hostile answer cannot run the stack out: past the limit the whole
    // answer fails as a decoding error, at any depth the parser lets through.
    void nestingLimit_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("decodes");
        // The limit is inclusive: exactly maxDepth levels decode and one more is refused.
        QTest::newRow("at the limit") << ContentItem::maxDepth << true;
        QTest::newRow("one past it") << ContentItem::maxDepth + 1 << false;
        QTest::newRow("far past it") << 20000 << false;
    }
    void nestingLimit()
    {
        QFETCH(int, levels);
        QFETCH(bool, decodes);
        // A chapter whose items nest `levels` deep (its own items are level 1).
        std::string text = R"({"items":[)";
        // Opens one wrapper fewer than `levels`, because the item with id 1 is itself the last
        // level. For 3 levels that is two wrappers, closed again by two "]}", and one more "]}"
        // closes the chapter.
        for (int level = 1; level < levels; ++level)
            text += R"({"sub_items":[)";
        text += R"({"id":1})";
        for (int level = 1; level < levels; ++level)
            text += "]}";
        text += "]}";
        json::parse_options options;
        // Each level adds an object and an array, so 3 levels nest 7 deep in the text and are
        // allowed 14. The parser's default limit is far lower and would refuse the deep rows
        // itself, before the check in ContentItem is reached.
        options.max_depth = 2 * levels + 8;
        json::value parsed = json::parse(text, {}, options);
        // Stays empty when decoding succeeds, which is what the comparison with `decodes` below
        // relies on.
        QString error;
        try {
            const ContentModel chapter = ContentModel::fromJson(parsed.as_object());
            // Reaching id 1 after levels - 1 steps shows that nothing was cut off on the way down.
            const ContentItem *item = &chapter.items.first();
            for (int level = 1; level < levels; ++level)
                item = &item->subItems.first();
            QCOMPARE(item->id, 1);
        } catch (const DecodingError &e) {
            error = QString::fromUtf8(e.what());
        }
        QCOMPARE(error.isEmpty(), decodes);
        if (!decodes)
            QCOMPARE(error, QStringLiteral("ContentItem.sub_items: nested deeper than %1 levels").arg(ContentItem::maxDepth));
        // Released level by level: a recursive release of 20000 levels
        // would take the stack as well.
        while (parsed.is_object() && !parsed.as_object().empty()) {
            json::object &o = parsed.as_object();
            // The first round goes through the chapter's "items", the later ones through
            // "sub_items". The innermost item has neither, so the loop stops there.
            json::value *inner = o.if_contains("items") ? o.if_contains("items") : o.if_contains("sub_items");
            if (!inner || !inner->is_array() || inner->as_array().empty())
                break;
            // The child is moved out before its parent is overwritten. Replacing `parsed` then
            // frees one emptied level at a time, with the rest of the chain held by `next`.
            json::value next = std::move(inner->as_array().front());
            parsed = std::move(next);
        }
    }
};

LUMORA_TEST_GUILESS_MAIN(TestContentRecords)
#include "tst_content_records.moc"
