// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pages of the shell opened on hostile answers from the fake server
// (hostile_answers.h), as the student opens them: shared by the UI test,
// which checks each page, and the benchmark, which times them.

#include "core/localization.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/widgets/html_sanitizer.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "desktop/features/home/d_nav_controller.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blogs_controller.h"
#include "features/courses/purchase_course_model.h"
#include "tests/support/test_data.h"
#include "features/shared/shared_courses_controller.h"
#include "tests/support/hostile_answers.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/ui_stall_watch.h"
#include "tests/ui/tst_shell_window.h"

#include <QElapsedTimer>
#include <functional>

namespace lumora::test::hostile {

enum class Page { Course, Article, BlogList, Comments, MyCourses, Notifications, NotificationMessage };

// One answer: the page it goes to, the rows that page's list builds, and
// whether its body is shown only in part.
struct Case {
    const char *name;
    Page page;
    std::function<QByteArray()> answer;
    const char *row;
    bool cut = false;
};

inline QList<Case> cases()
{
    const char *line = "outlineLine", *card = "blogItem", *entry = "notificationWidget";
    return {
        {"50 lessons", Page::Course, [] { return courseContent(1, 50); }, line},
        {"200 lessons", Page::Course, [] { return courseContent(1, 200); }, line},
        {"10,000 lessons", Page::Course, [] { return courseContent(1, 10000); }, line},
        {"20 chapters of 500", Page::Course, [] { return courseContent(20, 500); }, line},
        {"200 levels of text lessons", Page::Course, [] { return nestedTextLessons(200); }, line},
        {"2 MB run of letters", Page::Article, [] { return articles(1, singleRun(1024 * 1024)); }, card, true},
        {"316 KB of paragraphs", Page::Article, [] { return articles(1, paragraphs(180 * 1024)); }, card},
        {"20,000 nested divs in an article", Page::Article, [] { return articles(1, nestedDivs(20000)); }, card},
        {"3,000 articles a page", Page::BlogList, [] { return articles(3000, QStringLiteral("<p>نص</p>")); }, card},
        {"2,000 comments, 4,000 replies", Page::Comments, [] { return articleWithComments(2000, 2); }, "commentCard"},
        {"titles of 2 MB", Page::MyCourses, [] { return purchases(6, 1024 * 1024); }, "dPurchasedCourseWidget"},
        {"10,000 notifications", Page::Notifications, [] { return notifications(10000, QStringLiteral("<p>x</p>")); },
         entry},
        {"20,000 nested divs in a notification", Page::NotificationMessage,
         [] { return notifications(3, nestedDivs(20000)); }, entry},
    };
}

// The same pages with everyday answers, as the demo's.
inline QByteArray everydayAnswer(Page page)
{
    switch (page) {
    case Page::Course: return courseContent(3, 8);
    case Page::Article:
    case Page::BlogList: return articles(10, paragraphs(3000));
    case Page::Comments: return articleWithComments(5, 1);
    case Page::MyCourses: return purchases(6, 40);
    default: return notifications(20, QStringLiteral("<p>رسالة قصيرة</p>"));
    }
}

inline bool isHome(Page page)
{
    return page == Page::MyCourses || page == Page::Notifications || page == Page::NotificationMessage;
}

inline Pages::Page shellPage(Page page)
{
    switch (page) {
    case Page::Course: return Pages::AllCourses;
    case Page::Article:
    case Page::BlogList:
    case Page::Comments: return Pages::Blog;
    case Page::MyCourses: return Pages::MyCourses;
    default: return Pages::Shell;
    }
}

// The services of the page, and every answer from the fake server; the
// page's own answer comes `delayMs` after it is asked for.
inline void serve(RemoteFixture &f, Page page, const QByteArray &answer, int delayMs = 1500)
{
    f.registerSession();
    f.hive->setToken(QStringLiteral("session-token"));
    f.server.setDefaultReply(FakeReply::json(200, R"({"success":true,"data":[]})"));
    const bool home = isHome(page);
    FakeReply hostile = FakeReply::json(200, answer);
    hostile.delayMs = delayMs;
    const auto either = [&](bool which, const QByteArray &otherwise) {
        return which ? hostile : FakeReply::json(200, otherwise);
    };
    f.server.on("GET", "/api/panel/webinars/purchases",
                either(page == Page::MyCourses, R"({"data":{"purchases":[]}})"));
    f.server.on("GET", "/api/panel/notifications",
                either(home && page != Page::MyCourses, R"({"data":{"notifications":[]}})"));
    f.server.on("GET", "/api/blogs", hostile);
    f.server.on("GET", "/api/courses/42/content", hostile);
    auto &registry = ServiceRegistry::instance();
    if (home) {
        registry.put(new SharedCoursesController);
        if (page != Page::MyCourses)
            registry.put(new DNavController)->selectItem(1);
        registry.put(new DHomeDatasource(&f.connectivity));
        registry.put(new DHomeController);
    } else {
        registry.put(new BlogRemoteDatasource);
        registry.put(new BlogsController);
    }
}

// The items of that name under `root`, built (shown or kept beyond the viewport).
inline int built(QQuickItem *root, const QString &name)
{
    int count = root->objectName() == name ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        count += built(child, name);
    return count;
}

// The body of a HTML text item, once it is ready.
inline HtmlBody *readyBody(QQuickItem *text)
{
    auto *body = text ? text->findChild<HtmlBody *>() : nullptr;
    return body && body->ready() && !body->text().isEmpty() ? body : nullptr;
}

inline QVariant courseArgument()
{
    return purchasedCourse(42, QStringLiteral("مقرر طويل"));
}

// Does what the student does to reach the page's data on a settled window,
// and waits until it is shown. False when it is not within `patienceMs`.
// `action`, when given, is restarted at the student's last action.
inline bool showPage(ShellWindow &w, Page page, int patienceMs = 30000, QElapsedTimer *action = nullptr)
{
    const auto act = [action] {
        if (action)
            action->start();
    };
    const auto waitFor = [&](const auto &shown) { return QTest::qWaitFor(shown, patienceMs); };
    switch (page) {
    case Page::Course:
        act();
        Navigator::instance().push(RouteNames::courseVideos, courseArgument());
        // The first lines: lessons, or text lessons that fold others.
        return waitFor([&] {
            return w.find(QStringLiteral("chapterHeader"))
                && (w.find(QStringLiteral("lessonTile")) || w.find(QStringLiteral("lessonGroup")));
        });
    case Page::Article:
    case Page::BlogList:
    case Page::Comments:
        if (!waitFor([&] { return w.find(QStringLiteral("blogItem")) && w.settled(); }))
            return false;
        if (page == Page::BlogList)
            return true;
        act();
        w.click(w.find(QStringLiteral("blogItem")));
        if (page == Page::Comments)
            return waitFor([&] { return w.find(QStringLiteral("commentCard")); });
        return waitFor([&] { return readyBody(w.find(QStringLiteral("articleContent"))); });
    case Page::MyCourses: return waitFor([&] { return w.find(QStringLiteral("dPurchasedCourseWidget")); });
    case Page::Notifications:
    case Page::NotificationMessage:
        if (!waitFor([&] { return w.find(QStringLiteral("notificationWidget")) && w.settled(); }))
            return false;
        if (page == Page::Notifications)
            return true;
        act();
        w.click(w.findAll(QStringLiteral("notificationWidget")).first());
        return waitFor([&] { return readyBody(w.find(QStringLiteral("sheetMessage"))); });
    }
    return false;
}

} // namespace lumora::test::hostile
