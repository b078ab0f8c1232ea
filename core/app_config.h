// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace lumora {

// Settings of a deployment. Read from lumora/lumora.conf in the XDG config
// directory, then the environment (LUMORA_API_BASE, ...), then the command
// line (--api-base, ...): later sources win.
struct AppConfig {
    QString apiBaseUrl = QStringLiteral("http://127.0.0.1:8080/api/development/");
    QString apiKey = QStringLiteral("lumora-demo-key");
    QString siteUrl = QStringLiteral("http://127.0.0.1:8080"); // no trailing slash: media paths start with "/"
    QString badgeIconBaseUrl = QStringLiteral("http://127.0.0.1:8080/store/badges/");
    QString supportPhone = QStringLiteral("+962790000000");
    QString supportEmail = QStringLiteral("support@lumora.example");
    // Per-try time-out of the REST client; the product's value is 60 s.
    int requestTimeoutMs = 60000;
    // An answer larger than this fails instead of being read and decoded.
    qint64 maxResponseBytes = defaultMaxResponseBytes;
    static constexpr qint64 defaultMaxResponseBytes = 32 * 1024 * 1024;
    // A PEM file of certificate authorities trusted beside the system's
    // (a school's own authority, the demo server's certificate); empty: none.
    QString caFile;
    // Links handed over on the command line (lumora:...#/route).
    QStringList links;

    // `lumora --check-server`: check the API's answers, print a report and
    // exit instead of opening the window.
    struct ServerCheck {
        bool requested = false;
        // Sign-in for the signed-in endpoints; all three or none. A password
        // of "-" is read from standard input.
        QString phone;
        QString password;
        QString countryCode;
        // Per-try time-out of the check's requests.
        int timeoutMs = 10000;
    };
    ServerCheck check;

    static QString defaultConfigPath();
    // Returns false with a message (help text or an error) when the program
    // should print it and stop.
    static bool load(const QStringList &arguments, const QProcessEnvironment &environment,
                     const QString &configPath, AppConfig &config, QString *message, bool *isError);

    // The one configuration of this run, set by the entry before anything
    // reads it.
    static const AppConfig &current();
    static void setCurrent(const AppConfig &config);

    // Plain http is accepted only for loopback hosts.
    static bool isAllowedUrl(const QUrl &url);
};

} // namespace lumora
