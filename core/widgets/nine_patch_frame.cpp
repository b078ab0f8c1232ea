// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/nine_patch_frame.h"

#include "core/utils/logging.h"

#include <QCache>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <memory>

namespace lumora {

namespace {

// Holds the picture's texture for the patches under it.
class FrameNode : public QSGNode
{
public:
    // Frees the texture once for all the patches under this node; they are created as non-owners,
    // so deleting or rebuilding them leaves it alone.
    ~FrameNode() override { delete texture; }
    QSGTexture *texture = nullptr;
};

// Pictures by address: every card of a grid shares its shadow's.
QCache<QString, QImage> &pictures()
{
    // Each insert has the default cost of 1, so 64 is a number of pictures, not bytes; the least
    // recently used go first.
    static QCache<QString, QImage> cache(64);
    return cache;
}

} // namespace

NinePatchFrame::NinePatchFrame(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void NinePatchFrame::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Until the item is complete the address is only stored; componentComplete() then does the
    // first load.
    if (isComponentComplete())
        load();
    emit sourceChanged();
}

void NinePatchFrame::setBorder(int border)
{
    // Clamped before the comparison, so setting -3 on a border of 0 changes nothing and emits no
    // signal.
    border = qMax(0, border);
    if (m_border == border)
        return;
    m_border = border;
    m_geometryChanged = true;
    update();
    emit borderChanged();
}

void NinePatchFrame::setMiddle(bool middle)
{
    if (m_middle == middle)
        return;
    m_middle = middle;
    m_geometryChanged = true;
    update();
    emit middleChanged();
}

void NinePatchFrame::componentComplete()
{
    QQuickItem::componentComplete();
    load();
}

void NinePatchFrame::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Patch rectangles are in the item's own coordinates, so a mere move needs no rebuild.
    if (newGeometry.size() != oldGeometry.size()) {
        m_geometryChanged = true;
        update();
    }
}

// Tries the shared cache, then the engine's image provider, then a local file or resource. A
// failed load is not cached, so the next one tries again, and it leaves a null picture that makes
// updatePaintNode() drop the node.
void NinePatchFrame::load()
{
    const QString key = m_source.toString();
    QImage image;
    if (const QImage *held = pictures().object(key)) {
        image = *held;
    } else if (m_source.scheme() == QLatin1String("image")) {
        QQmlEngine *engine = qmlEngine(this);
        auto *provider = engine ? dynamic_cast<QQuickImageProvider *>(engine->imageProvider(m_source.host()))
                                : nullptr;
        if (provider && provider->imageType() == QQmlImageProviderBase::Image) {
            QSize size;
            // The URL's host names the provider and its path, less the leading slash, is the id.
            image = provider->requestImage(m_source.path(QUrl::FullyDecoded).mid(1), &size, QSize());
        }
    } else if (!m_source.isEmpty()) {
        image = QImage(QQmlFile::urlToLocalFileOrQrc(m_source));
    }
    if (!image.isNull())
        pictures().insert(key, new QImage(image));
    else if (!m_source.isEmpty())
        qCWarning(lcUi).noquote() << "NinePatchFrame: no picture at" << key;
    m_image = image;
    m_imageChanged = true;
    update();
}

QList<NinePatchFrame::Patch> NinePatchFrame::patches(QSizeF size, QSize picture, int border, bool middle)
{
    if (size.isEmpty() || picture.isEmpty())
        return {};
    // The source needs at least one pixel between its borders: with a border of 10, a 20 pixel
    // picture is stretched whole and one of 21 is cut.
    if (border <= 0 || picture.width() <= 2 * border || picture.height() <= 2 * border)
        return {{QRectF(QPointF(), size), QRectF(QPointF(), QSizeF(picture))}};
    // A box narrower than both borders shares it between them, as
    // BorderImage does.
    const qreal bx = qMin<qreal>(border, size.width() / 2);
    const qreal by = qMin<qreal>(border, size.height() / 2);
    const qreal b = border;
    const qreal pw = picture.width(), ph = picture.height();
    const qreal w = size.width(), h = size.height();
    // Columns and rows: start border, stretched middle, end border.
    const qreal tx[3] = {0, bx, w - bx}, tw[3] = {bx, w - 2 * bx, bx};
    // With a border of 10, a 21 pixel high picture on an item 100 high gives target rows at 0, 10
    // and 90, of heights 10, 80 and 10, from source rows of 10, 1 and 10.
    const qreal ty[3] = {0, by, h - by}, th[3] = {by, h - 2 * by, by};
    const qreal sx[3] = {0, b, pw - b}, sw[3] = {b, pw - 2 * b, b};
    const qreal sy[3] = {0, b, ph - b}, sh[3] = {b, ph - 2 * b, b};
    QList<Patch> out;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !middle)
                continue;
            const QRectF target(tx[column], ty[row], tw[column], th[row]);
            // An item 12 high with that border has by = 6 and a middle row of height 0, which is
            // dropped here.
            if (target.width() > 0 && target.height() > 0)
                out.append({target, QRectF(sx[column], sy[row], sw[column], sh[row])});
        }
    }
    return out;
}

// Runs on the scene graph's side while the GUI thread is blocked, so the members can be read and
// the change flags cleared.
QSGNode *NinePatchFrame::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QList<Patch> parts = patches(size(), m_image.size(), m_border, m_middle);
    if (parts.isEmpty()) {
        // The texture goes with the node, so a later node starts without one and rebuilds
        // everything.
        delete old;
        return nullptr;
    }
    auto *node = static_cast<FrameNode *>(old);
    if (!node)
        node = new FrameNode;
    if (m_imageChanged || !node->texture) {
        delete node->texture;
        node->texture = window()->createTextureFromImage(m_image, QQuickWindow::TextureCanUseAtlas);
        m_imageChanged = false;
        // The existing patches still point to the deleted texture, so they must be replaced in
        // this same pass.
        m_geometryChanged = true;
    }
    if (m_geometryChanged) {
        while (QSGNode *child = node->firstChild()) {
            node->removeChildNode(child);
            delete child;
        }
        for (const Patch &part : parts) {
            QSGImageNode *patch = window()->createImageNode();
            patch->setTexture(node->texture);
            patch->setOwnsTexture(false);
            patch->setFiltering(QSGTexture::Linear);
            patch->setRect(part.target);
            patch->setSourceRect(part.source);
            node->appendChildNode(patch);
        }
        m_geometryChanged = false;
    }
    return node;
}

} // namespace lumora
