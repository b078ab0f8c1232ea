// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace lumora {

// One document fetched with a plain GET (none of the REST client's headers)
// into a file. The body goes to a temporary file beside the target, which
// replaces the target only once the whole body has arrived: a failed
// transfer leaves no partial file and keeps an earlier copy. An error status
// fails before anything is written.
class DocumentDownload : public QObject
{
    Q_OBJECT
public:
    DocumentDownload(const QUrl &address, const QString &targetPath, int timeoutMs, QObject *parent = nullptr);
    ~DocumentDownload() override;

    void start();
    // Stops without reporting; the target stays as it was.
    void abort();

    // The file name a title gives: spaces and path separators become "_",
    // then ".pdf". Empty with `error` set when the title gives no usable name
    // (empty, ".", "..", or longer than a file name may be).
    static QString fileNameFor(const QString &title, QString *error);

signals:
    // Exactly once, unless aborted. `error` is empty on success.
    void finished(const QString &error);

private:
    void onReadyRead();
    void onFinished();
    bool accepted() const;
    void finish(const QString &error);

    QUrl m_address;
    QString m_targetPath;
    int m_timeoutMs;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QString m_writeError;
    bool m_done = false;
};

} // namespace lumora
