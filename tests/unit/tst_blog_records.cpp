// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Blog records: a realistic article written back, lists present vs absent,
// badges decoded but never written, and a table of the type rules.
#include "core/utils/json_reader.h"
#include "features/blogs/basic_model.h"
#include "features/blogs/blog_list_models.h"
#include "features/blogs/blog_model.h"
#include "features/blogs/blog_views.h"
#include "tests/support/json_text.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace lumora;
namespace json = boost::json;

using lumora::test::canonicalJson;
using lumora::test::serializedJson;

namespace {

// Reply 901 appears both under comment 900 and as a comment of its own, and the records must keep
// both, since separating them is not their job. Comment 901 has no blog or user, and the badge
// holds a nested record.
const char *const articleSample = R"({
  "id": 301, "title": "كيف تذاكر الفيزياء", "image": "/store/blog/301.jpg",
  "description": "<p>نصائح</p>", "content": "<p>المحتوى <b>الكامل</b></p>", "created_at": 1704067200,
  "locale": "ar",
  "author": {"id": 7, "full_name": "أحمد سمير", "role_name": "teacher", "avatar": "/store/a/7.png"},
  "comment_count": 2,
  "comments": [
    {"id": 900, "status": "active", "comment_user_type": "student", "create_at": 1704070000, "comment": "شكرا",
     "blog": {"id": 301, "title": "كيف تذاكر الفيزياء", "comment_count": 2, "category": "study"},
     "user": {"id": 1031, "full_name": "سارة"},
     "replies": [{"id": 901, "comment_user_type": "teacher", "user": {"id": 7}, "create_at": 1704071000,
                  "comment": "بالتوفيق"}]},
    {"id": 901, "status": "active", "comment_user_type": "teacher", "create_at": 1704071000, "comment": "بالتوفيق",
     "replies": []}
  ],
  "category": "study",
  "badges": [{"id": 1, "badge": {"id": 2, "title": "جديد"}}]
})";

// The tail of a written user whose fields were all absent. bio is not part of it because it comes
// earlier in the output, right after role_name.
const char *const userRest = R"("offline":null,"offline_message":null,"verified":null,"rate":null,"avatar":null,)"
                             R"("meeting_status":null,"address":null)";

// The argument must supply both id and full_name, as in "id":7,"full_name":null, because absent
// fields are written as null. Both pieces go into a single arg call, so a percent sign in the
// first cannot be taken for a placeholder.
QString user(const char *idAndName)
{
    return QStringLiteral(R"({%1,"role_name":null,"bio":null,%2})").arg(QString::fromUtf8(idAndName), QString::fromUtf8(userRest));
}

// Reads the text as R and writes it back. A decoding error becomes text starting with "error: ",
// so a table needs just one column for both outcomes. Input that is not valid JSON is not caught
// here and fails the test.
template<class R> QString written(const QString &input)
{
    try {
        return serializedJson(R::fromJson(json::parse(input.toStdString()).as_object()).toJson());
    } catch (const DecodingError &e) {
        return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
}

} // namespace

// Most tests are tables that run `written` on a small input and compare the text. Between them
// they fix the order of the written keys, which absent fields become null and which disappear, and
// the wording of type errors.
class TestBlogRecords : public QObject
{
    Q_OBJECT
private slots:
    void articleSampleWrittenBack()
    {
        const BlogModel article = BlogModel::fromJson(json::parse(articleSample).as_object());
        // The badges are checked on the decoded article, since the written text below cannot show
        // them.
        QCOMPARE(article.badges->size(), 1);
        QCOMPARE(article.badges->first().badge->title, QStringLiteral("جديد"));

        // Absent plain fields come back as null, such as the author's bio, while absent nested
        // records and lists leave no key: comment 901 has neither blog nor user. Its empty replies
        // are written as []. The badges are missing although the sample has them.
        const QString expected =
            QStringLiteral(R"({"id":301,"title":"كيف تذاكر الفيزياء","image":"/store/blog/301.jpg",)"
                           R"("description":"<p>نصائح</p>","content":"<p>المحتوى <b>الكامل</b></p>",)"
                           R"("created_at":1704067200,"locale":"ar","author":)")
            + QStringLiteral(R"({"id":7,"full_name":"أحمد سمير","role_name":"teacher","bio":null,"offline":null,)"
                             R"("offline_message":null,"verified":null,"rate":null,"avatar":"/store/a/7.png",)"
                             R"("meeting_status":null,"address":null})")
            + QStringLiteral(R"(,"comment_count":2,"comments":[)")
            + QStringLiteral(R"({"id":900,"status":"active","comment_user_type":"student","create_at":1704070000,)"
                             R"("comment":"شكرا","blog":{"id":301,"title":"كيف تذاكر الفيزياء","image":null,)"
                             R"("description":null,"created_at":null,"comment_count":2,"category":"study"},"user":)")
            + user(R"("id":1031,"full_name":"سارة")")
            + QStringLiteral(R"(,"replies":[{"id":901,"comment_user_type":"teacher","user":)") + user(R"("id":7,"full_name":null)")
            + QStringLiteral(R"(,"create_at":1704071000,"comment":"بالتوفيق"}]},)")
            + QStringLiteral(R"({"id":901,"status":"active","comment_user_type":"teacher","create_at":1704071000,)"
                             R"("comment":"بالتوفيق","replies":[]}],"category":"study"})");
        QCOMPARE(serializedJson(article.toJson()), canonicalJson(expected));

        // A copy made through toJson has no badges.
        const BlogModel copy = BlogModel::fromJson(article.toJson());
        QVERIFY(!copy.badges);
        // Reading the written text and writing it again changes nothing, so badges are all that
        // the first pass lost.
        QCOMPARE(serializedJson(copy.toJson()), serializedJson(article.toJson()));
    }

