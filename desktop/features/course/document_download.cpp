// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/document_download.h"

#include "core/network/tls_configuration.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace lumora {

namespace {
// Streams the reply to a GET into a QSaveFile and reports the outcome through finished().
// onReadyRead() opens the file when the first accepted data arrives and appends each block;
// onFinished() takes what is left, settles on one error text and commits only when there is none.
// m_writeError carries a disk failure from the writing step to the finishing one, and m_done keeps
// a stopped or completed transfer from being reported again.
constexpr qsizetype maxFileNameBytes = 255;
}

DocumentDownload::DocumentDownload(const QUrl &address, const QString &targetPath, int timeoutMs, QObject *parent)
    : QObject(parent), m_address(address), m_targetPath(targetPath), m_timeoutMs(timeoutMs)
{
}

DocumentDownload::~DocumentDownload()
{
    abort();
}

QString DocumentDownload::fileNameFor(const QString &title, QString *error)
{
    QString base = title;
    for (QChar &c : base)
        if (c == u' ' || c == u'/' || c == u'\\')
            c = u'_';
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) {
        *error = QStringLiteral("the document's title gives no file name");
        return {};
    }
    const QString name = base + QStringLiteral(".pdf");
    // The limit counts UTF-8 bytes with the suffix, not characters: 125 Arabic letters of two
    // bytes each give 250 + 4 = 254 and pass, 126 give 256 and fail.
    if (name.toUtf8().size() > maxFileNameBytes) {
        *error = QStringLiteral("the document's title is too long for a file name");
        return {};
    }
    return name;
}

void DocumentDownload::start()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(m_address);
    request.setTransferTimeout(m_timeoutMs);
    TlsConfiguration::apply(request);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &DocumentDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DocumentDownload::onFinished);
}

void DocumentDownload::abort()
{
    m_done = true;
    if (m_reply) {
        // Disconnected first, because QNetworkReply::abort() emits finished() itself.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_file.reset(); // uncommitted: the temporary file goes, the target stays
}

bool DocumentDownload::accepted() const
{
    // A reply without an HTTP status, such as one for a file: address, is accepted. 204 passes,
    // 304 and 404 do not.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299);
}

void DocumentDownload::onReadyRead()
{
    if (!m_reply || !m_writeError.isEmpty() || !accepted())
        return;
    if (!m_file) {
        m_file = std::make_unique<QSaveFile>(m_targetPath);
        if (!m_file->open(QIODevice::WriteOnly)) {
            // Stored before the reply is aborted, as that can run onFinished() at once, which then
            // reports this text and not the cancelled transfer.
            m_writeError = m_file->errorString();
            m_file.reset();
            m_reply->abort();
            return;
        }
    }
    if (m_file->write(m_reply->readAll()) < 0) {
        m_writeError = m_file->errorString();
        m_file.reset();
        m_reply->abort();
    }
}

void DocumentDownload::onFinished()
{
    if (!m_reply || m_done)
        return;
    if (m_writeError.isEmpty() && m_reply->error() == QNetworkReply::NoError && accepted())
        onReadyRead(); // whatever is left, and the file of an empty body
    QString error = m_writeError;
    if (error.isEmpty() && m_reply->error() != QNetworkReply::NoError)
        error = m_reply->errorString();
    // Qt reports statuses from 400 up as reply errors, so this text serves the others outside 200
    // to 299, such as 304.
    if (error.isEmpty() && !accepted())
        error = QStringLiteral("the server answered %1")
                    .arg(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    if (error.isEmpty() && !(m_file && m_file->commit()))
        error = m_file ? m_file->errorString() : QStringLiteral("the file could not be written");
    finish(error);
}

void DocumentDownload::finish(const QString &error)
{
    m_done = true;
    m_file.reset();
    if (m_reply)
        m_reply->deleteLater();
    emit finished(error);
}

} // namespace lumora
