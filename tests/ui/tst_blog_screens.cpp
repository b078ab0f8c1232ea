// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The blog's screens: the list's placeholders, empty state, cards and
// paging by scrolling; the article page with its comments, the comment
// panel and the option, comment and report sheets.

#include "core/localization.h"
#include "core/service_registry.h"
#include "core/utils/date_utils.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blogs_controller.h"
#include "features/shared/current_user_controller.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"

#include <QAccessible>
#include <QUrlQuery>
#include <functional>

using namespace lumora;
using namespace lumora::test;
namespace json = boost::json;

namespace {

QByteArray articles(int first, int count, bool withCovers = false)
{
    json::array data;
    for (int i = first; i < first + count; ++i) {
        json::object a{{"id", i},
                       {"title", "مقال رقم " + std::to_string(i)},
                       {"description", "<p>وصف <b>قصير</b></p>"},
                       {"created_at", 1699963200}};
        if (withCovers)
            a["image"] = "/store/blogs/" + std::to_string(i) + ".svg";
        if (i % 2 == 0)
            a["author"] = json::object{{"id", 7}, {"full_name", "سلمى"}};
        if (i == 1)
            a["comment_count"] = 3;
        data.push_back(std::move(a));
    }
    return QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", data}}));
}

// Comment 1 has reply 3, which the server also lists as a comment.
const char *const kArticle = R"({"id":12,"title":"تنظيم الوقت","content":"<p>المحتوى</p>","created_at":1699963200,
  "category":"نصائح","author":{"id":7,"full_name":"سلمى","role_name":"teacher"},
  "comments":[
    {"id":1,"comment":"تعليق طويل يمتد على أكثر من سطر واحد حين يكون عرض البطاقة ضيقاً، وهذا النص يكفي لذلك بالتأكيد في أي نافذة معقولة الحجم فعلاً لأن طوله كبير جداً ويزيد على عرض النافذة كلها مرة ومرتين وثلاث مرات على الأقل بلا شك.","user":{"id":2,"full_name":"نور"},
     "replies":[{"id":3,"comment":"رد طويل جداً لا يتسع له سطر واحد في البطاقة مهما كان عرض النافذة لأنه يتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر ويتكرر.","user":{"id":7,"full_name":"سلمى"}}]},
    {"id":2,"comment":"شكراً"},
    {"id":3,"comment":"رد طويل جداً","user":{"id":7,"full_name":"سلمى"}}]})";

// Typed into the item that has the keyboard focus.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &press);
        QGuiApplication::sendEvent(window, &release);
    }
}

} // namespace

class TestBlogScreens : public QObject
{
    Q_OBJECT

    BlogsController *registerBlog(RemoteFixture &f, bool signedIn = false)
    {
        f.registerSession();
        if (signedIn)
            ServiceRegistry::instance().find<CurrentUserController>()->setDesktopUser(
                UserModel::fromJson(json::parse(R"({"id":1,"full_name":"ليان"})").as_object()));
        auto &registry = ServiceRegistry::instance();
        registry.put(new BlogRemoteDatasource);
        return registry.put(new BlogsController);
    }

    // Twenty articles with covers in two pages; the next page is empty.
    void serveTwentyArticles(RemoteFixture &f)
    {
        f.server.enqueue("GET", "/api/blogs", FakeReply::json(200, articles(1, 10, true)));
        f.server.enqueue("GET", "/api/blogs", FakeReply::json(200, articles(11, 10, true)));
        f.server.on("GET", "/api/blogs", FakeReply::json(200, R"({"success":true,"data":[]})"));
        registerBlog(f);
    }
    // The blog's list, scrolled to its end until both pages are in; null
    // when they do not come.
    static QQuickItem *scrolledToTheTwenty(ShellWindow &w)
    {
        if (!QTest::qWaitFor([&] { return !w.findAll(QStringLiteral("blogItem")).isEmpty(); }))
            return nullptr;
        QQuickItem *list = w.find("blogList");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        return QTest::qWaitFor([&] { return list->property("count").toInt() == 20; }) ? list : nullptr;
    }

