#include "core/widgets/standalone_images.h"

#include <QDir>
#include <QImageReader>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QSGTexture>

namespace lumora {

namespace {

const QString resourceRoot = QStringLiteral(":/Lumora/");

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
        QImageReader reader(path);
        if (requestedSize.isValid() && !requestedSize.isEmpty()) {
            const QSize full = reader.size();
            reader.setScaledSize(full.isValid() ? full.scaled(requestedSize, Qt::KeepAspectRatio) : requestedSize);
        }
        QImage image = reader.read();
        if (image.isNull()) {
            qWarning().noquote() << "Cannot read the picture" << path << ":" << reader.errorString();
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
    const QString path = QDir::cleanPath(resourceRoot + id);
    return path.startsWith(resourceRoot) ? path : QString();
}

void StandaloneImages::install(QQmlEngine &engine)
{
    if (!engine.imageProvider(providerId))
        engine.addImageProvider(providerId, new StandaloneImageProvider);
}

} // namespace lumora
