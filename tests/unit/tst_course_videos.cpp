// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The course videos route without a window: the content fetch and its
// failures, the first-lesson selection, the lesson change guard, the close
// hook, the lesson lines, the read mark on the wire and the document
// download.

#include "core/errors/failure_messages.h"
#include "core/routes/desktop_router.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "desktop/features/course/course_chapters_model.h"
#include "desktop/features/course/d_course_videos_screen_state.h"
#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "desktop/features/course/document_download.h"
#include "features/courses/playback_memory.h"
#include "features/courses/purchase_course_model.h"
#include "tests/support/test_main.h"
#include "tests/unit/tst_auth_fixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Drives the course videos controller and its screen state against a fake HTTP server, with the
// navigator and service registry live in one process. Each test that needs the route scripts
// replies on the fixture's server, opens the route through the helper struct, usually starts the
// screen and waits for loading to end, then acts through the controller, the models or the screen.
// Results are read from signals, model roles, toasts and the server's recorded requests. The
// navigator, registry and home folder are shared by the tests, so those relying on a clean file or
// account set it up themselves.
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace lumora;
using namespace lumora::test;
namespace json = boost::json;

namespace {

// Chapter one has no playable video (a document, an empty text lesson, a
// video without a link); chapter two holds one two text lessons deep.
const QByteArray kContent = R"({"success":true,"data":[
 {"id":11,"title":"الوحدة الأولى","items":[
   {"id":1,"type":"file","file_type":"pdf","title":"ملخص الوحدة","video_link":"/store/1.pdf","can":{"view":true}},
   {"id":2,"type":"text_lesson","title":"فارغ","sub_items":[]},
   {"id":3,"type":"file","file_type":"video","title":"بلا رابط","video_link":"","can":{"view":false}}]},
 {"id":12,"items":[
   {"id":4,"type":"session","title":"جلسة مباشرة","can":{"view":true}},
   {"id":5,"type":"text_lesson","title":"تطبيقات","sub_items":[
     {"id":6,"type":"text_lesson","sub_items":[
       {"id":7,"type":"file","file_type":"video","title":"القيم العظمى","video_link":"/hls/7.m3u8","can":{"view":true}}]},
     {"id":8,"type":"file","file_type":"video","title":"معدلات التغير","video_link":"/hls/8.m3u8"}]}]}
]})";

// Builds the route argument. Without a course id the purchase has no webinar at all, so neither an
// id nor a title can be taken from it.
QVariant purchaseOf(std::optional<qint64> courseId)
{
    PurchaseCourseModel purchase;
    purchase.id = 900;
    if (courseId) {
        purchase.webinar = CourseModel();
        purchase.webinar->id = courseId;
        purchase.webinar->title = QStringLiteral("الرياضيات");
    }
    return QVariant::fromValue(purchase);
}

// The route opened with a course, its controller and a screen state.
struct CourseRoute {
    explicit CourseRoute(RemoteFixture &f, std::optional<qint64> courseId = 42)
    {
        // The session and the "/" page come before the push, so that a later back() has a page to
        // return to and closes only the course route.
        f.registerSession();
        Navigator::instance().goTo(QStringLiteral("/"));
        Navigator::instance().push(RouteNames::courseVideos, purchaseOf(courseId));
        // The controller is looked up after the push, because opening the route is what puts it in
        // the registry. It is held by QPointer since this struct does not own it.
        controller = ServiceRegistry::instance().find<DPurchasedCourseVideosController>();
        screen = std::make_unique<DCourseVideosScreenState>();
        // The opener captures this struct's address, so a CourseRoute must stay where it was
        // built. It also keeps the tests from launching a real application.
        screen->setFileOpener([this](const QUrl &url) { opened << url; });
        screen->setArgument(purchaseOf(courseId));
    }
    // Starts the screen and waits for the fetch to end.
    bool start()
    {
        // The spy is attached before start() so the first change is not missed. Loading goes on
        // and then off, hence two changes mark the end of a fetch, whether it succeeded or failed.
        // False means the wait timed out.
        QSignalSpy loading(controller.data(), &DPurchasedCourseVideosController::isLoadingChanged);
        screen->start();
        return QTest::qWaitFor([&] { return loading.size() >= 2; });
    }
    // The line of a chapter whose item has this id.
    int rowOf(int chapter, qint64 id) const
    {
        // Only lines currently shown are searched: each row gives a path, and the path leads to
        // the item in the controller's content. An item inside a folded group, or an empty text
        // lesson, therefore gives -1.
        const CourseLessonsModel *lessons = controller->chapters()->lessonsAt(chapter);
        for (int row = 0; row < lessons->count(); ++row)
            if (controller->itemAt(lessons->pathAt(row))->id == id)
                return row;
        return -1;
    }

    QPointer<DPurchasedCourseVideosController> controller;
    std::unique_ptr<DCourseVideosScreenState> screen;
    QList<QUrl> opened; // files opened with the desktop's application
};

QString homeDocuments()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

