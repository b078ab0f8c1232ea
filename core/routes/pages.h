// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// Every page, sheet and dialog file of the program, by name: the one place
// that knows where they live. C++ and QML (Pages.CountrySelection) both
// name pages through it, never by path.
class Pages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Page {
        // Routes
        UserState,
        SignIn,
        Shell,
        CourseVideos,
        // Pages pushed over a route
        CountrySelection,
        ResetPassword,
        AllCourses,
        FreeCourses,
        MyCourses,
        Instructors,
        Blog,
        BlogDetails,
        // Sheets and dialogs
        ContactSheet,
        NotificationDetails,
        InstructorDialog,
        BlogCommentOptions,
        BlogReplySheet,
        BlogReportSheet,
    };
    Q_ENUM(Page)

    static Pages *create(QQmlEngine *, QJSEngine *);

    static QUrl url(Page page);
    // Every entry of the table, in its order.
    static QList<Page> all();

    Q_INVOKABLE static QUrl urlOf(int page) { return url(Page(page)); }

private:
    struct Token {};
public:
    explicit Pages(Token) {}
};

} // namespace lumora
