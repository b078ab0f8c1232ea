// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "demo_store.h"
#include "session_store.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerRequest>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora::demo {

// The platform's REST API under /api/development/ plus the files under
// /store/ (pictures, lesson streams, documents), answered from DemoStore.
// Logs one line per request on stderr: method, path, query and status;
// never bodies, tokens or keys.
class DemoServer : public QAbstractHttpServer
{
public:
    static constexpr const char *kApiBase = "/api/development/";

    struct Options {
        QString apiKey;
        QString mediaDirectory;
        bool reviewing = false;
        QString sessionsFile; // empty: sign-ins last as long as the process
        bool tls = false; // speaks HTTPS: the site's pages are https too
    };

    DemoServer(DemoStore &store, Options options, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Reply {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    // One request as the handlers see it.
    struct Call {
        QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
        QString path;          // with repeated slashes folded
        QString encodedQuery;  // for the log
        QList<QPair<QString, QString>> query;
        QByteArray body;
        QByteArray apiKey;
        QByteArray token;
        QByteArray host;    // the Host header: the address the server was reached at
        QByteArray referer;
        bool english = false;
        std::optional<int> account;
    };

    // Answers one request: API, store files or site pages.
    Reply handle(Call &call);
    // A store file; lesson streams only for requests from the site itself.
    Reply storeFile(const Call &call, const QString &path) const;

    using Handler = std::function<Reply(Call &, const QStringList &)>;
    struct Route {
        QHttpServerRequest::Method method;
        QStringList pattern; // "{}" matches one segment
        bool needsUser;
        Handler handler;
    };

    void addRoutes();
    Reply api(Call &call, const QString &relativePath);

    Reply login(Call &call);
    Reply profile(Call &call);
    Reply logout(Call &call);
    Reply sendOtp(Call &call);
    Reply resetPassword(Call &call);
    Reply catalogue(Call &call, bool bundles);
    Reply notificationSeen(Call &call, const QString &id);
    Reply courseContent(Call &call, const QString &id);
    Reply toggleRead(Call &call, const QString &id);
    Reply blogs(Call &call);
    Reply saveComment(Call &call);
    Reply reportComment(Call &call, const QString &id);

    Reply json(int status, const boost::json::value &body) const;
    Reply success(const Call &call, const char *messageKey, boost::json::value data = nullptr) const;
    Reply failure(const Call &call, int status, const char *messageKey, const QString &argument = {}) const;
    Reply fieldError(const Call &call, const char *field, const char *messageKey) const;
    QString text(const Call &call, const char *key, const QString &argument = {}) const;
    std::optional<boost::json::object> bodyObject(const Call &call) const;

    DemoStore &m_store;
    Options m_options;
    SessionStore m_sessions; // after m_options: built from its sessions file
    QList<Route> m_routes;
};

} // namespace lumora::demo
