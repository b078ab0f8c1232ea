// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every page, sheet and dialog of the page table as a screen reader meets
// it: loaded with representative data, its accessibility tree is walked
// and checked against what the window shows (accessibility_walk.h). The
// keyboard test drives pages by keys alone.

#include "core/localization.h"
#include "core/network/connection_status.h"
#include "core/service_registry.h"
#include "core/utils/toast_utils.h"
#include "core/widgets/toast_queue.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "desktop/features/home/d_nav_controller.h"
#include "desktop/features/home/home_data_controller.h"
#include "desktop/features/home/home_remote_datasource.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blogs_controller.h"
#include "features/courses/purchase_course_model.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_courses_controller.h"
#include "tests/support/accessibility_walk.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"
#include "tests/ui/tst_signin_scene.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace lumora;
using namespace lumora::test;
namespace json = boost::json;

namespace {

// ---- Representative data -------------------------------------------------

QByteArray articles(int count)
{
    json::array data;
    for (int i = 1; i <= count; ++i) {
        json::object a{{"id", i},
                       {"title", "مقال رقم " + std::to_string(i)},
                       {"description", "<p>وصف <b>قصير</b></p>"},
                       {"created_at", 1699963200}};
        if (i % 2 == 0)
            a["author"] = json::object{{"id", 7}, {"full_name", "سلمى"}};
        data.push_back(std::move(a));
    }
    return QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", data}}));
}

// An article without a cover, with comments and a reply.
const char *const kArticle =
    R"({"id":12,"title":"تنظيم الوقت","content":"<p>المحتوى <b>المهم</b></p>","created_at":1699963200,
  "category":"نصائح","author":{"id":7,"full_name":"سلمى","role_name":"teacher"},
  "comments":[
    {"id":1,"comment":"تعليق أول","user":{"id":2,"full_name":"نور"},
     "replies":[{"id":3,"comment":"رد على التعليق","user":{"id":7,"full_name":"سلمى"}}]},
    {"id":2,"comment":"شكراً","user":{"id":4,"full_name":"هدى"}},
    {"id":3,"comment":"رد على التعليق","user":{"id":7,"full_name":"سلمى"}}]})";

const char *const kArticleWithoutComments = R"({"id":13,"title":"مقال بلا تعليقات","content":"<p>نص</p>",
  "created_at":1699963200,"category":"نصائح","comments":[]})";

const QByteArray kContent = R"({"success":true,"data":[
 {"id":11,"title":"الوحدة الأولى","items":[
   {"id":1,"type":"file","file_type":"video","title":"مفهوم النهاية","video_link":"/hls/1.m3u8","can":{"view":true}},
   {"id":2,"type":"file","file_type":"pdf","title":"ملخص النهايات","video_link":"/docs/2.pdf","can":{"view":false}}]},
 {"id":12,"title":"الوحدة الثانية","items":[
   {"id":4,"type":"text_lesson","title":"تطبيقات","sub_items":[
     {"id":5,"type":"file","file_type":"video","title":"القيم العظمى","video_link":"/hls/5.m3u8","auth_has_read":true,
      "can":{"view":true}}]}]}
]})";

const QByteArray kPurchases = R"({"success":true,"data":{"purchases":[
  {"id":1,"total_amount":"10","webinar":{"id":101,"title":"التفاضل والتكامل","duration":3599}},
  {"id":2,"total_amount":"10","webinar":{"id":102,"title":"الفيزياء","duration":7199}}]}})";

const QByteArray kNotifications = R"({"success":true,"data":{"notifications":[
  {"id":1,"title":"درس جديد","message":"<p>أضيف <b>درس</b> جديد</p>","status":"unread","created_at":1704110400},
  {"id":2,"title":"تذكير","message":"<p>موعد الاختبار</p>","status":"read","created_at":1704110400}]}})";

const QByteArray kInstructors = R"({"data":{"users":[
  {"id":1,"full_name":"أحمد علي","bio":"مدرس رياضيات"},{"id":2,"full_name":"منى سالم","bio":""}]}})";

const QByteArray kFreeCourses =
    R"({"data":[{"id":7,"title":"مقدمة في البرمجة","price_with_discount":0,"duration":754}]})";

QVariant course(qint64 id)
{
    PurchaseCourseModel purchase;
    purchase.webinar = CourseModel();
    purchase.webinar->id = id;
    purchase.webinar->title = QStringLiteral("التفاضل والتكامل");
    return QVariant::fromValue(purchase);
}

