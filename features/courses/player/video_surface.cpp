#include "video_surface.h"

#include "hls_player.h"
#include "mpv_core.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickWindow>
#include <QSGRendererInterface>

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

// Lives on the render thread; holds the handle until its render context is
// freed, which must happen before the handle is destroyed.
class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvRenderer(std::shared_ptr<MpvCore> core)
        : m_core(std::move(core))
    {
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

    ~MpvRenderer() override
    {
        if (m_context)
            mpv_render_context_free(m_context);
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        if (!m_context)
            return;
        const bool hasFrame = mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(m_context, params);
        if (hasFrame && !m_reportedFrame) {
            m_reportedFrame = true;
            m_core->frameDrawn();
        }
    }

private:
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
    bool m_reportedFrame = false;
};

} // namespace

VideoSurface::VideoSurface(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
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
    if (m_player)
        connect(m_player, &HlsPlayer::opened, this, &QQuickItem::update);
    emit playerChanged();
    update();
}

QQuickFramebufferObject::Renderer *VideoSurface::createRenderer() const
{
    return new MpvRenderer(m_player->core());
}

QSGNode *VideoSurface::updatePaintNode(QSGNode *node, UpdatePaintNodeData *data)
{
    // The render API needs the OpenGL scene graph and a running handle.
    if (!window() || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL
        || !m_player || m_player->headless() || !m_player->core()) {
        delete node;
        return nullptr;
    }
    if (m_core != m_player->core()) {
        if (m_core)
            m_core->setFrameTarget(nullptr);
        m_core = m_player->core();
        m_core->setFrameTarget(this);
    }
    return QQuickFramebufferObject::updatePaintNode(node, data);
}

void VideoSurface::onFrameDrawn()
{
    if (m_player)
        m_player->markFrameShown();
}

} // namespace lumora::player
