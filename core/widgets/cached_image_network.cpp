// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/cached_image_network.h"

#include "core/network/tls_configuration.h"

#include <QDateTime>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QStandardPaths>

namespace lumora {

namespace {

// Image servers often send no freshness at all; such images are kept for a
// week instead of being fetched again on every start. Explicit headers
// (max-age, Expires, no-cache, no-store) are followed as they are.
class ImageDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    // Runs before a reply is stored. The metadata arrives const, so a copy is changed and passed
    // to the base class, which does the writing.
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        QNetworkCacheMetaData kept(metaData);
        // A date that is present stays, even one in the past. Without one, an image stored on
        // Monday at noon UTC expires the next Monday at noon.
        if (!kept.expirationDate().isValid())
            kept.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(CachedImageNetwork::defaultLifetimeSeconds));
        return QNetworkDiskCache::prepare(kept);
    }
};

} // namespace

QUrl CachedImageNetwork::markForDiskCache(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    QUrl marked = url;
    // Replaces a fragment the address already had, since isMarked compares the whole fragment with
    // the marker.
    marked.setFragment(marker);
    return marked;
}

bool CachedImageNetwork::isMarked(const QUrl &url)
{
    return url.fragment() == marker;
}

QString CachedImageNetwork::cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

void CachedImageNetwork::install(QQmlEngine &engine)
{
    static CachedImageNetworkFactory factory; // outlives every engine
    // The engine keeps the pointer without owning the factory, so a local object here would leave
    // it dangling.
    engine.setNetworkAccessManagerFactory(&factory);
}

CachingNetworkAccessManager::CachingNetworkAccessManager(QObject *parent) : QNetworkAccessManager(parent)
{
    auto *cache = new ImageDiskCache(this);
    cache->setCacheDirectory(CachedImageNetwork::cacheDirectory());
    cache->setMaximumCacheSize(CachedImageNetwork::maximumCacheSize);
    // The manager takes ownership of the cache. Each manager has its own cache object, but all of
    // them name the same directory and size limit.
    setCache(cache);
}

QNetworkReply *CachingNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &original,
                                                         QIODevice *outgoingData)
{
    QNetworkRequest request(original);
    // Other operations take the second branch even when the URL is marked.
    if (op == GetOperation && CachedImageNetwork::isMarked(request.url())) {
        QUrl url = request.url();
        // The marker has done its work and is removed, so the request and its cache entry use the
        // plain address.
        url.setFragment(QString());
        request.setUrl(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    } else {
        // Two settings are needed to bypass the cache: this one stops reading from it, the next
        // stops writing to it.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    // Applied after the branches, so cached and uncached requests get the same TLS settings.
    TlsConfiguration::apply(request);
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

QNetworkAccessManager *CachedImageNetworkFactory::create(QObject *parent)
{
    // A new manager for each call, because a QNetworkAccessManager may be used only from the
    // thread it belongs to.
    return new CachingNetworkAccessManager(parent);
}

} // namespace lumora