QVariant article(const char *text)
{
    return QVariant::fromValue(BlogModel::fromJson(json::parse(text).as_object()));
}

// ---- Scenes --------------------------------------------------------------

// One page of the table on screen, with its data.
struct Scene {
    std::unique_ptr<SigninFixture> signin; // the sign-in pages
    std::unique_ptr<RemoteFixture> remote; // the signed-in pages
    std::unique_ptr<SigninScene> signinWindow;
    std::unique_ptr<ShellWindow> shell;

    RemoteFixture &fixture() { return signin ? *signin : *remote; }
    QQuickWindow *window() const { return shell ? shell->window : signinWindow ? signinWindow->window : nullptr; }
    QQuickItem *find(const QString &name) const
    {
        return shell ? shell->find(name) : signinWindow ? signinWindow->find(name) : nullptr;
    }
    QList<QQuickItem *> findAll(const QString &name) const
    {
        QList<QQuickItem *> out;
        if (shell)
            return shell->findAll(name);
        if (signinWindow)
            SigninScene::collect(signinWindow->window->contentItem(), name, out);
        out.removeIf([](QQuickItem *i) { return !i->isVisible(); });
        return out;
    }
    void click(QQuickItem *item) const
    {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    bool settled() const { return shell ? shell->settled() : signinWindow && signinWindow->settled(); }
    // Waits until the named item shows and the pages stand still.
    bool waitFor(const QString &name)
    {
        return QTest::qWaitFor([&] { return find(name) && settled(); }, 5000);
    }
    // Waits for an open sheet (a bottom sheet's panel, or a drawer) to
    // finish rising.
    bool waitForSheet()
    {
        return QTest::qWaitFor(
            [&] {
                if (QQuickItem *panel = find(QStringLiteral("sheetPanel")))
                    return qFuzzyCompare(panel->mapToScene({0, panel->height()}).y(), qreal(window()->height()));
                QList<QObject *> drawers;
                std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
                    if (!item->isVisible())
                        return;
                    if (item->inherits("QQuickPopupItem") && item->parent() && item->parent()->inherits("QQuickDrawer"))
                        drawers << item->parent();
                    for (QQuickItem *child : item->childItems())
                        visit(child);
                };
                visit(window()->contentItem());
                return !drawers.isEmpty() && std::all_of(drawers.cbegin(), drawers.cend(), [](QObject *d) {
                    return qFuzzyCompare(d->property("position").toReal(), 1.0);
                });
            },
            5000);
    }
};

using Opener = std::function<bool(Scene &)>;

bool openSignin(Scene &s)
{
    s.signin = std::make_unique<SigninFixture>();
    Navigator::instance().setRoutes(DesktopRouter::routes()); // a shell window of an earlier row changed "/"
    s.signinWindow = std::make_unique<SigninScene>();
    return s.signinWindow->open() && s.waitFor(QStringLiteral("loginButton"));
}

RemoteFixture &signedInSession(Scene &s, bool withUser = true)
{
    s.remote = std::make_unique<RemoteFixture>();
    RemoteFixture &f = *s.remote;
    f.registerSession();
    f.hive->setToken(QStringLiteral("session-token"));
    if (withUser)
        ServiceRegistry::instance().find<CurrentUserController>()->setDesktopUser(
            UserModel::fromJson(json::parse(R"({"id":1,"full_name":"ليلى أحمد"})").as_object()));
    f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":[]})"));
    f.server.on("GET", "/api/panel/webinars/purchases", FakeReply::json(200, kPurchases));
    f.server.on("GET", "/api/panel/notifications", FakeReply::json(200, kNotifications));
    f.server.on("GET", "/api/instructors", FakeReply::json(200, kInstructors));
    f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(3)));
    f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kContent));
    f.server.on("GET", "/api/courses", FakeReply::json(200, kFreeCourses));
    auto &registry = ServiceRegistry::instance();
    registry.put(new SharedCoursesController);
    registry.put(new DNavController);
    registry.put(new DHomeDatasource(&f.connectivity));
    registry.put(new DHomeController);
    registry.put(new HomeRemoteDatasource(&f.connectivity));
    registry.put(new HomeDataController);
    registry.put(new BlogRemoteDatasource);
    registry.put(new BlogsController);
    return f;
}

