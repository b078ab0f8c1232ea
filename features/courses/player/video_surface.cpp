// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "video_surface.h"

#include "hls_player.h"
#include "mpv_core.h"
#include "player_logic.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace lumora::player {

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

void onRenderUpdate(void *core)
{
    static_cast<MpvCore *>(core)->frameReady();
}

// Lives on the render thread. Holds the handle until its render context is
// freed, which must happen before the handle is destroyed; the scene graph
// deletes its nodes with the OpenGL context current.
class VideoNode final : public QSGSimpleTextureNode
{
public:
    VideoNode(QQuickWindow *window, std::shared_ptr<MpvCore> core)
        : m_window(window)
        , m_core(std::move(core))
    {
        setFlag(UsePreprocess);
        setOwnsTexture(true);
        setFiltering(QSGTexture::Linear);
        mpv_opengl_init_params gl{&procAddress, nullptr};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_create(&m_context, m_core->handle(), params) < 0) {
            m_context = nullptr;
            return;
        }
        mpv_render_context_set_update_callback(m_context, &onRenderUpdate, m_core.get());
        m_core->renderReady();
    }

    ~VideoNode() override
    {
        if (m_context)
            mpv_render_context_free(m_context);
    }

    const std::shared_ptr<MpvCore> &core() const { return m_core; }

    // During the sync: the texture follows the wanted size, and the next
    // frame draws mpv's picture.
    void prepare(const QSize &size)
    {
        if (!m_context || size.isEmpty())
            return;
        if (!m_fbo || m_fbo->size() != size) {
            auto fbo = std::make_unique<QOpenGLFramebufferObject>(size);
            // No alpha: the scene graph draws the picture unblended, and
            // whatever lies beneath it is not filled at all. Replacing the
            // wrapper deletes the old one, then its framebuffer goes.
            setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(fbo->texture(), m_window, size, {}));
            m_fbo = std::move(fbo);
        }
        m_pending = true;
    }

    void preprocess() override
    {
        if (!m_pending || !m_fbo)
            return;
        m_pending = false;
        m_window->beginExternalCommands();
        const bool hasFrame = mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME;
        mpv_opengl_fbo fbo{int(m_fbo->handle()), m_fbo->width(), m_fbo->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(m_context, params);
        m_window->endExternalCommands();
        markDirty(DirtyMaterial);
        if (hasFrame && !m_reportedFrame) {
            m_reportedFrame = true;
            m_core->frameDrawn();
        }
    }

private:
    QQuickWindow *m_window;
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    bool m_pending = false;
    bool m_reportedFrame = false;
};

} // namespace

VideoSurface::VideoSurface(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

VideoSurface::~VideoSurface()
{
    if (m_core)
        m_core->setFrameTarget(nullptr);
}

void VideoSurface::setPlayer(HlsPlayer *player)
{
    if (player == m_player)
        return;
    if (m_core)
        m_core->setFrameTarget(nullptr);
    m_core.reset();
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    // The handle is made when the stream opens; draw from then on.
    if (m_player) {
        connect(m_player, &HlsPlayer::opened, this, &QQuickItem::update);
        connect(m_player, &HlsPlayer::videoSizeChanged, this, &QQuickItem::update);
    }
    emit playerChanged();
    update();
}

QSGNode *VideoSurface::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<VideoNode *>(old);
    // The render API needs the OpenGL scene graph and a running handle.
    if (!window() || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL
        || !m_player || m_player->headless() || !m_player->core() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (m_core != m_player->core()) {
        if (m_core)
            m_core->setFrameTarget(nullptr);
        m_core = m_player->core();
        m_core->setFrameTarget(this);
    }
    if (node && node->core() != m_core) {
        delete node;
        node = nullptr;
    }
    if (!node)
        node = new VideoNode(window(), m_core);
    const qreal ratio = window()->effectiveDevicePixelRatio();
    node->prepare(videoTextureSize(size() * ratio, m_player->videoSize()));
    node->setRect(boundingRect());
    return node;
}

void VideoSurface::onFrameDrawn()
{
    if (m_player)
        m_player->markFrameShown();
}

} // namespace lumora::player