    // The list holds each article as its card plus the whole record packed;
    // the article page must still get the article exactly as it arrived.
    void listHandsTheWholeArticleToItsPage()
    {
        const BlogModel article = BlogModel::fromJson(json::parse(articleSample).as_object());
        // An article with only an id goes through the same checks, so packing must also keep what
        // is absent as absent.
        const BlogModel bare = BlogModel::fromJson(json::object{{"id", 302}});
        BlogListModel list;
        list.append({article, bare});

        for (int row = 0; row < 2; ++row) {
            const BlogModel &sent = row == 0 ? article : bare;
            const QVariant argument = list.data(list.index(row), BlogListModel::ArgumentRole);
            // The article page reads its argument as a BlogModel, so the variant has to hold
            // exactly that type and not the packed form.
            QCOMPARE(argument.metaType(), QMetaType::fromType<BlogModel>());
            const BlogModel opened = argument.value<BlogModel>();
            QCOMPARE(serializedJson(opened.toJson()), serializedJson(sent.toJson()));
            // Needs its own check, because toJson does not write badges and the comparison above
            // would pass even if they were lost.
            QCOMPARE(opened.badges.has_value(), sent.badges.has_value());
            // What the card draws is what the whole article gives.
            QCOMPARE(list.data(list.index(row), BlogListModel::ArticleRole).toMap(), BlogViews::card(sent));
        }
        QCOMPARE(list.argument(0).value<BlogModel>().badges->first().badge->title, QStringLiteral("جديد"));
        // The card keeps nothing the card does not show.
        const BlogModel &card = list.items().at(0);
        // The sample has both comments and content, so their absence here shows that the list
        // strips them from the item it keeps for drawing.
        QVERIFY(!card.comments && !card.content);
        // The author had id 7, which is gone from the card but still comes back with the whole
        // article above.
        QVERIFY(!card.author->bio && !card.author->id);
        // Two articles were added, so row 2 is one past the end. It and -1 give an invalid
        // variant.
        QVERIFY(!list.argument(2).isValid());
        QVERIFY(!list.argument(-1).isValid());
    }