bool openShell(Scene &s, Pages::Page page, const QString &shown)
{
    if (!s.remote)
        signedInSession(s);
    s.shell = std::make_unique<ShellWindow>(page);
    return s.waitFor(shown);
}

bool openArticle(Scene &s, const char *text, bool signedIn)
{
    signedInSession(s, signedIn);
    if (!openShell(s, Pages::Blog, QStringLiteral("blogItem")))
        return false;
    Navigator::instance().pushPage(Pages::BlogDetails, {{QStringLiteral("routeArgument"), article(text)}});
    return s.waitFor(QStringLiteral("articleTitle"));
}

bool openCourse(Scene &s, const QByteArray &content)
{
    signedInSession(s);
    s.remote->server.on("GET", "/api/courses/42/content", FakeReply::json(200, content));
    if (!openShell(s, Pages::AllCourses, QStringLiteral("desktopAllCoursesScreen")))
        return false;
    Navigator::instance().push(RouteNames::courseVideos, course(42));
    return s.waitFor(QStringLiteral("dCourseVideosListScreen"))
        && QTest::qWaitFor([&] { return !s.find(QStringLiteral("sidebarLoading")); }, 5000);
}

bool clickThen(Scene &s, const QString &target, const QString &shown)
{
    QQuickItem *item = s.find(target);
    if (!item)
        return false;
    s.click(item);
    return s.waitFor(shown);
}

struct Row {
    Pages::Page page;
    const char *variant;
    Opener open;
};

const QList<Row> &rows()
{
    static const QList<Row> table{
        {Pages::UserState, "checking the session",
         [](Scene &s) {
             RemoteFixture &f = signedInSession(s, false);
             FakeReply slow = FakeReply::json(200, R"({"success":true,"data":{}})");
             slow.delayMs = 20000;
             f.server.on("GET", "/api/panel/profile-setting", slow);
             return openShell(s, Pages::UserState, QStringLiteral("userStateLogo"));
         }},
        {Pages::SignIn, "", openSignin},
        {Pages::CountrySelection, "",
         [](Scene &s) {
             return openSignin(s) && clickThen(s, QStringLiteral("phoneFlag"), QStringLiteral("countryScreen"));
         }},
        {Pages::ResetPassword, "",
         [](Scene &s) {
             if (!openSignin(s))
                 return false;
             Navigator::instance().pushPage(Pages::ResetPassword);
             return s.waitFor(QStringLiteral("resetPasswordButton"));
         }},
        {Pages::Shell, "home", [](Scene &s) { return openShell(s, Pages::Shell, QStringLiteral("contactCard")); }},
        {Pages::Shell, "notifications",
         [](Scene &s) {
             signedInSession(s);
             ServiceRegistry::instance().find<DNavController>()->selectItem(1);
             return openShell(s, Pages::Shell, QStringLiteral("notificationWidget"));
         }},
        {Pages::Shell, "offline",
         [](Scene &s) {
             signedInSession(s);
             if (!openShell(s, Pages::Shell, QStringLiteral("contactCard")))
                 return false;
             ConnectionStatus::instance().reportUnreachable();
             return s.waitFor(QStringLiteral("offlineMark"));
         }},
        {Pages::CourseVideos, "lessons", [](Scene &s) { return openCourse(s, kContent); }},
        {Pages::CourseVideos, "empty", [](Scene &s) { return openCourse(s, R"({"success":true,"data":[]})"); }},
        {Pages::AllCourses, "",
         [](Scene &s) { return openShell(s, Pages::AllCourses, QStringLiteral("desktopAllCoursesScreen")); }},
        {Pages::FreeCourses, "",
         [](Scene &s) { return openShell(s, Pages::FreeCourses, QStringLiteral("dPurchasedCourseWidget")); }},
        {Pages::MyCourses, "",
         [](Scene &s) { return openShell(s, Pages::MyCourses, QStringLiteral("dPurchasedCourseWidget")); }},
        {Pages::Instructors, "",
         [](Scene &s) { return openShell(s, Pages::Instructors, QStringLiteral("desktopMentorTileWidget")); }},
        {Pages::Blog, "", [](Scene &s) { return openShell(s, Pages::Blog, QStringLiteral("blogItem")); }},
        {
            Pages::BlogDetails,
            "comments, signed in",
            [](Scene &s) { return openArticle(s, kArticle, true); },
        },
        {Pages::BlogDetails, "no comments, signed out",
         [](Scene &s) { return openArticle(s, kArticleWithoutComments, false); }},
        {Pages::ContactSheet, "",
         [](Scene &s) {
             return openShell(s, Pages::Shell, QStringLiteral("contactCard"))
                 && clickThen(s, QStringLiteral("contactCard"), QStringLiteral("phoneRow")) && s.waitForSheet();
         }},
        {Pages::NotificationDetails, "",
         [](Scene &s) {
             signedInSession(s);
             ServiceRegistry::instance().find<DNavController>()->selectItem(1);
             return openShell(s, Pages::Shell, QStringLiteral("notificationWidget"))
                 && clickThen(s, QStringLiteral("notificationWidget"), QStringLiteral("sheetPanel"))
                 && s.waitForSheet();
         }},
        {Pages::InstructorDialog, "",
         [](Scene &s) {
             return openShell(s, Pages::Instructors, QStringLiteral("desktopMentorTileWidget"))
                 && clickThen(s, QStringLiteral("desktopMentorTileWidget"), QStringLiteral("dialogName"));
         }},
        {
            Pages::BlogCommentOptions,
            "",
            [](Scene &s) {
                return openArticle(s, kArticle, true)
                    && clickThen(s, QStringLiteral("commentOptionsButton"), QStringLiteral("replyOption"))
                    && s.waitForSheet();
            },
        },
        {
            Pages::BlogReplySheet,
            "",
            [](Scene &s) {
                return openArticle(s, kArticle, true)
                    && clickThen(s, QStringLiteral("leaveACommentButton"), QStringLiteral("replyInput"))
                    && s.waitForSheet();
            },
        },
        {
            Pages::BlogReportSheet,
            "",
            [](Scene &s) {
                return openArticle(s, kArticle, true)
                    && clickThen(s, QStringLiteral("commentOptionsButton"), QStringLiteral("reportOption"))
                    && s.waitForSheet() && clickThen(s, QStringLiteral("reportOption"), QStringLiteral("reportInput"))
                    && s.waitForSheet();
            },
        },
    };
    return table;
}

