// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/ui/page_scenes.h"

#include "core/service_registry.h"
#include "core/widgets/toast_queue.h"
#include "core/localization.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "desktop/features/home/d_nav_controller.h"
#include "desktop/features/home/home_data_controller.h"
#include "desktop/features/home/home_remote_datasource.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blogs_controller.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_courses_controller.h"
#include "tests/support/test_data.h"
#include "core/network/connection_status.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QTest>
#include <QUrlQuery>

namespace json = boost::json;

namespace lumora::test {

// Supplies the page table's canned server replies, the helpers that bring a page on screen, and
// the small checks on items that the tests share. A row's opener fills the Scene it is given: the
// fake server and its replies come first, then the controllers, then the window, and last the
// pushes or clicks that lead to the page. Each opener reports success only once a named item shows
// and the scene has settled, so a test can look at the window at once. Openers change process-wide
// singletons (the navigator, the service registry, the connection status), which is why
// resetScenes() has to run between rows.
QByteArray articles(int count)
{
    json::array data;
    for (int i = 1; i <= count; ++i) {
        // The description holds markup, so the list also meets text that is not plain.
        json::object a{{"id", i},
                       {"title", "مقال رقم " + std::to_string(i)},
                       {"description", "<p>وصف <b>قصير</b></p>"},
                       {"created_at", 1699963200}};
        // Even ids get an author and odd ones none: articles(3) gives one article with an author
        // (2) and two without (1 and 3).
        if (i % 2 == 0)
            a["author"] = json::object{{"id", 7}, {"full_name", "سلمى"}};
        data.push_back(std::move(a));
    }
    return QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", data}}));
}

// The order of the lessons matters to tst_accessibility: it expects the first tile to be the
// selected one, and clicks the second to download /docs/2.pdf. The items also differ in what they
// allow and record: the document has view false, and only the sub-item of the text lesson is
// marked as read.
const QByteArray kCourseContent = R"({"success":true,"data":[
 {"id":11,"title":"الوحدة الأولى","items":[
   {"id":1,"type":"file","file_type":"video","title":"مفهوم النهاية","video_link":"/hls/1.m3u8","can":{"view":true}},
   {"id":2,"type":"file","file_type":"pdf","title":"ملخص النهايات","video_link":"/docs/2.pdf","can":{"view":false}}]},
 {"id":12,"title":"الوحدة الثانية","items":[
   {"id":4,"type":"text_lesson","title":"تطبيقات","sub_items":[
     {"id":5,"type":"file","file_type":"video","title":"القيم العظمى","video_link":"/hls/5.m3u8","auth_has_read":true,
      "can":{"view":true}}]}]}
]})";

namespace {

// An article without a cover, with comments and a reply.
const char *const kArticle =
    R"({"id":12,"title":"تنظيم الوقت","content":"<p>المحتوى <b>المهم</b></p>","created_at":1699963200,
  "category":"نصائح","author":{"id":7,"full_name":"سلمى","role_name":"teacher"},
  "comments":[
    {"id":1,"comment":"تعليق أول","user":{"id":2,"full_name":"نور"},
     "replies":[{"id":3,"comment":"رد على التعليق","user":{"id":7,"full_name":"سلمى"}}]},
    {"id":2,"comment":"شكراً","user":{"id":4,"full_name":"هدى"}},
    {"id":3,"comment":"رد على التعليق","user":{"id":7,"full_name":"سلمى"}}]})";

// The comments are an empty array rather than a missing key, and there is no author.
const char *const kArticleWithoutComments = R"({"id":13,"title":"مقال بلا تعليقات","content":"<p>نص</p>",
  "created_at":1699963200,"category":"نصائح","comments":[]})";

const QByteArray kPurchases = R"({"success":true,"data":{"purchases":[
  {"id":1,"total_amount":"10","webinar":{"id":101,"title":"التفاضل والتكامل","duration":3599}},
  {"id":2,"total_amount":"10","webinar":{"id":102,"title":"الفيزياء","duration":7199}}]}})";

// One unread and one read notification, so both states are on the page together.
const QByteArray kNotifications = R"({"success":true,"data":{"notifications":[
  {"id":1,"title":"درس جديد","message":"<p>أضيف <b>درس</b> جديد</p>","status":"unread","created_at":1704110400},
  {"id":2,"title":"تذكير","message":"<p>موعد الاختبار</p>","status":"read","created_at":1704110400}]}})";

// The second instructor has an empty bio, so the list is also laid out with that text absent.
const QByteArray kInstructors = R"({"data":{"users":[
  {"id":1,"full_name":"أحمد علي","bio":"مدرس رياضيات"},{"id":2,"full_name":"منى سالم","bio":""}]}})";

