// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A nine-patch picture drawn as BorderImage draws it (corners as they are,
// edges stretched), by default without its middle patch.
//
// A card's shadow has its middle under the opaque card. Drawn anyway, it is
// blended over the card's whole box on every frame, which under a software
// renderer is most of what the shadow costs.
class NinePatchFrame : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // A picture the engine can give: "image://provider/id", "qrc:" or a file.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // Pixels at each side of the picture that are not stretched; 0 draws the
    // whole picture stretched over the item.
    Q_PROPERTY(int border READ border WRITE setBorder NOTIFY borderChanged)
    // Draws the middle patch as well (when something else does not cover it).
    Q_PROPERTY(bool middle READ middle WRITE setMiddle NOTIFY middleChanged)
public:
    explicit NinePatchFrame(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    int border() const { return m_border; }
    void setBorder(int border);
    bool middle() const { return m_middle; }
    void setMiddle(bool middle);

    // What is drawn on an item of `size` from a picture of `picture` pixels:
    // target rectangles in the item, source rectangles in the picture; the
    // middle one only when asked for.
    struct Patch {
        QRectF target;
        QRectF source;
    };
    static QList<Patch> patches(QSizeF size, QSize picture, int border, bool middle = false);

signals:
    void sourceChanged();
    void borderChanged();
    void middleChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    void load();

    QUrl m_source;
    int m_border = 0;
    bool m_middle = false;
    QImage m_image;
    bool m_imageChanged = false;
    bool m_geometryChanged = false;
};

} // namespace lumora
