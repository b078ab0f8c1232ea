// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The course pages: the courses page's entry cards, my courses and the free
// courses as grids of cards that open the course videos route.

#include "core/localization.h"
#include "core/service_registry.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "features/courses/purchase_course_model.h"
#include "features/shared/shared_courses_controller.h"
#include "core/services/hive_services.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include "tests/ui/tst_shell_window.h"

using namespace lumora;
using namespace lumora::test;

namespace {

// Builds the purchases answer by hand for ids 1 to count, with webinar ids offset by 100, so a
// test can tell a purchase's id from its course's. A count of 0 gives an empty array. The image
// goes into the JSON unescaped, so it must hold no quotes or backslashes.
QByteArray purchases(int count, const QString &image = {})
{
    QByteArray list;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            list += ',';
        // The duration is one second short of i hours, which fills the minutes and seconds fields:
        // i = 2 gives 7199 s, shown as 01:59:59. The image is substituted last, so a percent sign
        // in it is not taken for a placeholder.
        list += QStringLiteral(R"({"id":%1,"total_amount":"10","webinar":{"id":%2,"title":"Course %1","duration":%3,"image":"%4"}})")
                    .arg(i).arg(100 + i).arg(i * 3600 - 1).arg(image).toUtf8();
    }
    return R"({"success":true,"data":{"purchases":[)" + list + "]}}";
}

} // namespace

// Each test makes its own fixture first and its window second; locals are destroyed in reverse, so
// the window goes before the server and services it uses.
class TestCourses : public QObject
{
    Q_OBJECT

    void registerHome(RemoteFixture &f, int count, const QString &image = {})
    {
        f.registerSession();
        f.hive->setToken(QStringLiteral("session-token"));
        // Answers the requests that have no route of their own with an empty list, so the loads of
        // no interest here still end in success.
        f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":[]})"));
        f.server.on("GET", "/api/panel/webinars/purchases", FakeReply::json(200, purchases(count, image)));
        f.server.on("GET", "/api/panel/notifications", FakeReply::json(200, R"({"data":{"notifications":[]}})"));
        auto &registry = ServiceRegistry::instance();
        registry.put(new SharedCoursesController);
        registry.put(new DHomeDatasource(&f.connectivity));
        auto *home = new DHomeController;
        // The wait below counts only signals emitted after it starts, so this relies on the home
        // loads finishing from the event loop and not during registration.
        QSignalSpy loaded(home, &DHomeController::initialLoadsFinished);
        registry.put(home);
        QVERIFY(loaded.wait());
        QCOMPARE(home->purchasedCourses()->count(), count);
        // Forgets the requests of the home loads. Tests that look at the records afterwards, for
        // no purchases request or for a first one, see only what the opened page sent.
        f.server.clearRecords();
    }

