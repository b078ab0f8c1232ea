#pragma once

#include "hls_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

namespace lumora::player {

// Draws the frames of an HlsPlayer through mpv's render API, on the scene
// graph's own OpenGL context. Draws nothing on other scene graphs.
class VideoSurface : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::player::HlsPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
public:
    explicit VideoSurface(QQuickItem *parent = nullptr);
    ~VideoSurface() override;

    HlsPlayer *player() const { return m_player; }
    void setPlayer(HlsPlayer *player);

    Renderer *createRenderer() const override;

signals:
    void playerChanged();

private slots:
    // Queued from the render thread after a frame of the stream was drawn.
    void onFrameDrawn();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    QPointer<HlsPlayer> m_player;
};

} // namespace lumora::player
