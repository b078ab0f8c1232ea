// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// What the signed-in window's controls do, for views: opening pages,
// signing out, the account face and the contact settings.
class ShellActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ShellActions *create(QQmlEngine *, QJSEngine *);

    // The signed-in user's full name; empty when no user is held or the
    // user has none (the bar then shows the key "username").
    Q_INVOKABLE static QString accountName();
    // A choice of the account menu; "logout" signs out.
    Q_INVOKABLE static void choose(const QString &value);

    // The home banner and the courses page's entry cards.
    Q_INVOKABLE static void openCourses();
    Q_INVOKABLE static void openFreeCourses();
    Q_INVOKABLE static void openMyCourses();
    // A course card: the course videos route with the purchase as argument.
    Q_INVOKABLE static void openCourseVideos(const QVariant &purchase);
    // The home cards: each makes sure its controller is registered for the
    // shell's route, then pushes its page.
    Q_INVOKABLE static void openInstructors();
    Q_INVOKABLE static void openBlogs();
    // A blog card: the article page with the article as its argument.
    Q_INVOKABLE static void openBlogArticle(const QVariant &article);

    // A click on a notification entry: marks it read unless it is read
    // already (a missing status counts as unread). One without an id cannot
    // be marked; its sheet still opens. True when a mark-read was started.
    Q_INVOKABLE static bool markNotificationRead(const QVariant &notification);

    // A link of server HTML: only http and https addresses with a host are
    // handed to the system browser.
    static bool isOpenableLink(const QUrl &link);
    Q_INVOKABLE static bool openLink(const QString &link);

    // The contact sheet's deployment settings.
    Q_INVOKABLE static QString supportPhone();
    Q_INVOKABLE static QString supportEmail();

private:
    struct Token {};
public:
    explicit ShellActions(Token) {}
};

} // namespace lumora
