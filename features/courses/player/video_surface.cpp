// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "video_surface.h"

#include "hls_player.h"
#include "mpv_core.h"
#include "player_logic.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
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

// The texture mpv draws a frame into, with its framebuffer. Made and
// deleted with the scene graph's context current.
class PictureBuffer
{
public:
    explicit PictureBuffer(const QSize &size)
        : m_size(size)
    {
        QOpenGLContext *context = QOpenGLContext::currentContext();
        QOpenGLFunctions *gl = context->functions();
        GLint framebuffer = 0, texture = 0;
        gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        gl->glGenTextures(1, &m_texture);
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        while (gl->glGetError() != GL_NO_ERROR) {
        }
        // Kept in the window's own byte order, BGRA: on a window without
        // depth or stencil buffer (prepareWindowSurfaces), Mesa's software
        // renderer then scales it into the window on its fast path for plain
        // textured rectangles, at about half the cost of its general path.
        // OpenGL ES has BGRA only as an extension.
        constexpr GLenum bgra = 0x80E1;
        bool stored = false;
        if (!context->isOpenGLES()) {
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, bgra, GL_UNSIGNED_BYTE, nullptr);
            stored = gl->glGetError() == GL_NO_ERROR;
        }
        if (!stored)
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             nullptr);
        gl->glGenFramebuffers(1, &m_framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        m_complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        gl->glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    }

    ~PictureBuffer()
    {
        if (QOpenGLContext *context = QOpenGLContext::currentContext()) {
            context->functions()->glDeleteFramebuffers(1, &m_framebuffer);
            context->functions()->glDeleteTextures(1, &m_texture);
        }
    }

    PictureBuffer(const PictureBuffer &) = delete;
    PictureBuffer &operator=(const PictureBuffer &) = delete;

    bool isComplete() const { return m_complete; }
    QSize size() const { return m_size; }
    GLuint texture() const { return m_texture; }
    GLuint framebuffer() const { return m_framebuffer; }

private:
    QSize m_size;
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
    bool m_complete = false;
};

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

    // During the sync: the next frame draws mpv's picture at this size.
    void prepare(const QSize &size)
    {
        if (!m_context || size.isEmpty())
            return;
        m_wantedSize = size;
        m_pending = true;
    }

    void preprocess() override
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_window->beginExternalCommands();
        if (!m_buffer || m_buffer->size() != m_wantedSize) {
            auto buffer = std::make_unique<PictureBuffer>(m_wantedSize);
            // No alpha: the scene graph draws the picture unblended, and
            // whatever lies beneath it is not filled at all. Replacing the
            // wrapper deletes the old one, then its buffer goes.
            setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(buffer->texture(), m_window, m_wantedSize, {}));
            m_buffer = std::move(buffer);
        }
        if (!m_buffer->isComplete()) {
            m_window->endExternalCommands();
            return;
        }
        const bool hasFrame = mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME;
        mpv_opengl_fbo fbo{int(m_buffer->framebuffer()), m_buffer->size().width(), m_buffer->size().height(), 0};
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
    std::unique_ptr<PictureBuffer> m_buffer;
    QSize m_wantedSize;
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