// The items the keyboard focus visits from the current one on, by Tab or
// Shift+Tab, until it comes round to one it visited.
QList<QQuickItem *> focusChain(QQuickWindow *window, bool backwards)
{
    QList<QQuickItem *> chain;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QQuickItem *item = window->activeFocusItem();
        if (!item || chain.contains(item))
            break;
        chain << item;
    }
    return chain;
}

QString nameOf(QQuickItem *item)
{
    const AccessibleNode node = nodeOf(item);
    QString out =
        item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    if (!node.name.isEmpty())
        out += QStringLiteral(" «") + node.name + QStringLiteral("»");
    return out;
}

// The focused item looks different from the same item without the focus.
bool focusShows(QQuickWindow *window, QQuickItem *item)
{
    const QRect around = item->mapRectToScene(QRectF(-4, -4, item->width() + 8, item->height() + 8)).toAlignedRect()
        & QRect(0, 0, window->width(), window->height());
    if (around.isEmpty())
        return false;
    const QImage focused = window->grabWindow().copy(around);
    window->contentItem()->forceActiveFocus();
    const QImage plain = window->grabWindow().copy(around);
    item->forceActiveFocus(Qt::TabFocusReason);
    return focused != plain;
}

bool within(QQuickItem *item, QQuickItem *ancestor)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

// The window is the active one, as when the student works in it.
bool activate(QQuickWindow *window)
{
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    if (!window->activeFocusItem())
        window->contentItem()->forceActiveFocus();
    return true;
}

QQuickItem *descendant(QQuickItem *root, const QString &name)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->isVisible() && child->objectName() == name)
            return child;
        if (QQuickItem *found = descendant(child, name))
            return found;
    }
    return nullptr;
}

bool inPopup(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i->inherits("QQuickPopupItem"))
            return true;
    return false;
}

// What the screen reader is told, as it happens: the names of alerts that
// appear or change.
class Announcements
{
public:
    Announcements()
    {
        m_previous = QAccessible::installUpdateHandler(&Announcements::handle);
        s_current = this;
    }
    ~Announcements()
    {
        s_current = nullptr;
        QAccessible::installUpdateHandler(m_previous);
    }
    bool heard(const std::function<bool(const QString &)> &match) const
    {
        return std::any_of(said.cbegin(), said.cend(), match);
    }
    QStringList said;

private:
    static void handle(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        const auto type = event->type();
        if (type != QAccessible::ObjectShow && type != QAccessible::NameChanged && type != QAccessible::Alert)
            return;
        QAccessibleInterface *node = event->accessibleInterface();
        if (node && node->role() == QAccessible::AlertMessage && !node->state().invisible)
            s_current->said << node->text(QAccessible::Name);
    }
    static inline Announcements *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};

