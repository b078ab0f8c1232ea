// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace lumora {

// Fetches one image for CustomImage and reports how far it has come:
// progress = bytes received / expected total, where an unknown total counts
// as 1 (so the ring shows full until the picture appears). The bytes go to
// the view through the "lumora-image" image provider (decoded off the UI
// thread); nothing is written to the disk cache, so every display fetches.
class NetworkImageLoader : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qint64 bytesReceived READ bytesReceived NOTIFY progressChanged)
    Q_PROPERTY(qint64 bytesTotal READ bytesTotal NOTIFY progressChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY statusChanged)
public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    static inline const QString providerId = QStringLiteral("lumora-image");

    explicit NetworkImageLoader(QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Status status() const { return m_status; }
    qint64 bytesReceived() const { return m_received; }
    qint64 bytesTotal() const { return m_total; }
    // Not clamped: an unknown total gives bytes / 1; views clamp to 1.
    qreal progress() const;
    // image://lumora-image/<key> once Ready; empty otherwise.
    QUrl imageSource() const;

    // The decoded picture as CustomImage draws it: cropped, centred, to the
    // shape of `box` (an empty box keeps the shape), then finished: cut to a
    // circle (ellipse), or darkened towards the bottom for text over it.
    // Opaque pictures come back without an alpha channel.
    enum class Finish { None, Round, Scrim };
    static QImage fitToBox(QImage image, QSize box, Finish finish = Finish::None);

    // Tests and headless use: the manager to fetch with (the QML engine's
    // by default).
    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_manager = manager; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void urlChanged();
    void statusChanged();
    void progressChanged();

private:
    void start();
    void abort();
    void finish();
    void setStatus(Status status);
    QNetworkAccessManager *manager();

    QString m_url;
    QString m_key;
    QByteArray m_data;
    Status m_status = Null;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_complete = false;
    QPointer<QNetworkReply> m_reply;
    QPointer<QNetworkAccessManager> m_manager;
    QNetworkAccessManager *m_ownManager = nullptr;
    int m_generation = 0;
};

} // namespace lumora