    void openArticle(ShellWindow &w, const char *text)
    {
        Navigator::instance().pushPage(Pages::BlogDetails,
                                       {{QStringLiteral("routeArgument"),
                                         QVariant::fromValue(BlogModel::fromJson(json::parse(text).as_object()))}});
        QTRY_VERIFY(w.settled());
        QTRY_VERIFY(w.find("articleTitle"));
    }

    // The first item of that name inside the window and above the comment
    // panel (list items kept beyond the viewport are visible too).
    static QQuickItem *onScreen(ShellWindow &w, const QString &name)
    {
        QQuickItem *panel = w.find(QStringLiteral("commentPanel"));
        const qreal bottom = panel ? panel->mapToScene({0, 0}).y() : w.window->height();
        for (QQuickItem *item : w.findAll(name)) {
            const QPointF centre = item->mapToScene({item->width() / 2, item->height() / 2});
            if (centre.y() > 0 && centre.y() < bottom)
                return item;
        }
        return nullptr;
    }
    // The open sheet has risen all the way.
    static bool sheetRisen(ShellWindow &w)
    {
        QQuickItem *panel = w.find(QStringLiteral("sheetPanel"));
        return panel && qFuzzyCompare(panel->mapToScene({0, panel->height()}).y(), qreal(w.window->height()));
    }
    static void toTheEnd(ShellWindow &w)
    {
        QMetaObject::invokeMethod(w.find(QStringLiteral("commentList")), "positionViewAtEnd");
        QTest::qWait(100);
    }

private slots:
    void initTestCase() { Localization::instance().init(); }

    void placeholdersThenCardsThenPaging()
    {
        RemoteFixture f;
        FakeReply slow = FakeReply::json(200, articles(1, 10));
        slow.delayMs = 600;
        f.server.enqueue("GET", "/api/blogs", slow);
        f.server.enqueue("GET", "/api/blogs", FakeReply::json(200, articles(11, 10)));
        registerBlog(f);
        ShellWindow w(Pages::Blog);
        // While the first page loads: three placeholders, no empty state.
        QTRY_COMPARE(w.findAll(QStringLiteral("blogItemShimmer")).size(), 3);
        QVERIFY(!w.find("blogEmptyState"));
        QTRY_VERIFY(!w.findAll(QStringLiteral("blogItem")).isEmpty());
        QCOMPARE(w.findAll(QStringLiteral("blogItemShimmer")).size(), 0);
        // Hidden placeholders stop sweeping: a running animation keeps the
        // window drawing frames for nothing.
        QList<QObject *> sweeps;
        std::function<void(QQuickItem *)> collectSweeps = [&](QQuickItem *item) {
            sweeps += item->findChildren<QObject *>(QStringLiteral("shimmerSweep"), Qt::FindDirectChildrenOnly);
            for (QQuickItem *child : item->childItems())
                collectSweeps(child);
        };
        collectSweeps(w.window->contentItem());
        QCOMPARE(sweeps.size(), 3);
        for (QObject *sweep : sweeps)
            QVERIFY(!sweep->property("running").toBool());

        QQuickItem *first = w.findAll(QStringLiteral("blogItem")).first();
        auto child = [&](const char *name) { return first->findChild<QQuickItem *>(QString::fromLatin1(name)); };
        QCOMPARE(shownText(child("blogTitle")), QStringLiteral("مقال رقم 1"));
        QCOMPARE(shownText(child("blogCommentCount")),
                 QStringLiteral("3 ") + Localization::instance().tr(QStringLiteral("comments")));
        QCOMPARE(shownText(child("blogDate")), timeStampToDate(qint64(1699963200) * 1000, QLocale("ar")));
        QCOMPARE(shownText(child("authorName")), QString());
        QVERIFY(!child("badgeChip")->isVisible());
        QCOMPARE(child("blogDescription")->property("textFormat").toInt(), int(Qt::RichText));

        // Scrolled to the end: the next ten below the first ten.
        QQuickItem *list = w.find("blogList");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(f.server.requestsTo("/api/blogs").size() >= 2);
        QCOMPARE(QUrlQuery(QString::fromUtf8(f.server.requestsTo("/api/blogs").at(1).query))
                     .queryItemValue(QStringLiteral("offset")),
                 QStringLiteral("10"));
        QTRY_COMPARE(list->property("count").toInt(), 20);
        VERIFY_NO_QML_WARNINGS(w);
    }

