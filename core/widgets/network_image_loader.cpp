// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/network_image_loader.h"

#include "core/network/tls_configuration.h"
#include "core/utils/logging.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtDebug>

namespace lumora {

namespace {

// The fetched bytes by key, read by the provider on the image thread.
struct ImageBytes {
    // Guards both fields below: loaders write on their own thread while the provider reads on the
    // image thread.
    QMutex mutex;
    QHash<QString, QByteArray> bytes;
    // Keys only count up and are not handed out again, so a late request for a destroyed loader
    // finds no entry rather than another loader's picture.
    quint64 nextKey = 1;
};

ImageBytes &store()
{
    static ImageBytes instance;
    return instance;
}

class BytesImageProvider : public QQuickImageProvider
{
public:
    BytesImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        // id is "<key>/<generation>[/round|/scrim]"; the generation only defeats caching.
        const QString key = id.section(QLatin1Char('/'), 0, 0);
        // For "7/3/round" the key is "7" and the finish "round"; for "7/3" this section is empty
        // and the picture gets no finish.
        const QString finishName = id.section(QLatin1Char('/'), 2, 2);
        const auto finish = finishName == QLatin1String("round")   ? NetworkImageLoader::Finish::Round
                            : finishName == QLatin1String("scrim") ? NetworkImageLoader::Finish::Scrim
                                                                   : NetworkImageLoader::Finish::None;
        QByteArray data;
        {
            // Held only while the byte array is taken. The local copy shares its data and stays
            // valid if the loader drops its entry meanwhile, so the slow decoding below runs
            // without the lock.
            QMutexLocker lock(&store().mutex);
            data = store().bytes.value(key);
        }
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QSize natural = reader.size();
        // Decode no larger than needed to cover the box.
        if (natural.isValid() && requestedSize.width() > 0 && requestedSize.height() > 0) {
            // A 4000x2000 picture for a 200x200 box is decoded at 400x200: the smallest size that
            // still covers the box, which fitToBox then crops.
            const QSize cover = natural.scaled(requestedSize, Qt::KeepAspectRatioByExpanding);
            // Bitmaps are only ever scaled down here; an SVG is also scaled up, because it is
            // drawn from shapes and stays sharp.
            if (cover.width() < natural.width() || reader.format() == "svg")
                reader.setScaledSize(cover);
        }
        QImage image = NetworkImageLoader::fitToBox(reader.read(), requestedSize, finish);
        if (image.isNull())
            qCInfo(lcUi).noquote() << "Image could not be decoded:" << reader.errorString();
        if (size)
            *size = image.size();
        return image;
    }
};

// A picture without a single see-through pixel is drawn without blending
// (and hides what is behind it for free).
QImage opaqueIfPossible(QImage image)
{
    if (!image.hasAlphaChannel())
        return image;
    // One known 32-bit layout lets the loop read each line as QRgb, whatever format the decoder
    // delivered.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    return argb.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Crops without scaling: the box gives the proportions, the image the resolution. A null image
// passes through, so a failed decode needs no check before the call.
QImage NetworkImageLoader::fitToBox(QImage image, QSize box, Finish finish)
{
    if (image.isNull())
        return image;
    if (box.width() <= 0 || box.height() <= 0)
        box = image.size();
    // Keep only what the view shows when it crops to the box, centred: the
    // rest would be held twice (image and texture) and never drawn.
    const QSize part = box.scaled(image.size(), Qt::KeepAspectRatio);
    // For a 400x300 image and a 100x100 box, the part is 300x300, taken from x = 50, y = 0.
    if (part != image.size())
        image = image.copy(QRect(QPoint((image.width() - part.width()) / 2, (image.height() - part.height()) / 2), part));
    if (finish == Finish::Scrim) {
        // Darkens towards the bottom for the white text drawn over it.
        // Baked in, so the card draws one opaque picture instead of two
        // blended layers on every frame.
        QPainter painter(&image);
        QLinearGradient scrim(0, 0, 0, image.height());
        scrim.setColorAt(0.0, QColor(0, 0, 0, 0x00));
        // Alpha runs from 0 at the top through about 10% at half height to about 70% at the
        // bottom, so the upper half stays almost unchanged.
        scrim.setColorAt(0.5, QColor(0, 0, 0, 0x1A));
        scrim.setColorAt(1.0, QColor(0, 0, 0, 0xB3));
        painter.fillRect(image.rect(), scrim);
    }
    if (finish != Finish::Round)
        return opaqueIfPossible(std::move(image));
    // Masked here, once, rather than by a layer and a shader every frame.
    QImage circle(image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this the corners outside the ellipse would
    // show garbage.
    circle.fill(Qt::transparent);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The brush starts at the origin and both images are the same size, so every pixel lands where
    // it was and only the edge is cut.
    painter.setBrush(QBrush(image));
    painter.drawEllipse(circle.rect());
    return circle;
}

NetworkImageLoader::NetworkImageLoader(QObject *parent) : QObject(parent)
{
    QMutexLocker lock(&store().mutex);
    m_key = QString::number(store().nextKey++);
}

NetworkImageLoader::~NetworkImageLoader()
{
    // Comes first so that no reply can report to a loader that is going away.
    abort();
    QMutexLocker lock(&store().mutex);
    store().bytes.remove(m_key);
}

void NetworkImageLoader::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    // Until the component is complete the address is only stored; componentComplete starts the
    // load once.
    if (m_complete)
        start();
}

void NetworkImageLoader::componentComplete()
{
    m_complete = true;
    if (QQmlEngine *engine = qmlEngine(this)) {
        // The first loader in an engine registers the provider, which the engine then owns; later
        // loaders share it.
        if (!engine->imageProvider(providerId))
            engine->addImageProvider(providerId, new BytesImageProvider);
    }
    start();
}

qreal NetworkImageLoader::progress() const
{
    if (m_status == Ready)
        return 1;
    return qreal(m_received) / qreal(m_total > 0 ? m_total : 1);
}

QUrl NetworkImageLoader::imageSource() const
{
    if (m_status != Ready)
        return {};
    return QUrl(QStringLiteral("image://%1/%2/%3").arg(providerId, m_key).arg(m_generation));
}

QNetworkAccessManager *NetworkImageLoader::manager()
{
    // A manager that has been set wins, then the engine's; one of its own is made only when there
    // is neither, and kept for later loads.
    if (m_manager)
        return m_manager;
    if (QQmlEngine *engine = qmlEngine(this))
        return engine->networkAccessManager();
    if (!m_ownManager)
        m_ownManager = new QNetworkAccessManager(this);
    return m_ownManager;
}

void NetworkImageLoader::start()
{
    // The old reply must be let go before the buffers are cleared, or its late data would end up
    // in the new picture.
    abort();
    {
        QMutexLocker lock(&store().mutex);
        store().bytes.remove(m_key);
    }
    m_data.clear();
    m_received = 0;
    m_total = -1;
    emit progressChanged();
    const QUrl url(m_url.trimmed());
    if (url.isEmpty()) {
        setStatus(Null);
        return;
    }
    // Addresses come from the server: network images only, never local files.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCInfo(lcUi).noquote() << "Image address is not http(s); not loaded";
        setStatus(Error);
        return;
    }
    QNetworkRequest request(url);
    // Each load goes to the network and leaves no copy in a cache the manager may have.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(60000);
    TlsConfiguration::apply(request);
    QNetworkReply *reply = manager()->get(request);
    m_reply = reply;
    // Counted on arrival: QNetworkReply holds back downloadProgress for
    // data that comes within 100 ms of the request.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply)
            return;
        // This empties the reply's buffer, so finish() has only the remainder to append.
        m_data += reply->readAll();
        m_received = m_data.size();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        m_total = length.isValid() ? length.toLongLong() : -1;
        emit progressChanged();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply == m_reply)
            finish();
    });
    setStatus(Loading);
}

void NetworkImageLoader::finish()
{
    QNetworkReply *reply = m_reply;
    // Cleared before any signal goes out: a handler of statusChanged may set a new url, and the
    // abort() in start() must then not touch this finished reply.
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        qCInfo(lcUi).noquote() << "Image not loaded:" << reply->url().toDisplayString(QUrl::RemoveQuery)
                          << "-" << reply->errorString();
        setStatus(Error);
        return;
    }
    m_data += reply->readAll();
    {
        QMutexLocker lock(&store().mutex);
        // The bytes must be in place before the status turns Ready, since imageSource() becomes
        // usable then and a view may request the picture at once.
        store().bytes.insert(m_key, m_data);
    }
    m_data.clear();
    ++m_generation;
    setStatus(Ready);
    emit progressChanged();
}

void NetworkImageLoader::abort()
{
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        // QNetworkReply::abort() emits finished, so the handlers are cut off first; the
        // deleteLater() in the finished handler is then skipped, hence the one here.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void NetworkImageLoader::setStatus(Status status)
{
    // Ready is announced even when repeated, because the generation in imageSource() has moved on.
    if (status == m_status && status != Ready)
        return;
    m_status = status;
    emit statusChanged();
}

} // namespace lumora
