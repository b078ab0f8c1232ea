// The home page: its cards in order, the pages they open and the contact
// sheet with the configured phone and e-mail.

#include "core/app_config.h"
#include "core/localization.h"
#include "core/service_registry.h"
#include "desktop/features/home/d_nav_controller.h"
#include "desktop/features/home/home_data_controller.h"
#include "features/blogs/blogs_controller.h"
#include "tests/support/remote_fixture.h"
#include "tests/ui/tst_shell_window.h"

#include <QAccessible>

using namespace lumora;
using namespace lumora::test;

// The names a screen reader reads in the window, top to bottom: it passes
// over what the tree marks invisible.
QStringList accessibleNames(QAccessibleInterface *node)
{
    QStringList names;
    if (!node || node->state().invisible)
        return names;
    if (!node->text(QAccessible::Name).isEmpty())
        names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        names << accessibleNames(node->child(i));
    return names;
}

class TestHome : public QObject
{
    Q_OBJECT

    void registerShell(RemoteFixture &f)
    {
        f.registerSession();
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
        QTRY_VERIFY(w.find("contactCard"));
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
        QVERIFY(ServiceRegistry::instance().isRegistered<BlogsController>());
        Navigator::instance().back();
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
        QCOMPARE(values.size(), 2);
        QVERIFY(shownText(values[0]).contains(QStringLiteral("+962791234567")));
        QVERIFY(shownText(values[1]).contains(QStringLiteral("help@school.example")));

        // The rows do nothing when clicked.
        w.click(w.find("phoneRow"));
        w.click(w.find("emailRow"));
        QTest::qWait(100);
        QVERIFY(w.find("contactUsSheet") || w.find("phoneRow"));
        QCOMPARE(Navigator::instance().depth(), 1);

        w.click(w.find("contactClose"));
        QTRY_VERIFY(!w.find("phoneRow"));
    }
    // A page under a pushed page is not read out, and is again once uncovered.
    void coveredHomePageIsNotOnTheAccessibilityTree()
    {
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        QTRY_VERIFY(w.find("bannerContinue"));
        const QString teachers = QStringLiteral("معلمونا");
        QVERIFY(accessibleNames(QAccessible::queryAccessibleInterface(w.window)).contains(teachers));

        w.click(w.find("bannerContinue"));
        QTRY_VERIFY(w.find("desktopAllCoursesScreen") && w.settled());
        QVERIFY(!accessibleNames(QAccessible::queryAccessibleInterface(w.window)).contains(teachers));
        Navigator::instance().back();
        QTRY_VERIFY(!w.find("desktopAllCoursesScreen") && w.settled());

        QVERIFY(w.find("bannerContinue"));
        QVERIFY(accessibleNames(QAccessible::queryAccessibleInterface(w.window)).contains(teachers));
    }
    // The same under the contact sheet: the page is not read while the sheet
    // is open; the sheet is.
    void pageUnderTheContactSheetIsNotOnTheAccessibilityTree()
    {
        RemoteFixture f;
        registerShell(f);
        ShellWindow w;
        QTRY_VERIFY(w.find("contactCard"));
        const QString teachers = QStringLiteral("معلمونا");
        const auto names = [&] { return accessibleNames(QAccessible::queryAccessibleInterface(w.window)); };
        QVERIFY(names().contains(teachers));

        w.click(w.find("contactCard"));
        QTRY_VERIFY(w.find("contactClose"));
        QTRY_VERIFY(!names().contains(teachers));
        QVERIFY(names().contains(QStringLiteral("إغلاق")));

        w.click(w.find("contactClose"));
        QTRY_VERIFY(!w.find("contactClose"));
        QTRY_VERIFY(names().contains(teachers));
    }
};

QTEST_MAIN(TestHome)
#include "tst_home.moc"
