// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/app_config.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <qcoro/qcorotask.h>

namespace lumora {

class HiveServices;

// `lumora --check-server`: asks the deployment's API what the client asks
// and decodes every answer with the client's own decoders, so a school sees
// before its students do whether its server speaks as the client expects.
// Public endpoints first; with a phone number, password and dial code it
// also signs in, checks the signed-in endpoints and signs out again.
// Uses the current AppConfig for the API base and key, and a settings
// store of its own (the user's session is never touched).
class ServerCheck
{
public:
    enum class Verdict { Ok, Failed, Skipped };
    struct Outcome {
        QString endpoint; // "GET courses?offset=0&limit=10&free=1"
        Verdict verdict = Verdict::Failed;
        QString detail;   // "10 records", "HTTP 500: Server error occurred", ...
    };

    // `print` gets each report line (without its end of line).
    ServerCheck(AppConfig::ServerCheck options, std::function<void(const QString &)> print);
    ~ServerCheck();

    // Runs every check and prints the report; completes with the exit code
    // (0 when every endpoint passed, 1 otherwise).
    QCoro::Task<int> run();

    const QList<Outcome> &outcomes() const { return m_outcomes; }

    // `text` with every occurrence of a secret replaced by "***". Secrets
    // shorter than 4 characters are left alone (they would mangle the report).
    static QString redact(QString text, const QStringList &secrets);

private:
    QCoro::Task<> checkSignedIn();
    void report(const Outcome &outcome);

    AppConfig::ServerCheck m_options;
    std::function<void(const QString &)> m_print;
    QTemporaryDir m_storeDir;
    HiveServices *m_hive = nullptr;
    QString m_token;
    QList<Outcome> m_outcomes;
};

} // namespace lumora
