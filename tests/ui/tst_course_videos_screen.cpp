// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The course videos screen as the student sees it, with a course from the
// fake server: the sidebar at the start side, the selected lesson, folding,
// the read mark, the player and the empty course.

#include "core/localization.h"
#include "core/service_registry.h"
#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "features/courses/playback_memory.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_data.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace lumora;
using namespace lumora::test;

namespace {

const QByteArray kContent = R"({"success":true,"data":[
 {"id":11,"title":"الوحدة الأولى","items":[
   {"id":1,"type":"file","file_type":"video","title":"مفهوم النهاية وحسابها من الجداول والرسوم البيانية","video_link":"/hls/1.m3u8","can":{"view":true}},
   {"id":2,"type":"file","file_type":"pdf","title":"ملخص النهايات","video_link":"/docs/2.pdf","can":{"view":false}},
   {"id":3,"type":"text_lesson","title":"فارغ","sub_items":[]}]},
 {"id":12,"title":"الوحدة الثانية","items":[
   {"id":4,"type":"text_lesson","title":"تطبيقات","sub_items":[
     {"id":5,"type":"file","file_type":"video","title":"القيم العظمى","video_link":"/hls/5.m3u8","auth_has_read":true,
      "can":{"view":true}}]}]}
]})";

QVariant course(qint64 id)
{
    return purchasedCourse(id, QStringLiteral("التفاضل والتكامل"));
}

// The visible items of that name under `root`.
QList<QQuickItem *> under(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            out << child;
        out << under(child, name);
    }
    return out;
}

QString titleOf(QQuickItem *tile)
{
    const auto texts = under(tile, QStringLiteral("lessonTitle"));
    return texts.isEmpty() ? QString() : shownText(texts.first());
}

} // namespace

class TestCourseVideosScreen : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

    // Opens the course over a page of the shell.
    void open(RemoteFixture &f, ShellWindow &w, qint64 id = 42)
    {
        Q_UNUSED(f);
        QVERIFY(w.window);
        Navigator::instance().push(RouteNames::courseVideos, course(id));
        QTRY_VERIFY(w.find(QStringLiteral("dCourseVideosListScreen")) && w.settled());
    }

