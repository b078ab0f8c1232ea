// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "desktop/features/auth/d_auth_controller.h"
#include "desktop/features/auth/d_reset_password_controller.h"
#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_nav_controller.h"
#include "desktop/features/home/home_data_controller.h"
#include "features/blogs/blogs_controller.h"

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The registry's controllers for the views, each with its own type, so a
// view's typed property (readonly property DHomeController home:
// Controllers.dHomeController()) is checked by qmllint and compiled by
// qmlcachegen; Services.find() can only answer a QObject. A lookup follows
// the registry's rules (lazy entries are made, an absent type is a fault).
class Controllers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Controllers *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE lumora::DAuthController *dAuthController() const { return find<DAuthController>(); }
    Q_INVOKABLE lumora::DResetPasswordController *dResetPasswordController() const
    {
        return find<DResetPasswordController>();
    }
    Q_INVOKABLE lumora::DHomeController *dHomeController() const { return find<DHomeController>(); }
    Q_INVOKABLE lumora::DNavController *dNavController() const { return find<DNavController>(); }
    Q_INVOKABLE lumora::HomeDataController *homeDataController() const { return find<HomeDataController>(); }
    Q_INVOKABLE lumora::BlogsController *blogsController() const { return find<BlogsController>(); }
    Q_INVOKABLE lumora::DPurchasedCourseVideosController *dPurchasedCourseVideosController() const
    {
        return find<DPurchasedCourseVideosController>();
    }

private:
    // Through the registry's QML lookup, which keeps the instance out of the
    // JavaScript engine's ownership.
    template<class T> static T *find() { return static_cast<T *>(findForQml(T::staticMetaObject.className())); }
    static QObject *findForQml(const char *className);

    struct Token {};
public:
    explicit Controllers(Token) {}
};

} // namespace lumora
