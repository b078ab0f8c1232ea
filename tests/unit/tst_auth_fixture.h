// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A client wired to a fake server for the sign-in, recovery and home tests:
// the session (store, shared data source, current user), the home data
// source and controller, and the sign-in route with its binding.

#include "desktop/features/home/d_nav_controller.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/widgets/toast_queue.h"
#include "desktop/features/auth/d_auth_controller.h"
#include "desktop/features/auth/d_auth_remote_datasource.h"
#include "desktop/features/auth/d_reset_password_controller.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_data.h"

#include <QCoreApplication>
#include <QTest>

namespace lumora::test {

// Empty lists for the two home loads, so that only what a test scripts
// differs.
inline void answerHomeLoads(FakeHttpServer &server, int delayMs = 0)
{
    FakeReply purchases = FakeReply::json(200, R"({"data":{"purchases":[]}})");
    purchases.delayMs = delayMs;
    FakeReply notifications = FakeReply::json(200, R"({"data":{"notifications":[]}})");
    notifications.delayMs = delayMs;
    server.on("GET", "/api/panel/webinars/purchases", purchases);
    server.on("GET", "/api/panel/notifications", notifications);
}

// The texts of the toasts shown from now on, in order (the toast facility
// writes one line per toast).
class ToastLog
{
public:
    QStringList errors() const { return shown(QStringLiteral("Toast (error): ")); }
    QStringList successes() const { return shown(QStringLiteral("Toast (success): ")); }
    const LogCapture &log() const { return m_log; }

private:
    QStringList shown(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : m_log.linesStartingWith(prefix))
            out << line.mid(prefix.size());
        return out;
    }
    LogCapture m_log;
};

class SigninFixture : public RemoteFixture
{
public:
    // `homeDelayMs` delays the answers of the two home loads. With
    // `signedIn` a session token is stored before DHomeController starts,
    // so its start-up loads run.
    explicit SigninFixture(int homeDelayMs = 0, bool signedIn = false) : signedIn(signedIn)
    {
        ToastQueue::instance().reset();
        answerHomeLoads(server, homeDelayMs);
        registerSession();
        if (signedIn)
            hive->setToken(QStringLiteral("stored-token"));
        auto &registry = ServiceRegistry::instance();
        registry.put(new DHomeDatasource(&connectivity));
        home = registry.put(new DHomeController);
        // The shell that a successful sign-in opens reads its page from here.
        registry.put(new DNavController);
    }
    ~SigninFixture() { ToastQueue::instance().reset(); }

    // Opens the sign-in route (its binding declares the route's entries).
    void openLogin() { Navigator::instance().goTo(RouteNames::login); }
    DAuthController *auth() { return ServiceRegistry::instance().find<DAuthController>(); }
    DResetPasswordController *recovery() { return ServiceRegistry::instance().find<DResetPasswordController>(); }

    // The start-up loads of DHomeController have ended (there are none
    // without a session).
    bool homeSettled()
    {
        return QTest::qWaitFor([&] {
            return !home->coursesLoading() && !home->notificationsLoading()
                && (!signedIn || server.requestsTo("/api/panel/notifications").size() >= 1);
        });
    }

    bool signedIn = false;
    DHomeController *home = nullptr;
};

// The body of a recorded request as JSON.
inline boost::json::object bodyOf(const RecordedRequest &request)
{
    return boost::json::parse(std::string_view(request.body.constData(), size_t(request.body.size()))).as_object();
}

inline QString textAt(const boost::json::object &o, const char *key)
{
    const boost::json::value *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()))
                               : QStringLiteral("<not text>");
}

} // namespace lumora::test