    // Tab goes through the cards in the articles' order, each scrolled into
    // view, also once scrolling has given reused cards other articles;
    // Shift+Tab (as Backtab, the way X11 sends it) goes back through them
    // to the back button.
    void tabFollowsTheArticles()
    {
        RemoteFixture f;
        serveTwentyArticles(f);
        ShellWindow w(Pages::Blog);
        QQuickItem *list = scrolledToTheTwenty(w);
        QVERIFY(list);
        // To the end of the twenty and back: the cards of the first articles
        // went to later ones, and new cards came for the first.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");

        // The cards the focus visits, key by key, until it leaves the list;
        // a card out of the list's view is marked.
        const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QStringList titles;
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(w.window, key, modifiers);
                QQuickItem *focused = w.window->activeFocusItem();
                if (!focused || !list->isAncestorOf(focused))
                    break;
                const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
                const QRectF at = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
                titles << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name)
                        + (shown.intersects(at) ? QString() : QStringLiteral(" (out of view)"));
            }
            return titles;
        };
        QStringList expected;
        for (int i = 1; i <= 20; ++i)
            expected << QStringLiteral("مقال رقم %1").arg(i);

        QQuickItem *back = w.find("backButtonButton");
        back->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(walk(Qt::Key_Tab, {}), expected);
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(walk(Qt::Key_Backtab, Qt::ShiftModifier), expected);
        QCOMPARE(w.window->activeFocusItem(), back);
        VERIFY_NO_QML_WARNINGS(w);
    }

    // Cards scrolled away wait in the list's pool without their pictures;
    // a card given the next article shows that article's cover.
    void pooledCardsLetGoOfTheirCovers()
    {
        RemoteFixture f;
        serveTwentyArticles(f);
        ShellWindow w(Pages::Blog);
        QQuickItem *list = scrolledToTheTwenty(w);
        QVERIFY(list);
        // Once laid out, every card on screen shows its own article's
        // cover, and every pooled one none.
        bool sawPooled = false;
        const auto coversRight = [&] {
            const auto cover = [](QQuickItem *card) {
                return card->findChild<QQuickItem *>(QStringLiteral("coverImage"))->property("url").toString();
            };
            for (QQuickItem *card : w.findAll(QStringLiteral("blogItem"))) {
                if (!card->property("pooled").toBool())
                    continue;
                sawPooled = true;
                if (!cover(card).isEmpty())
                    return false;
            }
            const qreal top = list->property("contentY").toReal();
            int shown = 0;
            for (qreal y = top; y < top + list->height(); y += 20) {
                int index = -1;
                QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, 10), Q_ARG(qreal, y));
                QQuickItem *card = nullptr;
                if (index >= 0)
                    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, index));
                if (!card || card->objectName() != QLatin1String("blogItem"))
                    continue;
                ++shown;
                if (card->property("pooled").toBool()
                    || cover(card) != card->property("article").toMap().value(QStringLiteral("image")).toString())
                    return false;
            }
            return shown > 0;
        };
        for (const char *move : {"positionViewAtEnd", "positionViewAtBeginning", "positionViewAtEnd"}) {
            QMetaObject::invokeMethod(list, move);
            QTRY_VERIFY(coversRight());
        }
        QVERIFY(sawPooled);
        VERIFY_NO_QML_WARNINGS(w);
    }

    void nothingHeldShowsTheEmptyState()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/blogs", FakeReply::json(200, R"({"success":false})"));
        registerBlog(f);
        ShellWindow w(Pages::Blog);
        QTRY_VERIFY(w.find("blogEmptyState"));
        QCOMPARE(shownText(w.find("emptyStateTitle")), QStringLiteral("لا توجد مقالات"));
        QVERIFY(!w.find("blogList"));
        // The placeholders going away move the list; that asks for nothing.
        QTest::qWait(200);
        QCOMPARE(f.server.requestsTo("/api/blogs").size(), 1);
        VERIFY_NO_QML_WARNINGS(w);
    }

    void aCardOpensItsArticle()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(1, 3)));
        registerBlog(f);
        ShellWindow w(Pages::Blog);
        QTRY_COMPARE(w.findAll(QStringLiteral("blogItem")).size(), 3);
        w.click(w.findAll(QStringLiteral("blogItem")).at(1));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/BlogDetailsScreen"));
        QTRY_VERIFY(w.find("articleTitle"));
        QCOMPARE(shownText(w.find("articleTitle")), QStringLiteral("مقال رقم 2"));
        QTRY_VERIFY(w.find("commentsEmptyState"));
        VERIFY_NO_QML_WARNINGS(w);
    }

    // The article's texts arrive after the page is laid out (the title
    // here standing for all of them): the page still shows its title, until
    // the reader scrolls.
    void anArticleStaysOpenAtItsTitle()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(1, 1)));
        registerBlog(f, false);
        ShellWindow w(Pages::Blog);
        // With a cover: the page is long enough to scroll.
        std::string withCover = kArticle;
        withCover.replace(withCover.find("\"category\""), 0, "\"image\":\"/store/blogs/1.svg\",");
        openArticle(w, withCover.c_str());
        QTRY_COMPARE(w.find("commentList")->property("count").toInt(), 2);
        QQuickItem *title = w.find("articleTitle");
        QQuickItem *list = w.find("commentList");
        title->setHeight(title->height() + 120);
        QTRY_COMPARE(title->mapToItem(list, QPointF()).y(), 0.0);
        list->setProperty("contentY", list->property("contentY").toReal() + 50);
        title->setHeight(title->height() + 40);
        QTest::qWait(100);
        QCOMPARE(qRound(title->mapToItem(list, QPointF()).y()), -90); // grown upwards, not brought back
    }

    // No cover: the writer follows the date row with the column's spacing,
    // not after an empty band of the cover's height.
    void anArticleWithoutACoverLeavesNoBand()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(1, 1)));
        registerBlog(f, false);
        ShellWindow w(Pages::Blog);
        openArticle(w, kArticle);
        QQuickItem *date = w.find("articleDate");
        QQuickItem *author = w.find("articleAuthor");
        QVERIFY(author);
        QVERIFY(!w.find("articleCover"));
        const qreal dateRowBottom = date->parentItem()->mapToScene({0, date->parentItem()->height()}).y();
        QCOMPARE(author->mapToScene({0, 0}).y(), dateRowBottom + 12);
    }

    void signedOutSeesCommentsButCannotWrite()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(1, 1)));
        registerBlog(f, false);
        ShellWindow w(Pages::Blog);
        openArticle(w, kArticle);

        // Comment 3 only as the reply under comment 1.
        QCOMPARE(shownText(w.find("articleCategory")), QStringLiteral("نصائح"));
        QTRY_COMPARE(w.find("commentList")->property("count").toInt(), 2);
        toTheEnd(w);
        QTRY_COMPARE(w.findAll(QStringLiteral("commentCard")).size(), 2);
        QCOMPARE(w.findAll(QStringLiteral("replyCard")).size(), 1);
        QQuickItem *reply = w.find("replyText");
        QQuickItem *comment = w.find("commentText");
        QVERIFY(reply->property("truncated").toBool());
        QCOMPARE(reply->property("lineCount").toInt(), 1);
        QVERIFY(comment->property("lineCount").toInt() > 1);

        // The panel is out of sight; the options offer only "report".
        QVERIFY(!w.find("commentPanel"));
        w.click(onScreen(w, "commentOptionsButton"));
        QTRY_VERIFY(w.find("reportOption"));
        QVERIFY(!w.find("replyOption"));
        QTRY_VERIFY(sheetRisen(w));
        w.click(w.find("reportOption"));
        QTRY_VERIFY(w.find("reportInput"));
        QTRY_VERIFY(!w.find("reportOption"));
        VERIFY_NO_QML_WARNINGS(w);
    }

    void signedInCommentsAndReplies()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(1, 1)));
        FakeReply saved = FakeReply::json(200, R"({"success":true,"message":"تم"})");
        saved.delayMs = 400;
        f.server.on("POST", "/api/panel/comments", saved);
        registerBlog(f, true);
        ShellWindow w(Pages::Blog);
        openArticle(w, kArticle);
        QTRY_VERIFY(w.find("commentPanel"));
        QQuickItem *panel = w.find("commentPanel");
        QTRY_COMPARE(panel->mapToScene({0, panel->height()}).y(), qreal(w.window->height()));

        // A new comment: blank text sends nothing and the sheet stays.
        w.click(w.find("leaveACommentButton"));
        QTRY_VERIFY(w.find("replyInput"));
        QTRY_VERIFY(sheetRisen(w));
        QCOMPARE(shownText(w.find("replySheetTitle")), Localization::instance().tr(QStringLiteral("comments")));
        QTRY_VERIFY(w.find("descriptionInput")->hasActiveFocus());
        typeText(w.window, QStringLiteral("   "));
        w.click(w.find("submitComment"));
        QTest::qWait(100);
        QVERIFY(w.find("replyInput"));
        QCOMPARE(f.server.requestsTo("/api/panel/comments").size(), 0);

        // Ctrl+Enter sends; the sheet shows the animation, then closes.
        typeText(w.window, QStringLiteral("رائع"));
        QTest::keyClick(w.window, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(w.find("sheetButtonLoading"));
        QTRY_VERIFY(!w.find("replyInput"));
        QCOMPARE(f.server.requestsTo("/api/panel/comments").size(), 1);
        QCOMPARE(json::serialize(json::parse(f.server.requestsTo("/api/panel/comments").first().body.toStdString())),
                 std::string(R"({"item_id":12,"item_name":"blog","comment":"رائع","reply_id":null})"));

        // A reply from the options; Esc closes the sheet and drops the text.
        toTheEnd(w);
        QVERIFY(onScreen(w, "commentOptionsButton"));
        w.click(onScreen(w, "commentOptionsButton"));
        QTRY_VERIFY(w.find("replyOption"));
        QTRY_VERIFY(sheetRisen(w));
        w.click(w.find("replyOption"));
        QTRY_VERIFY(w.find("replyInput"));
        QTRY_VERIFY(sheetRisen(w));
        QCOMPARE(shownText(w.find("replySheetTitle")), Localization::instance().tr(QStringLiteral("replyToComment")));
        QTRY_VERIFY(w.find("descriptionInput")->hasActiveFocus());
        typeText(w.window, QStringLiteral("نص"));
        QTest::keyClick(w.window, Qt::Key_Escape);
        QTRY_VERIFY(!w.find("replyInput"));

        // Sent, the reply names the comment whose options were opened.
        QQuickItem *options = onScreen(w, "commentOptionsButton");
        QQuickItem *card = options;
        while (card && card->objectName() != QLatin1String("commentCard"))
            card = card->parentItem();
        QVERIFY(card);
        const qint64 commentId = card->property("comment").toMap().value(QStringLiteral("id")).toLongLong();
        QVERIFY(commentId == 1 || commentId == 2);
        w.click(options);
        QTRY_VERIFY(w.find("replyOption"));
        QTRY_VERIFY(sheetRisen(w));
        w.click(w.find("replyOption"));
        QTRY_VERIFY(w.find("replyInput"));
        QTRY_VERIFY(w.find("descriptionInput")->hasActiveFocus());
        typeText(w.window, QStringLiteral("نص"));
        QTest::keyClick(w.window, Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(f.server.requestsTo("/api/panel/comments").size(), 2);
        QCOMPARE(json::serialize(json::parse(f.server.requestsTo("/api/panel/comments").at(1).body.toStdString())),
                 R"({"item_id":12,"item_name":"blog","comment":"نص","reply_id":)" + std::to_string(commentId) + "}");
        VERIFY_NO_QML_WARNINGS(w);
    }
};

LUMORA_TEST_MAIN(TestBlogScreens)
#include "tst_blog_screens.moc"
