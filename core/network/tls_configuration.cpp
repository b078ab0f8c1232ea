// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/network/tls_configuration.h"

#include "core/app_config.h"

#include <QMutex>
#include <QNetworkRequest>
#include <QSslCertificate>

namespace lumora {

namespace {

struct Loaded {
    QMutex mutex;
    bool ready = false;
    QString caFile;
    QSslConfiguration configuration;
    QString error;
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
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return;
    QSslConfiguration configuration;
    current(&configuration, nullptr);
    request.setSslConfiguration(configuration);
}

} // namespace lumora
