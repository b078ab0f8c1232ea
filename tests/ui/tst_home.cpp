// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The home page: its cards in order, the pages they open and the contact
// sheet with the configured phone and e-mail.

#include "core/app_config.h"
#include "core/localization.h"
#include "core/service_registry.h"
#include "desktop/features/home/d_nav_controller.h"
#include "desktop/features/home/home_data_controller.h"
#include "features/blogs/blogs_controller.h"
#include "tests/support/accessible_names.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"

using namespace lumora;
using namespace lumora::test;

// The tests open the window without naming a page, so each starts on the home page with nothing
// pushed above it.
class TestHome : public QObject
{
    Q_OBJECT

    void registerShell(RemoteFixture &f)
    {
        f.registerSession();
        // No test here needs particular data, so one successful answer with an empty user list
        // serves whatever the pages ask for.
        f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":{"users":[]}})"));
        ServiceRegistry::instance().put(new DNavController);
    }

private slots:
    void initTestCase() { Localization::instance().init(); }

    void cardsRunFromTheStartEdgeInTheirOrder()
    {
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        // Only the last card is awaited; the other two are then looked up once, on the expectation
        // that the cards appear together.
        QTRY_VERIFY(w.find("contactCard"));
        // The positions are mapped to scene coordinates because each item's own x is relative to
        // its parent, and the three could not be compared otherwise.
        const qreal teachers = w.find("teachersCard")->mapToScene({0, 0}).x();
        const qreal blogs = w.find("blogsCard")->mapToScene({0, 0}).x();
        const qreal contact = w.find("contactCard")->mapToScene({0, 0}).x();
        // Arabic: the first card at the right.
        QVERIFY(teachers > blogs && blogs > contact);
    }

    void cardsAndBannerOpenTheirPages()
    {
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        QTRY_VERIFY(w.find("bannerContinue"));

        w.click(w.find("blogsCard"));
        QTRY_VERIFY(w.find("blogScreen"));
        // registerShell does not register this controller, so finding it shows that opening the
        // page brought its own service along.
        QVERIFY(ServiceRegistry::instance().isRegistered<BlogsController>());
        Navigator::instance().back();
        // Going back is animated. Waiting for the old page to vanish and the window to settle
        // keeps the next click from hitting a moving page.
        QTRY_VERIFY(!w.find("blogScreen") && w.settled());

        w.click(w.find("bannerContinue"));
        QTRY_VERIFY(w.find("desktopAllCoursesScreen"));
        Navigator::instance().back();
        QTRY_VERIFY(!w.find("desktopAllCoursesScreen") && w.settled());

        w.click(w.find("teachersCard"));
        QTRY_VERIFY(w.find("desktopAllInstructorsScreen"));
        QVERIFY(ServiceRegistry::instance().isRegistered<HomeDataController>());
        VERIFY_NO_QML_WARNINGS(w);
    }

    void contactSheetShowsTheConfiguredValues()
    {
        RemoteFixture f;
        registerShell(f);
        // Works on a copy of the current configuration, so only the two support values change. It
        // is made current before the window exists, so the sheet cannot pick up earlier values.
        AppConfig config = AppConfig::current();
        config.supportPhone = QStringLiteral("+962791234567");
        config.supportEmail = QStringLiteral("help@school.example");
        AppConfig::setCurrent(config);
        ShellWindow w;
        QTRY_VERIFY(w.find("contactCard"));
        w.click(w.find("contactCard"));
        QTRY_VERIFY(w.find("phoneRow"));
        QTest::qWait(400); // risen

        const auto values = w.findAll(QStringLiteral("contactValue"));
        // Two values in a fixed order, phone first and e-mail second; the checks below go by
        // index.
        QCOMPARE(values.size(), 2);
        QVERIFY(shownText(values[0]).contains(QStringLiteral("+962791234567")));
        QVERIFY(shownText(values[1]).contains(QStringLiteral("help@school.example")));

        // The rows do nothing when clicked.
        w.click(w.find("phoneRow"));
        w.click(w.find("emailRow"));
        QTest::qWait(100);
        QVERIFY(w.find("contactUsSheet") || w.find("phoneRow"));
        // A depth of 1 means that only the home page is on the stack, so neither row pushed a
        // page.
        QCOMPARE(Navigator::instance().depth(), 1);

        w.click(w.find("contactClose"));
        QTRY_VERIFY(!w.find("phoneRow"));
    }
    // A page under a pushed page or a modal sheet is not read out (the page
    // or sheet above is), and is again once uncovered.
    void coveredHomePageIsNotOnTheAccessibilityTree_data()
    {
        // The columns name what to click, what must then be present, a name that must be read
        // there and how to leave. An empty name skips that check, and an empty closer means going
        // back through the navigator.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("above");  // an item of what covers the page
        QTest::addColumn<QString>("aboveName"); // a name read there
        QTest::addColumn<QString>("closer");    // what uncovers it; none: back
        QTest::newRow("pushed page") << "bannerContinue" << "desktopAllCoursesScreen" << QString() << QString();
        QTest::newRow("contact sheet") << "contactCard" << "contactClose" << QStringLiteral("إغلاق") << "contactClose";
    }
    void coveredHomePageIsNotOnTheAccessibilityTree()
    {
        QFETCH(QString, opener);
        QFETCH(QString, above);
        QFETCH(QString, aboveName);
        QFETCH(QString, closer);
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        QTRY_VERIFY(w.find(opener));
        const QString teachers = QStringLiteral("معلمونا");
        // The teachers card's name stands for the whole home page. It has to be found before the
        // page is covered, or its absence later would prove nothing.
        QVERIFY(accessibleNames(w.window).contains(teachers));

        w.click(w.find(opener));
        QTRY_VERIFY(w.find(above) && w.settled());
        // Polled, since the accessibility tree may change a little after the covering page or
        // sheet has appeared.
        QTRY_VERIFY(!accessibleNames(w.window).contains(teachers));
        if (!aboveName.isEmpty())
            QVERIFY(accessibleNames(w.window).contains(aboveName));

        if (closer.isEmpty())
            Navigator::instance().back();
        else
            w.click(w.find(closer));
        QTRY_VERIFY(!w.find(above) && w.settled());
        QVERIFY(w.find(opener));
        // Uncovering must bring the name back; a page left hidden from screen readers would still
        // look right on screen.
        QTRY_VERIFY(accessibleNames(w.window).contains(teachers));
    }
};

LUMORA_TEST_MAIN(TestHome)
#include "tst_home.moc"
