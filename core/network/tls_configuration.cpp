// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/network/tls_configuration.h"

#include "core/app_config.h"

#include <QDir>
#include <QMutex>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QStandardPaths>

namespace lumora {

namespace {

// Builds the TLS configuration once per ca-file path and shares it, behind one mutex, between API
// requests and readers that need a PEM file. current() rebuilds when the path differs from the
// cached one and hands out a copy; apply() puts that copy on https requests. authoritiesFile()
// starts from the same copy and writes its authorities to disk, remembering the file for later
// calls.
struct Loaded {
    QMutex mutex;
    bool ready = false;
    QString caFile;
    QSslConfiguration configuration;
    QString error;
    QString bundle; // authoritiesFile() for caFile
    QString bundleFor;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

} // namespace

bool TlsConfiguration::current(QSslConfiguration *configuration, QString *error)
{
    Loaded &state = loaded();
    const QString path = AppConfig::current().caFile;
    QMutexLocker lock(&state.mutex);
    // Only the path is compared, so editing the file in place has no effect until the setting
    // changes. A failed load is cached too, and its error is returned again on each call.
    if (!state.ready || path != state.caFile) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Sessions are kept per connection pool: later connections resume.
        tls.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
        state.error.clear();
        if (!path.isEmpty()) {
            const QList<QSslCertificate> extra = QSslCertificate::fromPath(path, QSsl::Pem);
            if (extra.isEmpty())
                state.error = QStringLiteral("No certificate authority could be read from %1").arg(path);
            else
                tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        }
        state.configuration = tls;
        state.caFile = path;
        state.ready = true;
    }
    *configuration = state.configuration;
    if (error)
        *error = state.error;
    return state.error.isEmpty();
}

void TlsConfiguration::apply(QNetworkRequest &request)
{
    // Other schemes, such as plain http, carry no TLS settings.
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return;
    QSslConfiguration configuration;
    current(&configuration, nullptr);
    request.setSslConfiguration(configuration);
}

QString TlsConfiguration::authoritiesFile()
{
    QSslConfiguration configuration;
    // current() locks and releases the same non-recursive mutex, so it has to run before the lock
    // below is taken; calling it under that lock would deadlock.
    if (!current(&configuration, nullptr) || AppConfig::current().caFile.isEmpty())
        return {};
    Loaded &state = loaded();
    QMutexLocker lock(&state.mutex);
    // The existence check matters because the folder can be emptied while the program runs; the
    // file is then written again.
    if (state.bundleFor == state.caFile && !state.bundle.isEmpty() && QFile::exists(state.bundle))
        return state.bundle;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    // QSaveFile replaces the target only on commit(), so a reader never opens a half-written list.
    QSaveFile file(folder + QStringLiteral("/trusted-authorities.pem"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const QSslCertificate &certificate : configuration.caCertificates())
        file.write(certificate.toPem());
    if (!file.commit())
        return {};
    state.bundle = file.fileName();
    state.bundleFor = state.caFile;
    return state.bundle;
}

} // namespace lumora