private slots:
    void initTestCase()
    {
        // Downloads land in the documents folder of this temporary home.
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        Localization::instance().init();
    }

    void sidebarSelectionAndPlayer()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        ShellWindow w(Pages::AllCourses);
        open(f, w);
        QTRY_COMPARE(w.findAll(QStringLiteral("chapterTile")).size(), 2);
        QCOMPARE(shownText(w.find(QStringLiteral("dCourseVideosListScreen"))->findChild<QQuickItem *>("titleText")),
                 QStringLiteral("التفاضل والتكامل"));

        // A quarter of the width at the start side: the right in Arabic.
        QQuickItem *sidebar = w.find(QStringLiteral("courseSidebar"));
        QCOMPARE(sidebar->width(), w.window->width() / 4.0);
        QCOMPARE(sidebar->mapToScene({sidebar->width(), 0}).x(), qreal(w.window->width()));

        // The first video is selected and played; its chapter is unfolded.
        QTRY_VERIFY(w.find(QStringLiteral("lessonPlayer")));
        const QString site = f.server.url(QStringLiteral("/"));
        QCOMPARE(w.find(QStringLiteral("lessonPlayer"))->property("address").toString(),
                 site + QStringLiteral("/hls/1.m3u8"));
        QVERIFY(!w.find(QStringLiteral("selectAVideoText")));
        auto tiles = w.findAll(QStringLiteral("lessonTile"));
        QCOMPARE(tiles.size(), 2); // the empty text lesson takes no place
        auto border = [](QQuickItem *tile) {
            return tile->property("background").value<QQuickItem *>()->property("border").value<QObject *>();
        };
        QTRY_COMPARE(border(tiles[0])->property("width").toReal(), 3.0);
        QCOMPARE(border(tiles[1])->property("width").toReal(), 1.5);
        // The document shows its icon and, with can.view false, no read mark.
        QVERIFY(!under(tiles[0], QStringLiteral("documentIcon")).size());
        QCOMPARE(under(tiles[1], QStringLiteral("documentIcon")).size(), 1);
        QCOMPARE(under(tiles[0], QStringLiteral("readMark")).size(), 1);
        QCOMPARE(under(tiles[1], QStringLiteral("readMark")).size(), 0);

        // Unfold the second chapter and open its text lesson: the lesson
        // lies 32 from the left of the chapter's lessons, in both directions.
        QQuickItem *second = w.findAll(QStringLiteral("chapterHeader"))[1];
        w.click(second);
        QTRY_VERIFY(w.find(QStringLiteral("lessonGroup")));
        QQuickItem *group = w.find(QStringLiteral("lessonGroup"));
        w.click(group);
        QTRY_COMPARE(w.findAll(QStringLiteral("lessonTile")).size(), 3);
        QQuickItem *nested = w.findAll(QStringLiteral("lessonTile"))[2];
        QCOMPARE(titleOf(nested), QStringLiteral("القيم العظمى"));
        QTRY_COMPARE(nested->mapToScene({0, 0}).x() - group->mapToScene({0, 0}).x(), 32.0);
        QCOMPARE(shownText(under(nested, QStringLiteral("readMarkText")).first()), QStringLiteral("مقروء"));

        // Picking it (on its title, clear of the read mark) plays it and
        // moves the border.
        w.click(under(nested, QStringLiteral("lessonTitle")).first());
        QTRY_COMPARE(w.find(QStringLiteral("lessonPlayer"))->property("address").toString(),
                     site + QStringLiteral("/hls/5.m3u8"));
        QTRY_COMPARE(border(nested)->property("width").toReal(), 3.0);
        QCOMPARE(border(w.findAll(QStringLiteral("lessonTile"))[0])->property("width").toReal(), 1.5);

        // In a narrow sidebar a deep lesson's read mark goes beneath its
        // title rather than squeezing the title to a letter or two.
        w.window->setWidth(900);
        QQuickItem *title = under(nested, QStringLiteral("lessonTitle")).first();
        QQuickItem *mark = under(nested, QStringLiteral("readMark")).first();
        QTRY_VERIFY(mark->mapToScene({0, 0}).y() >= title->mapToScene({0, title->height()}).y());
        QVERIFY(!title->property("truncated").toBool());
        QVERIFY(nested->height() >= mark->mapToItem(nested, {0, mark->height()}).y());
        w.window->setWidth(1401);
        QTRY_COMPARE(mark->mapToScene({0, 0}).y(),
                     title->mapToScene({0, 0}).y() + (title->height() - mark->height()) / 2);

        // Folding the first chapter hides its lessons and keeps the others.
        w.click(w.findAll(QStringLiteral("chapterHeader"))[0]);
        QTRY_COMPARE(w.findAll(QStringLiteral("lessonTile")).size(), 1);
        VERIFY_NO_QML_WARNINGS(w);
    }

    // A lesson with a kept position shows how far it was watched, to the
    // eye and to a screen reader; the document beside it shows nothing.
    void watchedBar()
    {
        PlaybackMemory::setAccountOverride(QStringLiteral("77"));
        auto reset = qScopeGuard([] { PlaybackMemory::setAccountOverride(std::nullopt); });
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        PlaybackMemory *memory = PlaybackMemory::forCurrentAccount();
        const QString lesson =
            PlaybackMemory::lessonKey(f.server.url(QStringLiteral("/")) + QStringLiteral("/hls/1.m3u8"));
        memory->keepPosition(lesson, 30, 120);
        ShellWindow w(Pages::AllCourses);
        open(f, w);
        QTRY_COMPARE(w.findAll(QStringLiteral("lessonTile")).size(), 2);
        const auto tiles = w.findAll(QStringLiteral("lessonTile"));
        const auto bars = under(tiles[0], QStringLiteral("watchedBar"));
        QCOMPARE(bars.size(), 1);
        QQuickItem *fill = under(bars.first(), QStringLiteral("watchedFill")).first();
        QTRY_COMPARE(fill->width(), bars.first()->width() / 4);
        QCOMPARE(fill->mapToScene({fill->width(), 0}).x(), bars.first()->mapToScene({bars.first()->width(), 0}).x());
        QVERIFY(QAccessible::queryAccessibleInterface(tiles[0])
                    ->text(QAccessible::Description)
                    .endsWith(QStringLiteral("شوهد 25%")));
        QVERIFY(under(tiles[1], QStringLiteral("watchedBar")).isEmpty());

        // Forgetting the position takes the bar away.
        memory->forget(lesson);
        QTRY_VERIFY(under(tiles[0], QStringLiteral("watchedBar")).isEmpty());
        QVERIFY(!QAccessible::queryAccessibleInterface(tiles[0])->text(QAccessible::Description).contains(u'%'));
        VERIFY_NO_QML_WARNINGS(w);
    }

    // A click on the chip shows the mark at once and tells the server; it
    // does not select the lesson.
    void readMarkAndKeyboard()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        f.server.on("POST", "/api/courses/42/toggle", FakeReply::json(200, R"({"success":true})"));
        ShellWindow w(Pages::AllCourses);
        open(f, w);
        QTRY_VERIFY(w.find(QStringLiteral("readMark")));
        QQuickItem *chip = w.find(QStringLiteral("readMark"));
        QCOMPARE(shownText(under(chip, QStringLiteral("readMarkText")).first()), QStringLiteral("غير مقروء"));
        w.click(chip);
        QTRY_COMPARE(shownText(under(chip, QStringLiteral("readMarkText")).first()), QStringLiteral("مقروء"));
        // The player's stream requests reach the same server: wait for the toggle itself.
        QTRY_VERIFY(!f.server.requestsTo("/api/courses/42/toggle").isEmpty());
        const RecordedRequest toggle = f.server.requestsTo("/api/courses/42/toggle").first();
        QCOMPARE(toggle.body, QByteArray(R"({"item":"file_id","item_id":"1","status":true})"));

        // Tab reaches the lesson tiles; Enter picks the focused one.
        QQuickItem *tile = w.findAll(QStringLiteral("lessonTile"))[0];
        tile->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w.window, Qt::Key_Tab);
        QTRY_VERIFY(chip->hasActiveFocus());
        QTest::keyClick(w.window, Qt::Key_Space);
        QTRY_COMPARE(shownText(under(chip, QStringLiteral("readMarkText")).first()), QStringLiteral("غير مقروء"));
        QTest::keyClick(w.window, Qt::Key_Tab);
        QTRY_VERIFY(w.findAll(QStringLiteral("lessonTile"))[1]->hasActiveFocus());
        VERIFY_NO_QML_WARNINGS(w);
    }

    // A course longer than the sidebar, most of its lines not built:
    // Shift+Tab from the player (as Backtab, the way X11 sends it) walks
    // every line back to the back button, each scrolled into view; then Tab
    // walks them forward to the player. Scrolling up builds the lines in
    // the reverse order, which the focus chain must not follow.
    void tabThroughLongSidebar()
    {
        QByteArray content = R"({"success":true,"data":[)";
        for (int i = 1; i <= 40; ++i)
            content +=
                QStringLiteral(
                    R"(%1{"id":%2,"title":"الوحدة %2","items":[{"id":%3,"type":"file",)"
                    R"("file_type":"video","title":"الدرس %2","video_link":"/hls/%3.m3u8","can":{"view":true}}]})")
                    .arg(i > 1 ? QStringLiteral(",") : QString())
                    .arg(i)
                    .arg(100 + i)
                    .toUtf8();
        content += "]}";
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, content));
        ShellWindow w(Pages::AllCourses);
        open(f, w);
        QTRY_VERIFY(w.find(QStringLiteral("lessonPlayer")));
        QQuickItem *list = w.find(QStringLiteral("chapterList"));
        QTRY_COMPARE(list->property("count").toInt(), 41); // the first chapter unfolded
        QVERIFY(w.findAll(QStringLiteral("chapterTile")).size() < 40);

        // The sidebar's controls the focus visits, key by key, until it
        // leaves the sidebar; a control out of the list's view is marked.
        const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QStringList names;
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(w.window, key, modifiers);
                QQuickItem *focused = w.window->activeFocusItem();
                if (!focused || !list->isAncestorOf(focused))
                    break;
                if (focused->objectName() == QLatin1String("readMark"))
                    continue;
                const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
                const QRectF at = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
                names << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name)
                        + (shown.contains(at) ? QString() : QStringLiteral(" (out of view)"));
            }
            return names;
        };
        QStringList expected{QStringLiteral("الوحدة 1"), QStringLiteral("الدرس 1")};
        for (int i = 2; i <= 40; ++i)
            expected << QStringLiteral("الوحدة %1").arg(i);

        QQuickItem *player = w.find(QStringLiteral("lessonPlayer"));
        QQuickItem *back =
            w.find(QStringLiteral("dCourseVideosListScreen"))->findChild<QQuickItem *>("backButtonButton");
        player->forceActiveFocus(Qt::TabFocusReason);
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(walk(Qt::Key_Backtab, Qt::ShiftModifier), expected);
        QCOMPARE(w.window->activeFocusItem(), back);

        std::reverse(expected.begin(), expected.end());
        QCOMPARE(walk(Qt::Key_Tab, {}), expected);
        QCOMPARE(w.window->activeFocusItem(), player);
        VERIFY_NO_QML_WARNINGS(w);
    }

    // A document: a failure shows the message bar; a download hides the
    // body behind the loading animation until its dialog is closed.
    void documentDownload()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        // The document: refused once, then sent.
        int documentRequests = 0;
        f.server.setHandler([&](const RecordedRequest &request) -> std::optional<FakeReply> {
            if (!request.path.endsWith("/docs/2.pdf"))
                return std::nullopt;
            return ++documentRequests == 1 ? FakeReply::json(404, R"({"message":"gone"})")
                                           : FakeReply::json(200, "%PDF-1.4 lesson");
        });
        ShellWindow w(Pages::AllCourses);
        open(f, w);
        QTRY_COMPARE(w.findAll(QStringLiteral("lessonTile")).size(), 2);
        auto clickDocument = [&] {
            w.click(under(w.findAll(QStringLiteral("lessonTile"))[1], QStringLiteral("lessonTitle")).first());
        };

        clickDocument();
        QTRY_VERIFY(w.find(QStringLiteral("downloadMessageBar")));
        QVERIFY(shownText(w.find(QStringLiteral("downloadMessageText")))
                    .startsWith(QStringLiteral("Failed to download PDF: ")));
        QVERIFY(w.find(QStringLiteral("courseSidebar")));

        QTRY_VERIFY(!w.find(QStringLiteral("downloadLoading")));
        clickDocument();
        QTRY_VERIFY(w.find(QStringLiteral("downloadDialogText")));
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/ملخص_النهايات.pdf");
        QCOMPARE(shownText(w.find(QStringLiteral("downloadDialogText"))),
                 Localization::instance().tr(QStringLiteral("pdfDownloadedTo")) + path);
        QVERIFY(QFile::exists(path));
        // Behind the dialog only the loading animation.
        QVERIFY(w.find(QStringLiteral("downloadLoading")));
        QVERIFY(!w.find(QStringLiteral("courseSidebar")));
        QVERIFY(!w.find(QStringLiteral("lessonPlayer")));
        w.click(w.find(QStringLiteral("downloadDialogCancel")));
        QTRY_VERIFY(!w.find(QStringLiteral("downloadDialogText")));
        QTRY_VERIFY(w.find(QStringLiteral("courseSidebar")));
        // The player of the selected lesson is made again.
        QTRY_VERIFY(w.find(QStringLiteral("lessonPlayer")));
        VERIFY_NO_QML_WARNINGS(w);
    }

    void emptyCourse()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, R"({"success":true,"data":[]})"));
        ShellWindow w(Pages::AllCourses);
        open(f, w);
        QTRY_VERIFY(w.find(QStringLiteral("noContentText")));
        QCOMPARE(shownText(w.find(QStringLiteral("noContentText"))), QStringLiteral("No content available"));
        QCOMPARE(shownText(w.find(QStringLiteral("selectAVideoText"))),
                 Localization::instance().tr(QStringLiteral("selectAVideoToPlay")));
        QVERIFY(!w.find(QStringLiteral("lessonPlayer")));
        // Back leaves the route and releases its controller.
        w.click(w.find(QStringLiteral("dCourseVideosListScreen"))->findChild<QQuickItem *>("backButtonButton"));
        QTRY_VERIFY(!ServiceRegistry::instance().isRegistered<DPurchasedCourseVideosController>());
        QTRY_VERIFY(!w.find(QStringLiteral("dCourseVideosListScreen")) && w.settled());
        VERIFY_NO_QML_WARNINGS(w);
    }
};

LUMORA_TEST_MAIN(TestCourseVideosScreen)
#include "tst_course_videos_screen.moc"