    void article_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Stops before category because comments, when present, are written between comment_count
        // and category. Each row adds its own ending.
        const QString head = R"({"id":null,"title":null,"image":null,"description":null,"content":null,"created_at":null,)"
                             R"("locale":null,"comment_count":null,)";
        QTest::newRow("empty") << "{}" << head + R"("category":null})";
        // An explicit null is treated like an absent key: neither comments nor author is written.
        QTest::newRow("comments null") << R"({"comments":null,"author":null})" << head + R"("category":null})";
        // An empty list stays an empty list. Only an absent one leaves out the key.
        QTest::newRow("comments empty") << R"({"comments":[]})" << head + R"("comments":[],"category":null})";
        QTest::newRow("badges only") << R"({"badges":[{"id":1}]})" << head + R"("category":null})";
        QTest::newRow("comments text") << R"({"comments":"none"})"
                                       << "error: BlogModel.comments: expected array, got text";
        // A bad element is reported against the list's field, without its position.
        QTest::newRow("comment is text") << R"({"comments":["nice"]})"
                                         << "error: BlogModel.comments: expected array of objects, got text";
        // Text that looks like a number is not converted. The message names the record, the field,
        // the expected type and the type found.
        QTest::newRow("id text") << R"({"id":"301"})" << "error: BlogModel.id: expected integer, got text";
        QTest::newRow("category object") << R"({"category":{"slug":"study"}})"
                                         << "error: BlogModel.category: expected text, got object";
        // The error names the record that holds the bad field, here UserModel, and not the article
        // around it.
        QTest::newRow("author name") << R"({"author":{"full_name":3}})"
                                     << "error: UserModel.full_name: expected text, got number";
        // Badges are checked on reading like the other fields although they are never written, so
        // a bad one fails the whole article.
        QTest::newRow("badge element") << R"({"badges":[2]})"
                                       << "error: BlogModel.badges: expected array of objects, got number";
        QTest::newRow("badge field") << R"({"badges":[{"id":"1"}]})"
                                     << "error: CustomBadges.id: expected integer, got text";
        // Two levels down, the error still names only the innermost record.
        QTest::newRow("reply time text") << R"({"comments":[{"replies":[{"create_at":"x"}]}]})"
                                         << "error: Replies.create_at: expected integer, got text";
    }

    void article()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // An error row is compared as it stands, since canonicalJson expects JSON. The other rows
        // are brought to the same form as the written text first.
        QCOMPARE(written<BlogModel>(input), expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }

    void comment_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Stops before create_at because blog and user, when present, are written between
        // comment_user_type and create_at.
        const QString head = R"({"id":null,"status":null,"comment_user_type":null,)";
        QTest::newRow("replies absent") << "{}" << head + R"("create_at":null,"comment":null})";
        QTest::newRow("replies empty") << R"({"replies":[]})" << head + R"("create_at":null,"comment":null,"replies":[]})";
        // The time is read from create_at only.
        QTest::newRow("created_at ignored") << R"({"created_at":1704070000})"
                                            << head + R"("create_at":null,"comment":null})";
        QTest::newRow("create_at") << R"({"create_at":1704070000})" << head + R"("create_at":1704070000,"comment":null})";
        QTest::newRow("blog array") << R"({"blog":[]})" << "error: Comments.blog: expected object, got array";
        // The short article inside a comment has its own record, so the error says Blog and not
        // BlogModel.
        QTest::newRow("blog field") << R"({"blog":{"comment_count":"2"}})"
                                    << "error: Blog.comment_count: expected integer, got text";
        // An empty object is not accepted in place of an empty list.
        QTest::newRow("replies object") << R"({"replies":{}})" << "error: Comments.replies: expected array, got object";
        QTest::newRow("comment number") << R"({"comment":5})" << "error: Comments.comment: expected text, got number";
    }

    void comment()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(written<Comments>(input), expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }

    void replyAndShortArticle_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The input has its keys in another order. The output follows the record's fixed order,
        // and an absent user leaves no key.
        QTest::newRow("reply without user") << R"({"comment":"ok","id":3,"create_at":5})"
                                            << R"({"id":3,"comment_user_type":null,"create_at":5,"comment":"ok"})";
        // The user is written in the middle, after comment_user_type and before create_at.
        QTest::newRow("reply user first") << R"({"user":{"id":1}})"
                                          << R"({"id":null,"comment_user_type":null,"user":)" + user(R"("id":1,"full_name":null)")
                                                 + R"(,"create_at":null,"comment":null})";
        QTest::newRow("reply created_at ignored") << R"({"created_at":5})"
                                                  << R"({"id":null,"comment_user_type":null,"create_at":null,"comment":null})";
        QTest::newRow("reply user text") << R"({"user":"Ali"})" << "error: Replies.user: expected object, got text";
    }
    void replyAndShortArticle()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(written<Replies>(input), expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }

    void shortArticleWritesAuthorOnlyWhenPresent()
    {
        // The null author leaves no key, while the other absent fields are written as null.
        QCOMPARE(written<Blog>(R"({"category":"study","id":2,"author":null})"),
                 canonicalJson(R"({"id":2,"title":null,"image":null,"description":null,"created_at":null,)"
                           R"("comment_count":null,"category":"study"})"));
        // The short article has no content field, so the input's value is ignored without an
        // error.
        QCOMPARE(written<Blog>(R"({"content":"<p>x</p>"})").contains(u"content"), false);
    }

    void category_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The slug is not part of the record: it is skipped on reading and missing from the
        // output.
        QTest::newRow("sample") << R"({"id":4,"title":"مذاكرة","slug":"study"})" << R"({"id":4,"title":"مذاكرة"})";
        QTest::newRow("empty") << "{}" << R"({"id":null,"title":null})";
        // 4.5 is refused and not cut to 4. The message says "number" because the value is numeric
        // but not an integer.
        QTest::newRow("id real") << R"({"id":4.5})" << "error: BasicModel.id: expected integer, got number";
    }

    void category()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(written<BasicModel>(input), expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestBlogRecords)
#include "tst_blog_records.moc"
