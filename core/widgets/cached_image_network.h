// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QUrl>

class QQmlEngine;

namespace lumora {

// The disk cache of CustomCachedImage.
//
// The QML engine creates its network managers (one per thread: the image
// reader has its own) through CachedImageNetworkFactory. Each has a
// QNetworkDiskCache in <XDG cache>/images, but only requests whose URL
// carries the fragment "#lumora-disk-cache" use it; every other request
// (CustomImage, plain Image, XHR) bypasses it. A fragment is never sent to
// the server, keeps the URL an ordinary http(s) one, and lets QML's own
// Image element do the loading, so nothing else in the program changes.
class CachedImageNetwork
{
public:
    static inline const QString marker = QStringLiteral("lumora-disk-cache");
    static constexpr qint64 maximumCacheSize = 100 * 1024 * 1024;
    // How long an image without freshness headers stays usable.
    static constexpr int defaultLifetimeSeconds = 7 * 24 * 3600;

    // http(s) URLs get the marker; anything else (local files included)
    // gives an empty URL: these are network images only.
    static QUrl markForDiskCache(const QUrl &url);
    static bool isMarked(const QUrl &url);
    static QString cacheDirectory();

    // Sets the factory on `engine`; call before the engine loads anything.
    static void install(QQmlEngine &engine);
};

class CachingNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit CachingNetworkAccessManager(QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

class CachedImageNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // Called from the engine's threads.
    QNetworkAccessManager *create(QObject *parent) override;
};

} // namespace lumora
