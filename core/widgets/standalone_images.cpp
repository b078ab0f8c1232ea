// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/standalone_images.h"

#include "core/utils/logging.h"

#include <QDir>
#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QtConcurrent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QSGTexture>

namespace lumora {

namespace {

// Serves pictures from the application's resources to QML, each as a texture of its own. install()
// registers the provider with an engine; preload() may be called earlier to start a full-size
// decode on a worker thread. requestTexture() then takes that decode, or decodes the picture
// itself, and wraps the image in a factory that uploads it when the window asks. The two sides
// share only the table behind preloaded(), which is touched under its mutex.
const QString resourceRoot = QStringLiteral(":/Lumora/");

// Decoded already in the format the renderer uploads, so the render thread
// does not convert it for the first frame either.
QImage decode(const QString &path, const QSize &requestedSize, QString *error)
{
    QImageReader reader(path);
    if (requestedSize.isValid() && !requestedSize.isEmpty()) {
        const QSize full = reader.size();
        // Fits the picture inside the requested box: a 400x200 picture asked for at 100x100 is
        // decoded at 100x50. When the reader cannot tell the size beforehand, the requested size
        // is used as it is.
        reader.setScaledSize(full.isValid() ? full.scaled(requestedSize, Qt::KeepAspectRatio) : requestedSize);
    }
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

struct Preloaded {
    QMutex mutex;
    QHash<QString, QFuture<QImage>> images; // by resource path, taken once
};

Preloaded &preloaded()
{
    static Preloaded instance;
    return instance;
}

class StandaloneTextureFactory : public QQuickTextureFactory
{
public:
    explicit StandaloneTextureFactory(QImage image) : m_image(std::move(image)) {}

    // Without QQuickWindow::TextureCanUseAtlas.
    QSGTexture *createTexture(QQuickWindow *window) const override { return window->createTextureFromImage(m_image); }
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};

class StandaloneImageProvider : public QQuickImageProvider
{
public:
    StandaloneImageProvider() : QQuickImageProvider(QQuickImageProvider::Texture) {}

    QQuickTextureFactory *requestTexture(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        const QString path = StandaloneImages::resourcePath(id);
        if (path.isEmpty())
            return nullptr;
        QFuture<QImage> ready;
        // Preloaded pictures are decoded at full size, so a request for a particular size skips
        // them.
        if (!requestedSize.isValid() || requestedSize.isEmpty()) {
            QMutexLocker lock(&preloaded().mutex);
            // Taking removes the entry, so a later request decodes again; with no entry the future
            // stays invalid.
            ready = preloaded().images.take(path);
        }
        QString error;
        // result() waits if the worker is still decoding, which is why the lock has been released
        // by now.
        QImage image = ready.isValid() ? ready.result() : decode(path, requestedSize, &error);
        if (image.isNull()) {
            qCWarning(lcUi).noquote() << "Cannot read the picture" << path << ":" << error;
            return nullptr;
        }
        if (size)
            *size = image.size();
        return new StandaloneTextureFactory(std::move(image));
    }
};

} // namespace

QString StandaloneImages::resourcePath(const QString &id)
{
    // Cleaning resolves ".." before the prefix test: "../x" becomes ":/x" and is refused.
    const QString path = QDir::cleanPath(resourceRoot + id);
    return path.startsWith(resourceRoot) ? path : QString();
}

void StandaloneImages::preload(const QString &id)
{
    const QString path = resourcePath(id);
    if (path.isEmpty())
        return;
    QMutexLocker lock(&preloaded().mutex);
    if (!preloaded().images.contains(path))
        preloaded().images.insert(path, QtConcurrent::run([path] { return decode(path, QSize(), nullptr); }));
}

void StandaloneImages::install(QQmlEngine &engine)
{
    // The engine takes ownership of the provider; a second install() on the same engine changes
    // nothing.
    if (!engine.imageProvider(providerId))
        engine.addImageProvider(providerId, new StandaloneImageProvider);
}

} // namespace lumora