int rowIndex(Pages::Page page, const char *variant = "")
{
    for (int i = 0; i < rows().size(); ++i)
        if (rows()[i].page == page && qstrcmp(rows()[i].variant, variant) == 0)
            return i;
    return -1;
}

// Still open: Qt 6.4 gives a field in password mode no name on the tree,
// whatever Accessible.name says, and dropping the password flag would let
// a reader speak the password.
const QSet<QString> kPasswordFieldRows{QStringLiteral("SignIn"), QStringLiteral("ResetPassword")};
const char *const kUnheardReason =
    "still open: accessibility is not active in the test process, so no event reaches the update handler";
const char *const kPasswordFieldReason =
    "still open: Qt 6.4 names no field in password mode; the flag keeps the password unspoken";

QString rowName(const Row &row)
{
    const QString page = QString::fromLatin1(QMetaEnum::fromType<Pages::Page>().valueToKey(row.page));
    return *row.variant ? page + QStringLiteral(" (") + QString::fromUtf8(row.variant) + QLatin1Char(')') : page;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        Localization::instance().init();
        QAccessible::setActive(true);
    }
    void cleanup()
    {
        ConnectionStatus::instance().reset();
        ToastQueue::instance().reset();
        resetAppState();
    }

    void tableCoversEveryPage()
    {
        QSet<Pages::Page> covered;
        for (const Row &row : rows())
            covered.insert(row.page);
        for (Pages::Page page : Pages::all())
            QVERIFY2(covered.contains(page), QMetaEnum::fromType<Pages::Page>().valueToKey(page));
    }

    void walk_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(qPrintable(rowName(rows()[i]))) << i;
    }

    void walk()
    {
        QFETCH(int, row);
        const Row &entry = rows()[row];
        Scene scene;
        QVERIFY2(entry.open(scene), "the page did not open with its data");
        QTest::qWait(300); // pictures and late texts settle
        const QList<AccessibilityFault> faults = accessibilityFaults(scene.window());
        if (kPasswordFieldRows.contains(QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", kPasswordFieldReason, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + describeFaults(faults)));
    }

    // Controls that stand for a state say it: the read mark read or not
    // read, the lesson tile and the shell's page tab whether selected.
    void controlsSayTheirState()
    {
        Scene scene;
        QVERIFY(openCourse(scene, kContent));
        QTRY_VERIFY(scene.find(QStringLiteral("lessonPlayer")));
        const auto marks = scene.findAll(QStringLiteral("readMark"));
        QVERIFY(!marks.isEmpty());
        for (QQuickItem *mark : marks) {
            const AccessibleNode node = nodeOf(mark);
            const bool read = mark->property("isRead").toBool();
            QCOMPARE(node.role, QAccessible::CheckBox);
            QVERIFY(node.state.checkable);
            QCOMPARE(bool(node.state.checked), read);
            QCOMPARE(node.name, read ? QStringLiteral("مقروء") : QStringLiteral("غير مقروء"));
        }
        // A reader's toggle flips it.
        const bool wasRead = marks.first()->property("isRead").toBool();
        QAccessible::queryAccessibleInterface(marks.first())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(bool(nodeOf(marks.first()).state.checked), !wasRead);

        // The selected lesson (the first video) and the others.
        const auto tiles = scene.findAll(QStringLiteral("lessonTile"));
        QVERIFY(tiles.size() >= 2);
        QVERIFY(nodeOf(tiles[0]).state.selected && !nodeOf(tiles[1]).state.selected);
    }

    void navTabsSayWhichIsSelected()
    {
        Scene scene;
        QVERIFY(openShell(scene, Pages::Shell, QStringLiteral("contactCard")));
        const AccessibleNode home = nodeOf(scene.find(QStringLiteral("navItem0")));
        const AccessibleNode notifications = nodeOf(scene.find(QStringLiteral("navItem1")));
        QCOMPARE(home.role, QAccessible::PageTab);
        QVERIFY(home.state.selected);
        QVERIFY(!notifications.state.selected);
    }

    void announcements_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("loading") << 0;
        QTest::newRow("failed load") << 1;
        QTest::newRow("offline mark") << 2;
        QTest::newRow("toast") << 3;
        QTest::newRow("download finished") << 4;
    }

    // The state of things reaches the screen reader as it changes.
    // Still open: QAccessible::isActive() stays false in this process (the
    // offscreen platform has no accessibility bridge, and the xcb one turns
    // on only with an accessibility bus), and QAccessible::
    // updateAccessibility drops every event before the update handler.
    void announcements()
    {
        QFETCH(int, kind);
        Scene scene;
        Announcements heard;
        const auto saying = [](const QString &part) {
            return [part](const QString &said) { return !part.isEmpty() && said.contains(part); };
        };
        switch (kind) {
        case 0: {
            RemoteFixture &f = signedInSession(scene);
            FakeReply slow = FakeReply::json(200, articles(3));
            slow.delayMs = 1500;
            f.server.on("GET", "/api/blogs", slow);
            QVERIFY(openShell(scene, Pages::Blog, QStringLiteral("blogScreen")));
            QEXPECT_FAIL("", kUnheardReason, Abort);
            QTRY_VERIFY(heard.heard(saying(Localization::instance().tr(QStringLiteral("loading")))));
            break;
        }
        case 1: {
            QVERIFY(openCourse(scene, R"({"success":false,"message":"تعذر تحميل المحتوى"})"));
            QTRY_VERIFY(!ToastQueue::instance().message().isEmpty());
            QEXPECT_FAIL("", kUnheardReason, Abort);
            QTRY_VERIFY(heard.heard(saying(ToastQueue::instance().message())));
            break;
        }
        case 2:
            QVERIFY(openShell(scene, Pages::Shell, QStringLiteral("contactCard")));
            ConnectionStatus::instance().reportUnreachable();
            QEXPECT_FAIL("", kUnheardReason, Abort);
            QTRY_VERIFY(heard.heard(saying(ConnectionStatus::instance().offlineText())));
            break;
        case 3:
            QVERIFY(openShell(scene, Pages::Shell, QStringLiteral("contactCard")));
            ToastUtils::showError(QStringLiteral("تعذر الاتصال بالخادم"));
            QEXPECT_FAIL("", kUnheardReason, Abort);
            QTRY_VERIFY(heard.heard(saying(QStringLiteral("تعذر الاتصال بالخادم"))));
            break;
        case 4: {
            QVERIFY(openCourse(scene, kContent));
            scene.remote->server.on("GET", "/docs/2.pdf", FakeReply::json(200, "%PDF-1.4 lesson"));
            QTRY_VERIFY(scene.findAll(QStringLiteral("lessonTile")).size() >= 2);
            scene.click(descendant(scene.findAll(QStringLiteral("lessonTile"))[1], QStringLiteral("lessonTitle")));
            QTRY_VERIFY(scene.find(QStringLiteral("downloadDialogText")));
            QEXPECT_FAIL("", kUnheardReason, Abort);
            QTRY_VERIFY(heard.heard(saying(Localization::instance().tr(QStringLiteral("pdfDownloadedTo")))));
            break;
        }
        }
    }

    void keyboard_data() { walk_data(); }

    // Tab visits every control of the page in reading order (right to
    // left, then down), Shift+Tab retraces it, and the focused control
    // always looks focused.
    void keyboard()
    {
        QFETCH(int, row);
        const Row &entry = rows()[row];
        Scene scene;
        QVERIFY2(entry.open(scene), "the page did not open with its data");
        QTest::qWait(300);
        QQuickWindow *window = scene.window();
        QVERIFY(activate(window));

        const QList<QQuickItem *> forward = focusChain(window, false);
        QList<QQuickItem *> backward = focusChain(window, true);
        QList<AccessibilityFault> faults;
        auto fault = [&](QQuickItem *item, const QString &message) {
            faults << AccessibilityFault{message, qmlFilesOf(item)};
        };

        // Every control a reader lists is reached by Tab (a popup, when one
        // is open, holds the keyboard).
        const bool popupOpen = std::any_of(forward.cbegin(), forward.cend(), inPopup);
        for (const AccessibleNode &node : accessibleNodes(window)) {
            auto *item = qobject_cast<QQuickItem *>(node.object.data());
            QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
            QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
            if (!item || node.state.invisible || !actions
                || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())
                || node.role == QAccessible::AlertMessage || (popupOpen && !inPopup(item)))
                continue;
            const bool reached = std::any_of(forward.cbegin(), forward.cend(), [&](QQuickItem *focused) {
                return within(focused, item) || within(item, focused);
            });
            if (!reached)
                fault(item, QStringLiteral("Tab never reaches ") + node.describe());
        }

        // Shift+Tab visits the same controls the other way round.
        std::reverse(backward.begin(), backward.end());
        if (!forward.isEmpty() && backward.contains(forward.first()))
            std::rotate(backward.begin(), backward.begin() + backward.indexOf(forward.first()), backward.end());
        if (backward != forward)
            fault(forward.value(0),
                  QStringLiteral("Shift+Tab does not retrace Tab (%1 against %2 stops)")
                      .arg(backward.size())
                      .arg(forward.size()));

        // Right to left along a row.
        for (qsizetype i = 1; i < forward.size(); ++i) {
            QQuickItem *a = forward[i - 1];
            QQuickItem *b = forward[i];
            const QRectF ra = a->mapRectToScene(QRectF(0, 0, a->width(), a->height()));
            const QRectF rb = b->mapRectToScene(QRectF(0, 0, b->width(), b->height()));
            const qreal overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
            if (within(a, b) || within(b, a) || overlap < 0.5 * std::min(ra.height(), rb.height()))
                continue;
            if (rb.center().x() > ra.center().x())
                fault(b, QStringLiteral("Tab goes left to right: %1 then %2").arg(nameOf(a), nameOf(b)));
        }

        for (QQuickItem *item : forward)
            if (!focusShows(window, item))
                fault(item, QStringLiteral("the focus does not show on ") + nameOf(item));

        // For looking at the rings: LUMORA_FOCUS_SHOTS=<folder> keeps the
        // window with the focus on a few controls of each page.
        const QString shots = qEnvironmentVariable("LUMORA_FOCUS_SHOTS");
        for (qsizetype i = 0; !shots.isEmpty() && i < forward.size(); i += std::max<qsizetype>(1, forward.size() / 4)) {
            forward[i]->forceActiveFocus(Qt::TabFocusReason);
            window->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(shots, rowName(entry)).arg(i));
        }

        QEXPECT_FAIL("", "still open: Tab order, Shift+Tab and focus rings not yet right on every page", Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + describeFaults(faults)));
    }

    void escapeClosesAndReturnsFocus_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("shown");
        QTest::newRow("contact sheet") << rowIndex(Pages::Shell, "home") << "contactCard"
                                       << "phoneRow";
        QTest::newRow("notification details") << rowIndex(Pages::Shell, "notifications") << "notificationWidget"
                                              << "sheetPanel";
        QTest::newRow("instructor dialog") << rowIndex(Pages::Instructors) << "desktopMentorTileWidget"
                                           << "dialogName";
        QTest::newRow("comment options") << rowIndex(Pages::BlogDetails, "comments, signed in")
                                         << "commentOptionsButton"
                                         << "replyOption";
        QTest::newRow("reply sheet") << rowIndex(Pages::BlogDetails, "comments, signed in") << "leaveACommentButton"
                                     << "replyInput";
    }

    // Tab to the control, Enter opens its sheet or dialog with the focus in
    // it; Esc closes it and gives the focus back to the control.
    void escapeClosesAndReturnsFocus()
    {
        QFETCH(int, row);
        QFETCH(QString, opener);
        QFETCH(QString, shown);
        QVERIFY(row >= 0);
        Scene scene;
        QVERIFY(rows()[row].open(scene));
        QQuickWindow *window = scene.window();
        QVERIFY(activate(window));
        QQuickItem *target = scene.find(opener);
        QVERIFY(target);
        for (int i = 0; i < 300 && !within(window->activeFocusItem(), target); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY2(within(window->activeFocusItem(), target), "Tab never reaches the control");
        QQuickItem *focused = window->activeFocusItem();

        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY2(scene.waitFor(shown), "Enter did not open it");
        QTRY_VERIFY2(inPopup(window->activeFocusItem()), "the focus stayed behind the sheet");

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY2(!scene.find(shown), "Esc did not close it");
        QTRY_COMPARE(window->activeFocusItem(), focused);
    }
};

LUMORA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