private slots:
    void initTestCase() { Localization::instance().init(); }

    // One or two courses get as many columns as there are cards, even at 1401 where the width
    // would allow four. From three courses on the width decides: four columns above 1400, three up
    // to and including 1400.
    void myCoursesColumns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("one") << 1 << 1401 << 1;
        QTest::newRow("two") << 2 << 1401 << 2;
        // Three cards in four columns leave one cell of the row empty, so here the column count
        // differs from the number of cards.
        QTest::newRow("three at 1401") << 3 << 1401 << 4;
        QTest::newRow("three at 1400") << 3 << 1400 << 3;
        // Widths where the cells' width, a third or a quarter of the grid's,
        // does not come out exact.
        QTest::newRow("twelve at 1400") << 12 << 1400 << 3;
        QTest::newRow("twelve at 1366") << 12 << 1366 << 3;
        QTest::newRow("twelve at 1000") << 12 << 1000 << 3;
        QTest::newRow("twelve at 1920") << 12 << 1920 << 4;
        QTest::newRow("twelve at 1537") << 12 << 1537 << 4;
    }
    void myCoursesColumns()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, columns);
        RemoteFixture f;
        registerHome(f, count);
        ShellWindow w(Pages::MyCourses, {width, 900});
        // Delegates appear some time after the window does, so this polls. It also needs all
        // twelve cards of the largest rows to be built at once, in view or close to it.
        QTRY_COMPARE(w.findAll(QStringLiteral("dPurchasedCourseWidget")).size(), count);
        QQuickItem *grid = w.find("courseGrid");
        QCOMPARE(grid->property("columns").toInt(), columns);
        // Cards of one row line up; the first sits at the start (right) edge
        // inside the side padding.
        const auto cards = w.findAll(QStringLiteral("dPurchasedCourseWidget"));
        const qreal right = cards[0]->mapToScene({cards[0]->width(), 0}).x();
        // The side padding is 48 units of window width / 375. At 1400 that is 179.2, so the first
        // card's right edge is expected at 1220.8; the tolerance leaves room for cell widths that
        // are rounded.
        QVERIFY(qAbs(right - (width - 48.0 * width / 375)) < 1.5);
        QCOMPARE(cards[0]->width() / cards[0]->height(), 1.4);
        // The first row holds as many cards as there are columns.
        QList<qreal> firstRow;
        // Collects the titled cards whose top is within a pixel of the first card's. If rounding
        // made the cells slightly too wide, the last one would wrap and the row would come out one
        // short, even with the columns property still right.
        for (QQuickItem *card : cards) {
            const QPointF at = card->mapToScene({0, 0});
            if (qAbs(at.y() - cards[0]->mapToScene({0, 0}).y()) < 1 && card->property("title").toString().size())
                firstRow << at.x();
        }
        QCOMPARE(firstRow.size(), qMin(count, columns));
        // Opening the page with purchases held asks nothing.
        QTest::qWait(50);
        QVERIFY(f.server.requestsTo("/api/panel/webinars/purchases").isEmpty());
    }

    // Two hundred purchases: the grid builds only the cards near the view,
    // at the top and after scrolling to the end.
    void longGridBuildsOnlyWhatIsNearTheView()
    {
        RemoteFixture f;
        registerHome(f, 200);
        ShellWindow w(Pages::MyCourses);
        QQuickItem *grid = nullptr;
        // The grid is looked up again on each poll until it exists. Its count is the size of the
        // model, not the number of cards built, so 200 here says only that the data has arrived.
        QTRY_VERIFY((grid = w.find("courseGrid")) && grid->property("count").toInt() == 200);
        // Counts the direct children of the view's content item, where the view puts its
        // delegates. This includes cards that are built but out of sight, which a check of visible
        // cards would miss.
        const auto built = [grid] {
            return grid->property("contentItem").value<QQuickItem *>()->childItems().size();
        };
        QTRY_VERIFY(!w.findAll(QStringLiteral("dPurchasedCourseWidget")).isEmpty());
        // A screen of cards and the rows kept ready beyond it.
        QVERIFY2(built() < 40, qPrintable(QString::number(built())));
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        // The lambda is called inside the macro's expression, so each poll searches the cards
        // afresh. A list taken once before the jump could not contain the card of the last course.
        QTRY_VERIFY([&] {
            for (QQuickItem *card : w.findAll(QStringLiteral("dPurchasedCourseWidget")))
                if (card->property("title").toString() == QLatin1String("Course 200"))
                    return true;
            return false;
        }());
        // After the jump: those of the end, and those of the top kept for reuse.
        QVERIFY2(built() < 80, qPrintable(QString::number(built())));
    }

    void cardShowsClockAndOpensCourseVideos()
    {
        RemoteFixture f;
        registerHome(f, 2);
        ShellWindow w(Pages::MyCourses);
        QTRY_COMPARE(w.findAll(QStringLiteral("dPurchasedCourseWidget")).size(), 2);
        // The second card stands for purchase 2. The ids checked at the end confirm that the card
        // clicked and the purchase handed over are the same one.
        QQuickItem *card = w.findAll(QStringLiteral("dPurchasedCourseWidget"))[1];
        QCOMPARE(shownText(card->findChild<QQuickItem *>("courseDuration")), QStringLiteral("01:59:59"));

        // The blurred overlay exists only while the pointer rests on the card.
        const auto overlay = [card] { return card->findChild<QQuickItem *>("hoverOverlay"); };
        QVERIFY(!overlay());
        w.hover(card);
        // The overlay is looked up on each poll and tested for null first, because it does not
        // exist until the hover has taken effect.
        QTRY_VERIFY(overlay() && overlay()->isVisible());

        w.click(card);
        QTRY_COMPARE(Navigator::instance().currentRoute(), RouteNames::courseVideos);
        // The route's argument is the whole purchase in a variant. A variant of another type would
        // give a default model here, whose id would not match.
        const auto purchase = Navigator::instance().currentArgument().value<PurchaseCourseModel>();
        QCOMPARE(purchase.id, 2);
        QCOMPARE(purchase.webinar->id, 102);
    }

    // A course's image address comes from the server: only http(s) loads.
    void courseImageLoadsOverHttpOnly_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("web address") << true;
        QTest::newRow("local file") << false;
    }
    void courseImageLoadsOverHttpOnly()
    {
        QFETCH(bool, web);
        RemoteFixture f;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Both rows use the same valid picture, so the local one fails to show because of its
        // address and not because the file is missing or unreadable.
        const QString local = f.dir.filePath(QStringLiteral("c.png"));
        QVERIFY(picture.save(local));
        QFile file(local);
        QVERIFY(file.open(QIODevice::ReadOnly));
        FakeReply png;
        png.headers = {{"Content-Type", "image/png"}};
        png.body = file.readAll();
        f.server.on("GET", "/c.png", png);
        registerHome(f, 1, web ? f.server.url(QStringLiteral("/c.png")) : QUrl::fromLocalFile(local).toString());
        ShellWindow w(Pages::MyCourses);
        QTRY_COMPARE(w.findAll(QStringLiteral("dPurchasedCourseWidget")).size(), 1);
        QQuickItem *image = w.findAll(QStringLiteral("dPurchasedCourseWidget"))[0]->findChild<QQuickItem *>("courseImage");
        if (web) {
            QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
            // Exactly one request: the picture came from the server and was not fetched twice for
            // the one card.
            QCOMPARE(f.server.requestsTo("/c.png").size(), 1);
        } else {
            QTest::qWait(200); // room for a load that must not happen
            QVERIFY(image->property("status").toInt() != 1);
            // The address must not reach the image item at all. A status other than ready alone
            // would also fit a load that was tried and failed.
            QVERIFY(image->property("source").toUrl().isEmpty());
        }
    }

    // The counterpart of the check in myCoursesColumns: with no purchases held, opening the page
    // does ask for them, and that is the first request after the records were cleared.
    void emptyPageLoadsOnOpen()
    {
        RemoteFixture f;
        registerHome(f, 0);
        ShellWindow w(Pages::MyCourses);
        QVERIFY(f.server.waitForRequests(1));
        QCOMPARE(f.server.requests().first().path, QByteArray("/api/panel/webinars/purchases"));
    }

    // At 1600 one side's padding is 48 x 1600 / 375 = 204.8, leaving an area of 1190.4 and the
    // small gap. At 1700 it is 217.6, leaving 1264.8 and the large one.
    void entryCardsFollowTheWidthRule_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("gap");
        // The padded area is the window less 2 x 48 width units.
        QTest::newRow("area below 1200") << 1600 << 24.0;
        QTest::newRow("area above 1200") << 1700 << 48.0;
    }
    void entryCardsFollowTheWidthRule()
    {
        QFETCH(int, width);
        QFETCH(qreal, gap);
        RemoteFixture f;
        registerHome(f, 1);
        ShellWindow w(Pages::AllCourses, {width, 1000});
        QTRY_VERIFY(w.find("myCoursesCard"));
        QQuickItem *free = w.find("freeCoursesCard");
        QQuickItem *mine = w.find("myCoursesCard");
        // Free courses at the start edge (right in Arabic).
        QVERIFY(free->mapToScene({0, 0}).x() > mine->mapToScene({0, 0}).x());
        // Measured from the right edge of the left card to the left edge of the right card, so the
        // result is the bare space between them, whatever the cards' widths.
        QCOMPARE(free->mapToScene({0, 0}).x() - mine->mapToScene({mine->width(), 0}).x(), gap);

        w.click(free);
        QTRY_VERIFY(w.find("desktopFreeCoursesScreen"));
        Navigator::instance().back();
        // The next click waits until the page is gone and the window has settled; during the
        // transition it could land on something other than the card.
        QTRY_VERIFY(!w.find("desktopFreeCoursesScreen") && w.settled());
        w.click(w.find("myCoursesCard"));
        QTRY_VERIFY(w.find("desktopCourseScreen"));
    }

    // Uses only the catalogue, without registerHome. No purchase is served, so the one passed to
    // the videos route has to be made from the course itself.
    void freeCourseOpensCourseVideosWithItsPurchase()
    {
        RemoteFixture f;
        f.registerSession();
        f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":[]})"));
        f.server.on("GET", "/api/courses",
                    FakeReply::json(200, R"({"data":[{"id":7,"title":"Free one","price_with_discount":12.5,"duration":754}]})"));
        auto *catalogue = ServiceRegistry::instance().put(new SharedCoursesController);
        QTRY_COMPARE(catalogue->freeCourses().size(), 1);
        // The list can be filled before the loading flag drops, so both are awaited before the
        // page opens.
        QTRY_VERIFY(!catalogue->isLoading());

        ShellWindow w(Pages::FreeCourses);
        QTRY_VERIFY(w.find("dPurchasedCourseWidget"));
        QQuickItem *card = w.find("dPurchasedCourseWidget");
        QCOMPARE(shownText(card->findChild<QQuickItem *>("courseTitle")), QStringLiteral("Free one"));
        // 754 s is 12 x 60 + 34. Below an hour the clock has no hours field, unlike the 01:59:59
        // of the purchased card.
        QCOMPARE(shownText(card->findChild<QQuickItem *>("courseDuration")), QStringLiteral("12:34"));
        w.click(card);
        QTRY_COMPARE(Navigator::instance().currentRoute(), RouteNames::courseVideos);
        const auto purchase = Navigator::instance().currentArgument().value<PurchaseCourseModel>();
        QCOMPARE(purchase.webinar->id, 7);
        // The numeric price with discount, 12.5, arrives as the text of the purchase's total
        // amount.
        QCOMPARE(purchase.totalAmount, std::optional<QString>(QStringLiteral("12.5")));
        VERIFY_NO_QML_WARNINGS(w);
    }
};

LUMORA_TEST_MAIN(TestCourses)
#include "tst_courses.moc"