// Qt Test runs each private slot as a test, with initTestCase first. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TestCourseVideos : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Downloads land in the documents folder of this temporary home.
        QVERIFY(m_home.isValid());
        // Both variables must be set before a test asks for the documents folder. On Linux that
        // folder can be redirected by a file under the config directory, so changing HOME alone
        // could still lead to the real user's documents.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        // A failure here makes Qt Test skip the test functions, so no download or file removal can
        // reach a folder outside the temporary home.
        QVERIFY(homeDocuments().startsWith(m_home.path()));
    }


    void fetchesTheCourseOfTheArgument_data()
    {
        QTest::addColumn<bool>("withCourse");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("course 42") << true << QByteArray("/api/courses/42/content");
        // A missing id leaves its path segment empty, and the request is still sent. The server
        // has no reply scripted for that path.
        QTest::newRow("no course") << false << QByteArray("/api/courses//content");
    }
    void fetchesTheCourseOfTheArgument()
    {
        QFETCH(bool, withCourse);
        QFETCH(QByteArray, path);
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f, withCourse ? std::optional<qint64>(42) : std::nullopt);
        // Created before the fetch starts, so it catches a toast raised while the reply is
        // handled.
        ToastLog toasts;
        QVERIFY(route.start());
        QCOMPARE(f.server.requests().first().path, path);
        // The screen takes its title from the argument, not from the fetched content, and falls
        // back to a fixed text when there is no course.
        QCOMPARE(route.screen->title(), withCourse ? QStringLiteral("الرياضيات") : QStringLiteral("Course Content"));
        if (withCourse) {
            QCOMPARE(route.controller->courseContent().size(), 2);
            QCOMPARE(route.controller->chapters()->count(), 2);
            QVERIFY(toasts.errors().isEmpty());
        } else {
            // The server's refusal is shown; nothing is listed.
            QCOMPARE(toasts.errors(), QStringList{QStringLiteral("no such route")});
            // A refused first load leaves the list empty rather than half filled.
            QCOMPARE(route.controller->chapters()->count(), 0);
        }
    }

    void failedFetchKeepsTheChapters_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // Offline is decided before anything is sent, so this row needs no body; the test expects
        // zero requests for it.
        QTest::newRow("offline") << true << QByteArray() << noInternetConnection();
        // The item's id is text instead of a number. The error names the type and field, and this
        // one bad item rejects the whole reply.
        QTest::newRow("string id") << false << QByteArray(R"({"data":[{"id":1,"items":[{"id":"5"}]}]})")
                                   << QStringLiteral("ContentItem.id: expected integer, got text");
    }
    void failedFetchKeepsTheChapters()
    {
        QFETCH(bool, offline);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        // The first load's request is dropped from the record, so the count below covers the
        // second fetch alone.
        f.server.clearRecords();
        if (offline)
            f.connectivity.kinds = {QStringLiteral("none")};
        else
            f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, body));
        ToastLog toasts;
        // A new spy counts from zero, so two changes again mean this fetch has begun and ended.
        QSignalSpy loading(route.controller.data(), &DPurchasedCourseVideosController::isLoadingChanged);
        route.controller->fetchCourseContent(QStringLiteral("42"));
        QVERIFY(QTest::qWaitFor([&] { return loading.size() >= 2; }));
        QCOMPARE(f.server.requests().size(), offline ? 0 : 1);
        QCOMPARE(toasts.errors().size(), 1);
        // The toast may carry other text around the expected part, so it is searched rather than
        // compared whole.
        QVERIFY2(toasts.errors().first().contains(toast), qPrintable(toasts.errors().first()));
        // The chapters of the first load are still there. The malformed body holds a single
        // chapter, so a count of 1 would mean it had replaced them.
        QCOMPARE(route.controller->courseContent().size(), 2);
        QVERIFY(!route.controller->isLoading());
    }

    void secondFetchReplacesTheChapters()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        QSignalSpy changed(route.controller.data(), &DPurchasedCourseVideosController::courseContentChanged);
        route.controller->fetchCourseContent(QStringLiteral("42"));
        QVERIFY(changed.wait());
        // The same two chapters come back. Appending them to the old ones would give 4.
        QCOMPARE(route.controller->courseContent().size(), 2);
    }

    // After a fetch the first video with a link is selected, depth first;
    // its chapter unfolds and each text lesson above it opens.
    void firstLessonOpensThePathToIt()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        // The selection finishes some time after loading ends, so it is polled. The search passes
        // 1 (a pdf), 2 (empty), 3 (no link) and 4 (a session), then goes down through 5 and 6 to
        // reach 7.
        QTRY_COMPARE(route.controller->selectedLessonId(), std::optional<qint64>(7));
        // Links in the content are relative; the controller puts the site address in front of
        // them.
        QCOMPARE(route.controller->videoUrl(), route.controller->siteUrl() + QStringLiteral("/hls/7.m3u8"));
        const auto &content = route.controller->courseContent();
        // The chapter without a playable video stays folded, since the selection opens only what
        // leads to the lesson.
        QVERIFY(!content[0].isExpanded);
        QVERIFY(content[1].isExpanded);
        QVERIFY(content[1].items[1].isOpen);             // id 5
        QVERIFY(content[1].items[1].subItems[0].isOpen); // id 6
        QVERIFY(!content[1].items[1].subItems[0].subItems[0].isOpen); // the lesson itself
        // Item 8 is a sibling of group 6 and not on the path to 7, so it is left alone.
        QVERIFY(!content[1].items[1].subItems[1].isOpen);
        // The sidebar shows the path: 4, 5, 6, 7, 8.
        QCOMPARE(route.controller->chapters()->lessonsAt(1)->count(), 5);
        // The outline the list shows: both headers, the second chapter's lines.
        CourseOutlineModel *outline = route.controller->outline();
        // Two headers and the five lines of the open chapter make 7 rows. In order they are 11,
        // 12, 4, 5, 6, 7, 8, so row 1 is the second header and row 5 is lesson 7.
        QCOMPARE(outline->rowCount(), 7);
        QCOMPARE(outline->data(outline->index(1), CourseOutlineModel::IsChapterRole).toBool(), true);
        QCOMPARE(outline->data(outline->index(5), CourseLessonsModel::ItemIdRole).toLongLong(), 7);
    }

    void firstPlayableLesson_data()
    {
        QTest::addColumn<QByteArray>("chapters");
        QTest::addColumn<int>("chapter"); // -1: none
        // One index per level: {0, 0} is the first sub-item of the chapter's first item, and {1}
        // is the chapter's second item.
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("empty") << QByteArray("[]") << -1 << QList<int>{};
        QTest::newRow("empty link skipped")
            << QByteArray(R"([{"items":[{"file_type":"video","video_link":""},{"file_type":"video","video_link":"/b"}]}])")
            << 0 << QList<int>{1};
        // The pdf has a link but is no video, and the video has no link, so chapter 0 gives
        // nothing. In chapter 1 the sub-items are searched although their parent is of type
        // "file", not a text lesson.
        QTest::newRow("pdf and null link skipped")
            << QByteArray(R"([{"items":[{"file_type":"pdf","video_link":"/a"},{"file_type":"video"}]},)"
                          R"({"items":[{"type":"file","sub_items":[{"file_type":"video","video_link":"/c"}]}]}])")
            << 1 << QList<int>{0, 0};
        // A parent that is playable itself wins over its children, so the path stops at {0} and
        // does not go on to {0, 0}.
        QTest::newRow("an item before its sub-items")
            << QByteArray(R"([{"items":[{"file_type":"video","video_link":"/p","sub_items":[{"file_type":"video","video_link":"/s"}]}]}])")
            << 0 << QList<int>{0};
        // With nothing playable the search returns no path, which the table writes as chapter -1.
        QTest::newRow("no video") << QByteArray(R"([{"items":[{"type":"text_lesson"}]}])") << -1 << QList<int>{};
    }
    void firstPlayableLesson()
    {
        QFETCH(QByteArray, chapters);
        QFETCH(int, chapter);
        QFETCH(QList<int>, positions);
        // The search works on parsed content alone, so this test needs neither server nor route.
        QList<ContentModel> content;
        const json::value parsed = json::parse(chapters.toStdString());
        for (const json::value &c : parsed.as_array())
            content << ContentModel::fromJson(c.as_object());
        const auto found = DPurchasedCourseVideosController::firstPlayableLesson(content);
        QCOMPARE(found.has_value(), chapter >= 0);
        if (found)
            QCOMPARE(*found, (LessonPath{chapter, positions}));
    }

    // N / P (and the desktop's Next / Previous) walk the playable lessons in
    // the sidebar's order and stop at either end; each line tells how far
    // its lesson was watched.
    void adjacentLessonsAndWatchedShare()
    {
        // The override is process-wide state. The guard below clears it even when a failed check
        // returns early, so later tests do not run under this account.
        PlaybackMemory::setAccountOverride(QStringLiteral("77"));
        auto reset = qScopeGuard([] { PlaybackMemory::setAccountOverride(std::nullopt); });
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        auto *c = route.controller.data();
        QTRY_COMPARE(c->selectedLessonId(), std::optional<qint64>(7));
        // A selection made while another is in progress is ignored, so each step waits for the
        // previous one to settle.
        QTRY_VERIFY(!c->isSelectingLesson());
        // Moving along keeps the sidebar's outline: a new one would throw
        // away the list's place and every line it had built.
        QSignalSpy outlineReset(c->outline(), &QAbstractItemModel::modelReset);
        // A refused step returns false and does not wrap round to the other end.
        QVERIFY(!c->selectAdjacentLesson(-1)); // 7 is the first playable lesson
        // The order is that of the sidebar, across levels: 7 sits inside group 6, and 8 follows
        // that group one level up.
        QVERIFY(c->selectAdjacentLesson(1));
        QTRY_COMPARE(c->selectedLessonId(), std::optional<qint64>(8));
        QCOMPARE(c->videoUrl(), c->siteUrl() + QStringLiteral("/hls/8.m3u8"));
        // The id can already be 8 while the change is still running, so the id alone does not show
        // that another step will be accepted.
        QTRY_VERIFY(!c->isSelectingLesson());
        QVERIFY(!c->selectAdjacentLesson(1));
        // This works straight after the refused step without waiting, because a refusal starts no
        // lesson change.
        QVERIFY(c->selectAdjacentLesson(-1));
        QTRY_COMPARE(c->selectedLessonId(), std::optional<qint64>(7));
        QCOMPARE(outlineReset.count(), 0);

        CourseLessonsModel *second = c->chapters()->lessonsAt(1);
        // Looks the row up again on each call, so the value belongs to the lesson id and not to a
        // remembered row number.
        const auto watched = [&](qint64 id) {
            return second->data(second->index(route.rowOf(1, id)), CourseLessonsModel::WatchedFractionRole).toDouble();
        };
        QSignalSpy changed(second, &QAbstractItemModel::dataChanged);
        // Fetched after the override above, so the positions go to the test account.
        PlaybackMemory *memory = PlaybackMemory::forCurrentAccount();
        // The key is made from the full address, site included, just as the controller builds it
        // for playback. A key from the relative link alone would not be the one used here.
        const QString lesson = PlaybackMemory::lessonKey(c->siteUrl() + QStringLiteral("/hls/8.m3u8"));
        // Position 30 of 120 gives 30 / 120 = 0.25 for lesson 8. Lesson 7 has nothing stored and
        // stays at 0.
        memory->keepPosition(lesson, 30, 120);
        // Checked without waiting: the chapter's model announces the change during the
        // keepPosition() call.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(watched(8), 0.25);
        QCOMPARE(watched(7), 0.0);
        QCOMPARE(second->roleNames().value(CourseLessonsModel::WatchedFractionRole), "watchedFraction");
        // The sidebar's one list carries it too, beside its own roles.
        const QHash<int, QByteArray> outlineRoles = c->outline()->roleNames();
        QCOMPARE(outlineRoles.value(CourseLessonsModel::WatchedFractionRole), "watchedFraction");
        QCOMPARE(outlineRoles.value(CourseOutlineModel::IsChapterRole), "isChapter");
        memory->forget(lesson);
        // Forgetting the lesson brings its share back to zero, with no refetch.
        QCOMPARE(watched(8), 0.0);
    }

    // A burst of clicks selects the first lesson; the id changes before the
    // address; a click after the change selects normally.
    void lessonChangeGuard()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        auto *c = route.controller.data();
        // The automatic selection after the fetch has to be over first. Otherwise the guard would
        // swallow the clicks below and its signals would mix into the recorded order.
        QTRY_VERIFY(!c->isSelectingLesson());

        // Both signals write into one list, so the list shows their order relative to each other
        // and any extra emission.
        QStringList order;
        connect(c, &DPurchasedCourseVideosController::selectedLessonIdChanged, this,
                [&] { order << QStringLiteral("id ") + c->selectedLessonIdValue().toString(); });
        connect(c, &DPurchasedCourseVideosController::videoUrlChanged, this, [&] { order << c->videoUrl(); });
        ContentItem first, second, third;
        first.id = 3; // the video without a link: the site address alone
        second.id = 8;
        second.videoLink = QStringLiteral("/hls/8.m3u8");
        third.id = 1;
        third.videoLink = QStringLiteral("hls/1");
        c->selectLesson(first);
        // The guard is up as soon as selectLesson() returns, which is why the next call has no
        // effect.
        QVERIFY(c->isSelectingLesson());
        c->selectLesson(second);
        QTRY_VERIFY(!c->isSelectingLesson());
        // Exactly two entries: id 3, then its address. Nothing of lesson 8 appears, so the second
        // click was dropped and not queued.
        QCOMPARE(order, (QStringList{QStringLiteral("id 3"), c->siteUrl()}));
        c->selectLesson(third);
        QTRY_COMPARE(c->selectedLessonId(), std::optional<qint64>(1));
        // This link has no leading slash, and none is added: site address and link are simply
        // joined.
        QCOMPARE(c->videoUrl(), c->siteUrl() + QStringLiteral("hls/1"));
    }

    void closedRouteNotifiesNobody()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        // Without this wait the click below would be ignored and no change would be pending when
        // the route closes.
        QTRY_VERIFY(!route.controller->isSelectingLesson());
        auto *c = route.controller.data();
        ContentItem item;
        item.id = 8;
        c->selectLesson(item); // pending while the route closes
        // The spies are attached after the click, so what the click itself emits is not counted,
        // only what comes during or after closing.
        QSignalSpy ids(c, &DPurchasedCourseVideosController::selectedLessonIdChanged);
        QSignalSpy urls(c, &DPurchasedCourseVideosController::videoUrlChanged);
        QSignalSpy selecting(c, &DPurchasedCourseVideosController::isSelectingLessonChanged);
        QSignalSpy content(c, &DPurchasedCourseVideosController::courseContentChanged);
        // The controller is only read directly after closing; past the wait below, the test looks
        // at the spies alone.
        Navigator::instance().back();
        QVERIFY(c->isClosed());
        // Closing empties the content and the chapters without emitting courseContentChanged, as
        // the last check confirms.
        QVERIFY(c->courseContent().isEmpty());
        QCOMPARE(c->chapters()->count(), 0);
        // Twice the change time plus a margin, so a timer that was still running would have fired
        // by now.
        QTest::qWait(2 * DPurchasedCourseVideosController::lessonChangeMs + 50); // the pending change's time passes
        QCOMPARE(ids.size() + urls.size() + selecting.size() + content.size(), 0);
    }

    // Leaving the page ends its content load at once: the request is
    // aborted (its connection closes), nothing is retried, nothing shows.
    void leavingThePageCancelsItsLoad()
    {
        RemoteFixture f(30000);
        f.server.on("GET", "/api/courses/42/content", FakeReply::withAction(FakeReply::Action::Hang));
        CourseRoute route(f);
        // The screen is started directly because the server never answers; the helper's start()
        // would wait for an end of loading that does not come.
        route.screen->start();
        // Leaving before the request arrived would prove nothing, so the test first makes sure
        // that it is in flight and its connection open.
        QVERIFY(f.server.waitForRequests(1));
        QCOMPARE(f.server.openConnections(), 1);
        Navigator::instance().back();
        QTRY_COMPARE_WITH_TIMEOUT(f.server.openConnections(), 0, 2000);
        // Leaves time for a retry or a late toast to show itself before both are checked.
        QTest::qWait(300);
        QCOMPARE(f.server.requestsTo("/api/courses/42/content").size(), 1);
        QVERIFY(f.toasts.isEmpty());
    }

    // Lines of a chapter: empty text lessons take none; a group's lines
    // follow it while it is open; the margins of the levels add up.
    void lessonLines()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        QTRY_VERIFY(!route.controller->isSelectingLesson());
        CourseLessonsModel *first = route.controller->chapters()->lessonsAt(0);
        CourseLessonsModel *second = route.controller->chapters()->lessonsAt(1);
        // Checks the model's consistency at each insertion, removal and reset from here on, and
        // reports a breach as a test failure.
        QAbstractItemModelTester tester(second, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(first->count(), 2); // 1 and 3; the empty text lesson 2 takes no line

        // Reads one role over all rows as they are now, so each call reflects the current folding.
        auto column = [&](int role) {
            QVariantList out;
            for (int row = 0; row < second->count(); ++row)
                out << second->data(second->index(row), role);
            return out;
        };
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{4, 5, 6, 7, 8}));
        // Level n adds 32 × n: items of the chapter itself get 0, level 1 gets 32 (6 and 8) and
        // level 2 gets 32 + 64 = 96 (7).
        QCOMPARE(column(CourseLessonsModel::LeftInsetRole), (QVariantList{0, 0, 32, 96, 32}));
        QCOMPARE(column(CourseLessonsModel::IsGroupRole), (QVariantList{false, true, true, false, false}));
        // Lesson 7 is marked because the fetch selected it; its groups 5 and 6 are open but not
        // selected.
        QCOMPARE(column(CourseLessonsModel::IsSelectedRole), (QVariantList{false, false, false, true, false}));
        QCOMPARE(column(CourseLessonsModel::HasReadMarkRole), (QVariantList{true, false, false, true, false}));
        // Row 2 is item 6, which has no title in the content, so a default text stands in.
        QCOMPARE(column(CourseLessonsModel::TitleRole).at(2).toString(), QStringLiteral("تفاصيل الدرس"));
        // One level deeper than the content goes: 32 + 64 + 96 = 192.
        QCOMPARE(CourseLessonsModel::leftInset(3), 192);

        // Folding the outer group removes its three lines; unfolding brings
        // them back with the inner group still open.
        QSignalSpy removed(second, &QAbstractItemModel::rowsRemoved);
        second->setOpen(1, false);
        // The three lines leave in one removal, not one by one.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{4, 5}));
        QSignalSpy inserted(second, &QAbstractItemModel::rowsInserted);
        second->setOpen(1, true);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{4, 5, 6, 7, 8}));
        // Row 2 is the inner group 6, so only lesson 7 disappears; 8 belongs to the outer group
        // and stays.
        second->setOpen(2, false);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{4, 5, 6, 8}));
        // The model writes the fold through to the controller's content. That is what lets a group
        // remember its state while its parent is folded.
        QVERIFY(!route.controller->courseContent()[1].items[1].subItems[0].isOpen);
    }

    // The sidebar's one list: each chapter's header, then the lines of an
    // unfolded chapter, kept in step as chapters and groups fold.
    void outlineLines()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        CourseRoute route(f);
        QVERIFY(route.start());
        QTRY_VERIFY(!route.controller->isSelectingLesson());
        CourseOutlineModel *outline = route.controller->outline();
        QAbstractItemModelTester tester(outline, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto column = [&](int role) {
            QVariantList out;
            for (int row = 0; row < outline->count(); ++row)
                out << outline->data(outline->index(row), role);
            return out;
        };
        // The first video's chapter is unfolded, the other is not; a header
        // answers with its chapter's id.
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{11, 12, 4, 5, 6, 7, 8}));
        QCOMPARE(column(CourseOutlineModel::IsChapterRole),
                 (QVariantList{true, true, false, false, false, false, false}));
        // The row within the chapter's own model, counted from 0; a header has none and answers
        // -1.
        QCOMPARE(column(CourseOutlineModel::LessonRowRole), (QVariantList{-1, -1, 0, 1, 2, 3, 4}));
        // A folded chapter's header is also its last row. For an open chapter the flag moves to
        // its last visible line, here lesson 8.
        QCOMPARE(column(CourseOutlineModel::IsLastOfChapterRole),
                 (QVariantList{true, false, false, false, false, false, true}));
        QCOMPARE(column(CourseLessonsModel::IsSelectedRole),
                 (QVariantList{false, false, false, false, false, true, false}));
        // Chapter 12 comes without a title, so its header shows the fallback.
        QCOMPARE(column(CourseLessonsModel::TitleRole).at(1).toString(), QStringLiteral("Untitled Chapter"));
        QCOMPARE(column(CourseLessonsModel::LeftInsetRole).at(5), QVariant(96));
        // lineAt() and rowOf() must undo each other for each row, headers included, where the line
        // part is the value rowOf() takes for a header.
        for (int row = 0; row < outline->count(); ++row) {
            const auto [chapter, line] = outline->lineAt(row);
            QCOMPARE(outline->rowOf(chapter, line), row);
        }

        QSignalSpy inserted(outline, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(outline, &QAbstractItemModel::rowsRemoved);
        route.controller->setChapterExpanded(0, true);
        // Both lines of the chapter, 1 and 3, arrive in a single insertion, while the rows of the
        // second chapter move down by two.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{11, 1, 3, 12, 4, 5, 6, 7, 8}));
        // The flag passes from the header to item 3, now the chapter's last row.
        QCOMPARE(column(CourseOutlineModel::IsLastOfChapterRole).mid(0, 3), (QVariantList{false, false, true}));
        // Folding a group takes its lines from the list, and from nowhere else.
        outline->setOpen(outline->rowOf(1, 1), false);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{11, 1, 3, 12, 4, 5}));
        // With its lines gone, group 5 itself closes the chapter.
        QCOMPARE(column(CourseOutlineModel::IsLastOfChapterRole).last(), QVariant(true));
        // The row is asked for again because outline rows shift with folding, while the pair of
        // chapter and line names the group directly.
        outline->setOpen(outline->rowOf(1, 1), true);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{11, 1, 3, 12, 4, 5, 6, 7, 8}));
        // Folding the chapter leaves its header in the list, and the first chapter's lines are not
        // touched.
        route.controller->setChapterExpanded(1, false);
        QCOMPARE(column(CourseLessonsModel::ItemIdRole), (QVariantList{11, 1, 3, 12}));
        // A read mark changes its line in place.
        QSignalSpy changed(outline, &QAbstractItemModel::dataChanged);
        route.screen->toggleRead(0, 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(column(CourseLessonsModel::IsReadRole).at(1), QVariant(true));
        // A header's or a line's out of range answers nothing.
        QCOMPARE(outline->lineAt(outline->count()), std::make_pair(-1, -1));
        // There is no chapter 5.
        QCOMPARE(outline->rowOf(5), -1);
        QCOMPARE(outline->rowOf(1, 0), -1); // folded
        // An update keeps the folding as it is: rows 11, 1, 3 and 12 remain.
        route.controller->update();
        QCOMPARE(outline->count(), 4);
    }

    // The read mark flips at once, is never reverted, and goes to the
    // server with the kind of its item.
    void readMarkOnTheWire_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<int>("chapter");
        // The value of the request's "item" field, which tells the server what sort of id
        // "item_id" holds.
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("file") << qint64(7) << 1 << QByteArray("file_id");
        QTest::newRow("session") << qint64(4) << 1 << QByteArray("session_id");
        QTest::newRow("text lesson") << qint64(6) << 1 << QByteArray("text_lesson_id");
    }
    void readMarkOnTheWire()
    {
        QFETCH(qint64, item);
        QFETCH(int, chapter);
        QFETCH(QByteArray, kind);
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        // The server refuses each toggle, so a mark that waited for a success or was rolled back
        // on failure would show below.
        f.server.on("POST", "/api/courses/42/toggle", FakeReply::json(500, R"({"message":"down"})"));
        CourseRoute route(f);
        QVERIFY(route.start());
        QTRY_VERIFY(!route.controller->isSelectingLesson());
        f.server.clearRecords();
        const int row = route.rowOf(chapter, item);
        // The path names the item in the content itself, so the mark can be read without going
        // through the rows.
        const LessonPath path = route.controller->chapters()->lessonsAt(chapter)->pathAt(row);
        ToastLog toasts;
        for (const bool expected : {true, false}) {
            route.screen->toggleRead(chapter, row);
            // Read before any event is handled, so the flip cannot have come from a reply.
            QCOMPARE(route.controller->itemAt(path)->authHasRead, expected);
        }
        QVERIFY(f.server.waitForRequests(2));
        // Both requests have arrived by now; this leaves time for their error replies to be
        // processed as well.
        QTest::qWait(50);
        QCOMPARE(route.controller->itemAt(path)->authHasRead, false); // the failures revert nothing
        // Failed read marks raise no toast either.
        QVERIFY(toasts.errors().isEmpty());
        const auto requests = f.server.requestsTo("/api/courses/42/toggle");
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        const QByteArray id = QByteArray::number(item);
        // Both sides are parsed first, so key order and spacing do not matter. The id travels as
        // text ("7", not 7), and "status" carries the new state rather than the old one.
        QCOMPARE(json::parse(requests[0].body.toStdString()),
                 json::parse(R"({"item":")" + kind.toStdString() + R"(","item_id":")" + id.toStdString() + R"(","status":true})"));
        QCOMPARE(json::parse(requests[1].body.toStdString()).at("status"), json::value(false));
    }

    void readMarkWithoutCourseStaysLocal()
    {
        RemoteFixture f;
        // Without a course id the path is not the usual one, so the content is given as the reply
        // to whatever is asked.
        f.server.setDefaultReply(FakeReply::json(200, kContent));
        CourseRoute route(f, std::nullopt);
        QVERIFY(route.start());
        // Forgets the content request, so any request recorded afterwards comes from the read
        // mark.
        f.server.clearRecords();
        route.screen->toggleRead(1, route.rowOf(1, 4));
        // The mark still flips in the content; only the request is left out.
        QVERIFY(route.controller->courseContent()[1].items[0].authHasRead);
        // A request would be sent asynchronously, so the empty record means something only after a
        // pause.
        QTest::qWait(100);
        QVERIFY(f.server.requests().isEmpty());
    }

    void documentFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::newRow("spaces") << QStringLiteral("ملخص الوحدة الأولى") << QStringLiteral("ملخص_الوحدة_الأولى.pdf");
        // Slash and backslash both become underscores, so the name stays a single path component.
        // The leading dots are then just part of a longer name.
        QTest::newRow("separators") << QStringLiteral("../a/b\\c") << QStringLiteral(".._a_b_c.pdf");
        QTest::newRow("plain") << QStringLiteral("notes") << QStringLiteral("notes.pdf");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("dot") << QStringLiteral(".") << QString();
        QTest::newRow("dot dot") << QStringLiteral("..") << QString();
        // 251 letters and the 4 of ".pdf" make 255, the longest name accepted; one letter more
        // makes 256 and is refused.
        QTest::newRow("longest") << QString(251, u'a') << QString(251, u'a') + QStringLiteral(".pdf");
        QTest::newRow("too long") << QString(252, u'a') << QString();
        // The limit counts bytes, not characters: 126 Arabic letters take 2 bytes each in UTF-8,
        // so 252 + 4 = 256, although the name has only 130 characters.
        QTest::newRow("too long in bytes") << QString(126, u'م') << QString();
    }
    void documentFileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QString error;
        QCOMPARE(DocumentDownload::fileNameFor(title, &error), name);
        // An error text is given exactly when no name is, so callers can go by either.
        QCOMPARE(error.isEmpty(), !name.isEmpty());
    }

    void downloadSavesAndOffersToOpen()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        f.server.on("GET", "/store/1.pdf", FakeReply::json(200, "%PDF-1.4 new"));
        CourseRoute route(f);
        QVERIFY(route.start());
        // The file name comes from the title of item 1, with its space turned into an underscore,
        // and not from the "1.pdf" of the address.
        const QString target = homeDocuments() + QStringLiteral("/ملخص_الوحدة.pdf");
        // The temporary home is shared by the tests, so an earlier one may have left this file
        // behind.
        QFile::remove(target);
        QSignalSpy saved(route.screen.get(), &DCourseVideosScreenState::downloadSucceeded);
        route.screen->activate(0, 0);
        // Set before activate() returns, which is what makes the second click find a download
        // already running.
        QVERIFY(route.screen->isDownloading());
        route.screen->activate(0, 0); // a second click meanwhile does nothing
        QVERIFY(saved.wait());
        QCOMPARE(saved.size(), 1);
        // The signal carries the full path of the saved file.
        QCOMPARE(saved.first().first().toString(), target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 new"));
        // A plain GET: none of the REST client's headers.
        const RecordedRequest request = f.server.requestsTo("/store/1.pdf").first();
        // The document is fetched outside the REST client, so the session's credentials are not
        // sent to the address in the link.
        QVERIFY(request.header("x-api-key").isEmpty());
        QVERIFY(request.header("Authorization").isEmpty());
        // One request for two clicks.
        QCOMPARE(f.server.requestsTo("/store/1.pdf").size(), 1);

        QVERIFY(route.screen->isDownloading()); // until the dialog closes
        // True stands for the user choosing to open the file. The path reaches the opener as a
        // local file URL.
        route.screen->closeDownloadDialog(true);
        QVERIFY(!route.screen->isDownloading());
        QCOMPARE(route.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
    }

    // A transfer that breaks off, or an error status, leaves the earlier
    // copy as it was and no partial or temporary file beside it.
    void failedDownloadKeepsTheEarlierCopy_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("error");
        // The header announces 100000 bytes and only a few follow, so the transfer ends short
        // although the status is 200. Success has to depend on the complete body, not on the
        // status alone.
        QTest::newRow("cut mid-body")
            << FakeReply::raw("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: 100000\r\n\r\n%PDF-1.4 partial")
            << QStringLiteral("Failed to download PDF: ");
        QTest::newRow("not found") << FakeReply::json(404, R"({"message":"gone"})")
                                   << QStringLiteral("Failed to download PDF: ");
    }
    void failedDownloadKeepsTheEarlierCopy()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, error);
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        f.server.on("GET", "/store/1.pdf", reply);
        CourseRoute route(f);
        QVERIFY(route.start());
        QDir documents(homeDocuments());
        // The folder may not exist yet when this test runs alone, and the earlier copy below has
        // to be written into it.
        QVERIFY(documents.mkpath(QStringLiteral(".")));
        const QString target = documents.filePath(QStringLiteral("ملخص_الوحدة.pdf"));
        {
            // The inner scope closes the file, which flushes it to disk before the download
            // begins.
            QFile earlier(target);
            QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
            earlier.write("earlier copy");
        }
        // Hidden files are listed too, so a leftover temporary file with a leading dot would
        // change the list.
        const QStringList before = documents.entryList(QDir::Files | QDir::Hidden);
        QSignalSpy failed(route.screen.get(), &DCourseVideosScreenState::downloadFailed);
        QSignalSpy saved(route.screen.get(), &DCourseVideosScreenState::downloadSucceeded);
        route.screen->activate(0, 0);
        QVERIFY(failed.wait());
        QVERIFY2(failed.first().first().toString().startsWith(error), qPrintable(failed.first().first().toString()));
        // The message is longer than the fixed prefix, so a reason follows it.
        QVERIFY(failed.first().first().toString().size() > error.size());
        QCOMPARE(saved.size(), 0);
        // After a failure the download state ends by itself; only a success keeps it until the
        // dialog closes.
        QVERIFY(!route.screen->isDownloading());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier copy"));
        QCOMPARE(documents.entryList(QDir::Files | QDir::Hidden), before);
    }

    void refusedDownloads_data()
    {
        QTest::addColumn<QString>("address");
        // This column type is why std::optional<QString> is declared as a metatype at the top:
        // QFETCH passes values through QVariant.
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("message"); // empty: nothing at all
        // No title and an empty title differ: without one the call does nothing, while an empty
        // one is reported as an error.
        QTest::newRow("no title") << QStringLiteral("http://127.0.0.1:1/a.pdf") << std::optional<QString>()
                                  << QString();
        QTest::newRow("empty title") << QStringLiteral("http://127.0.0.1:1/a.pdf") << std::optional<QString>(QString())
                                     << QStringLiteral("Failed to download PDF: the document's title gives no file name");
        // Only web addresses are accepted, so a link in the content cannot make the app copy a
        // local file.
        QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << std::optional<QString>(QStringLiteral("x"))
                                      << QStringLiteral("Failed to download PDF: not a web address: file:///etc/passwd");
    }
    void refusedDownloads()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, title);
        QFETCH(QString, message);
        RemoteFixture f;
        // The screen is not started, so no content is fetched and any recorded request would come
        // from the download.
        CourseRoute route(f);
        QSignalSpy failed(route.screen.get(), &DCourseVideosScreenState::downloadFailed);
        QSignalSpy downloading(route.screen.get(), &DCourseVideosScreenState::isDownloadingChanged);
        route.screen->downloadPdf(address, title);
        // Checked without waiting, because a refusal is reported before downloadPdf() returns.
        QCOMPARE(failed.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(failed.first().first().toString(), message);
        // A reported refusal switches the state on and off again, hence two changes; the silent
        // one does not touch it.
        QCOMPARE(downloading.size(), message.isEmpty() ? 0 : 2);
        QVERIFY(!route.screen->isDownloading());
        QVERIFY(f.server.requests().isEmpty());
    }

    void closedScreenShowsNothing()
    {
        RemoteFixture f;
        f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
        // 4000 bytes sent 500 at a time make 8 pieces, 100 ms apart, so the transfer lasts about
        // 800 ms.
        FakeReply slow = FakeReply::json(200, QByteArray(4000, 'x'));
        slow.dripBytes = 500;
        slow.dripIntervalMs = 100;
        f.server.on("GET", "/store/1.pdf", slow);
        CourseRoute route(f);
        QVERIFY(route.start());
        const QString target = homeDocuments() + QStringLiteral("/ملخص_الوحدة.pdf");
        // A copy left by an earlier test would make the check for a missing file fail.
        QFile::remove(target);
        bool shown = false;
        connect(route.screen.get(), &DCourseVideosScreenState::downloadSucceeded, this, [&] { shown = true; });
        connect(route.screen.get(), &DCourseVideosScreenState::downloadFailed, this, [&] { shown = true; });
        route.screen->activate(0, 0);
        QVERIFY(f.server.waitForRequests(1));
        route.screen.reset(); // the screen closes mid-transfer
        // Longer than the roughly 800 ms the whole transfer would take, so a download that carried
        // on would have finished and left its file.
        QTest::qWait(1200);
        QVERIFY(!shown);
        QVERIFY(!QFile::exists(target));
        // Looks for any name containing the title's first word, hidden ones included, so a partial
        // file under a temporary name is noticed too.
        QCOMPARE(QDir(homeDocuments()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("ملخص")),
                 QStringList());
    }

private:
};

// The class uses Q_OBJECT inside a source file, so its generated .moc has to be included after the
// class definition; without it the test would not link.
LUMORA_TEST_MAIN(TestCourseVideos)
#include "tst_course_videos.moc"