const QByteArray kFreeCourses =
    R"({"data":[{"id":7,"title":"مقدمة في البرمجة","price_with_discount":0,"duration":754}]})";

QVariant course(qint64 id)
{
    return purchasedCourse(id, QStringLiteral("التفاضل والتكامل"));
}

// The text must be a JSON object. The model is wrapped in a QVariant because it travels as a route
// argument, not through the fake server.
QVariant article(const char *text)
{
    return QVariant::fromValue(BlogModel::fromJson(json::parse(text).as_object()));
}

bool openSignin(Scene &s)
{
    s.signin = std::make_unique<SigninFixture>();
    Navigator::instance().setRoutes(DesktopRouter::routes()); // a shell window of an earlier row changed "/"
    s.signinWindow = std::make_unique<SigninScene>();
    return s.signinWindow->open() && s.waitFor(QStringLiteral("loginButton"));
}

// Looks for the target once, without waiting, so it must already be on screen; a missing target
// fails at once instead of after the five seconds of waitFor.
bool clickThen(Scene &s, const QString &target, const QString &shown)
{
    QQuickItem *item = s.find(target);
    if (!item)
        return false;
    s.click(item);
    return s.waitFor(shown);
}

} // namespace

// Replaces any session the scene already had. The fixture lives on the heap in s.remote, so the
// returned reference and the connectivity address handed to the datasources hold until s.remote is
// replaced or the scene ends.
RemoteFixture &signedInSession(Scene &s, bool withUser)
{
    s.remote = std::make_unique<RemoteFixture>();
    RemoteFixture &f = *s.remote;
    f.registerSession();
    f.hive->setToken(QStringLiteral("session-token"));
    // Without a user the token is still set; only the user's data is left out.
    if (withUser)
        ServiceRegistry::instance().find<CurrentUserController>()->setDesktopUser(
            UserModel::fromJson(json::parse(R"({"id":1,"full_name":"ليلى أحمد"})").as_object()));
    f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":[]})"));
    f.server.on("GET", "/api/panel/webinars/purchases", FakeReply::json(200, kPurchases));
    f.server.on("GET", "/api/panel/notifications", FakeReply::json(200, kNotifications));
    f.server.on("GET", "/api/instructors", FakeReply::json(200, kInstructors));
    f.server.on("GET", "/api/blogs", FakeReply::json(200, articles(3)));
    // The articles fill the first page; the next ones are empty, as past a
    // server's last article (Tab scrolls the list, which asks for more).
    f.server.setHandler([](const RecordedRequest &request) -> std::optional<FakeReply> {
        // A request with offset=3 gets an empty page, and so does one with no offset at all, since
        // the missing value reads as an empty string. Only offset=0 is left to the three articles
        // registered above.
        if (request.path == "/api/blogs"
            && QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("offset")) != u"0")
            return FakeReply::json(200, R"({"success":true,"data":[]})");
        return std::nullopt;
    });
    // Course 42 is the one openCourse() navigates to; the id here and the id there must stay the
    // same.
    f.server.on("GET", "/api/courses/42/content", FakeReply::json(200, kCourseContent));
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

// Makes a session only when the scene has none. An opener that needs special replies or a
// preselected tab therefore calls signedInSession() first, and its changes survive this call.
bool openShell(Scene &s, Pages::Page page, const QString &shown)
{
    if (!s.remote)
        signedInSession(s);
    s.shell = std::make_unique<ShellWindow>(page);
    return s.waitFor(shown);
}

namespace {

bool openArticle(Scene &s, const char *text, bool signedIn)
{
    signedInSession(s, signedIn);
    if (!openShell(s, Pages::Blog, QStringLiteral("blogItem")))
        return false;
    // The blog list has settled by now, so the article is pushed on top of a finished page. Its
    // content comes from the text given here, not from the list's articles.
    Navigator::instance().pushPage(Pages::BlogDetails, {{QStringLiteral("routeArgument"), article(text)}});
    return s.waitFor(QStringLiteral("articleTitle"));
}

} // namespace

// The content is registered after signedInSession(), which has already set kCourseContent for the
// same path, and before the shell opens.
bool openCourse(Scene &s, const QByteArray &content)
{
    signedInSession(s);
    s.remote->server.on("GET", "/api/courses/42/content", FakeReply::json(200, content));
    if (!openShell(s, Pages::AllCourses, QStringLiteral("desktopAllCoursesScreen")))
        return false;
    Navigator::instance().push(RouteNames::courseVideos, course(42));
    // The screen shows before its chapters have arrived, so a second wait lasts until the
    // sidebar's loading mark is gone.
    return s.waitFor(QStringLiteral("dCourseVideosListScreen"))
        && QTest::qWaitFor([&] { return !s.find(QStringLiteral("sidebarLoading")); }, 5000);
}

