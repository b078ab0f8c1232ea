// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hls_player.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lumora::player {

class MpvCore;

// Draws the frames of an HlsPlayer through mpv's render API, on the scene
// graph's own OpenGL context. Draws nothing on other scene graphs.
//
// mpv draws each frame into a texture no larger than the picture itself
// (nor than the item), which the scene graph scales to the item as one
// opaque quad: upscaling is the same bilinear filtering mpv does by default,
// and a small lesson in a large window costs its own size, not the window's.
class VideoSurface : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::player::HlsPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
public:
    explicit VideoSurface(QQuickItem *parent = nullptr);
    ~VideoSurface() override;

    HlsPlayer *player() const { return m_player; }
    void setPlayer(HlsPlayer *player);

signals:
    void playerChanged();

private slots:
    // Queued from the render thread after a frame of the stream was drawn.
    void onFrameDrawn();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    QPointer<HlsPlayer> m_player;
    // The handle whose frames this surface draws: kept here as well, since
    // the player may be destroyed first, and its frame callbacks must stop
    // reaching this surface when it goes.
    std::shared_ptr<MpvCore> m_core;
};

} // namespace lumora::player