// Built on the first call and unchanged after it, so a row's index can serve as test data. The
// page and variant together must be unique: rowIndex() returns the first match, and tests name
// rows by these strings.
const QList<Row> &rows()
{
    static const QList<Row> table{
        {Pages::UserState, "checking the session",
         [](Scene &s) {
             RemoteFixture &f = signedInSession(s, false);
             FakeReply slow = FakeReply::json(200, R"({"success":true,"data":{}})");
             // Far longer than the five seconds of waitFor, so the reply cannot end the check
             // while the page is being looked at.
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
             // The navigation controller exists only once the session is set up, and the item is
             // chosen before the window is made, so the shell comes up on the notifications.
             ServiceRegistry::instance().find<DNavController>()->selectItem(1);
             return openShell(s, Pages::Shell, QStringLiteral("notificationWidget"));
         }},
        {Pages::Shell, "offline",
         [](Scene &s) {
             signedInSession(s);
             if (!openShell(s, Pages::Shell, QStringLiteral("contactCard")))
                 return false;
             // Reported only after the shell has opened online, so the mark appears as a change;
             // resetScenes() takes the report back.
             ConnectionStatus::instance().reportUnreachable();
             return s.waitFor(QStringLiteral("offlineMark"));
         }},
        // The player comes after the chapters (it loads asynchronously).
        // The player settled: the fake server has no stream, so it shows its
        // failure and the retry button, not the control bar of the moments
        // before.
        {Pages::CourseVideos, "lessons",
         [](Scene &s) { return openCourse(s, kCourseContent) && s.waitFor(QStringLiteral("playerRetryButton")); }},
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
             // The row can be found while the sheet is still rising, hence the extra
             // waitForSheet().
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
             // No waitForSheet() here: it accepts only a sheetPanel or a drawer, so the dialog is
             // awaited by its name.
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
                // Two sheets follow each other. The options must finish rising before the second
                // click, because click() works out the item's position once and a moving item
                // could be missed.
                return openArticle(s, kArticle, true)
                    && clickThen(s, QStringLiteral("commentOptionsButton"), QStringLiteral("reportOption"))
                    && s.waitForSheet() && clickThen(s, QStringLiteral("reportOption"), QStringLiteral("reportInput"))
                    && s.waitForSheet();
            },
        },
    };
    return table;
}

// Gives "CourseVideos (lessons)", or plain "SignIn" for an empty variant. The variant is
// dereferenced, so it may be empty but not null. tst_accessibility looks up its expected failures
// by these names.
QString rowName(const Row &row)
{
    const QString page = QString::fromLatin1(QMetaEnum::fromType<Pages::Page>().valueToKey(row.page));
    return *row.variant ? page + QStringLiteral(" (") + QString::fromUtf8(row.variant) + QLatin1Char(')') : page;
}

void addPageRows()
{
    // The column carries the index into rows(), and the test fetches the row itself from there.
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(qPrintable(rowName(rows()[i]))) << i;
}

// The directory must outlive the tests, as the environment points into it. A failed QVERIFY leaves
// only this function, but QtTest then skips the tests when it is called from initTestCase.
void setUpScenes(const QTemporaryDir &home)
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    // Set as well as HOME, because a value inherited from the environment would take precedence
    // over HOME/.config.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    Localization::instance().init();
    // This does not guarantee that QAccessible::isActive() becomes true; announcements() in
    // tst_accessibility asks before it expects events.
    QAccessible::setActive(true);
}

void resetScenes()
{
    ConnectionStatus::instance().reset();
    ToastQueue::instance().reset();
    resetAppState();
}

// Returns -1 when nothing matches, which callers must check before indexing. The default empty
// variant matches only rows without one: rowIndex(Pages::Shell) gives -1, since the shell's rows
// all have a variant.
int rowIndex(Pages::Page page, const char *variant)
{
    for (int i = 0; i < rows().size(); ++i)
        if (rows()[i].page == page && qstrcmp(rows()[i].variant, variant) == 0)
            return i;
    return -1;
}

// An item counts as within itself, and a null item is within nothing, so a window's
// activeFocusItem() can be passed even when nothing has the focus.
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
    // A focus the page has already set is kept; otherwise the content item takes it, so that key
    // presses have a place to start from.
    if (!window->activeFocusItem())
        window->contentItem()->forceActiveFocus();
    return true;
}

// Searches depth first and returns the first visible match, never the root itself. The root must
// not be null.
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
    // Climbs the visual parents and compares by class name, as QQuickPopupItem is a private class
    // of Qt Quick. A null item gives false, so a test can poll this while the focus is still
    // moving.
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i->inherits("QQuickPopupItem"))
            return true;
    return false;
}

} // namespace lumora::test
