#include "hls_player.h"

#include "core/app_config.h"
#include "core/platform/keep_awake.h"
#include "core/utils/logging.h"
#include "mpv_core.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtDebug>

#include <mpv/client.h>

namespace lumora::player {

namespace {

enum Observed : uint64_t { TimePos = 1, Duration, Pause, Volume, Mute, Speed, Width, Height };

// Frames are drawn through mpv's render API only on an OpenGL scene graph
// of a real display; offscreen tests get the software one.
bool sceneGraphDrawsVideo()
{
    const QString backend = QQuickWindow::sceneGraphBackend().isEmpty() ? qEnvironmentVariable("QT_QUICK_BACKEND")
                                                                        : QQuickWindow::sceneGraphBackend();
    const QString platform = QGuiApplication::platformName();
    return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL && backend != QLatin1String("software")
        && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QCoro::Task<> askKeepAwake(KeepAwake *keepAwake)
{
    QString reason;
    if (!co_await keepAwake->enable(&reason))
        qCInfo(lcPlayer).noquote() << "Cannot keep the display awake in full screen:" << reason;
}

} // namespace

HlsPlayer::HlsPlayer(QObject *parent)
    : QObject(parent)
    , m_referer(AppConfig::current().siteUrl)
    , m_headless(!sceneGraphDrawsVideo())
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kControlsHideMs);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        // The controls stay while the progress bar is held.
        if (!m_seeking)
            setControlsVisible(false);
    });
    m_hideTimer.start();
}

HlsPlayer::~HlsPlayer()
{
    if (!m_core)
        return;
    m_core->setEventTarget(nullptr);
    // Silence at once; the handle itself goes on a worker thread when the
    // renderer has let go of it.
    int yes = 1;
    mpv_set_property_async(m_core->handle(), 0, "mute", MPV_FORMAT_FLAG, &yes);
    const char *stop[] = {"stop", nullptr};
    mpv_command_async(m_core->handle(), 0, stop);
}

void HlsPlayer::setAddress(const QString &address)
{
    if (m_started || address == m_address)
        return;
    m_address = address;
    emit addressChanged();
}

void HlsPlayer::setReferer(const QString &referer)
{
    if (m_started || referer == m_referer)
        return;
    m_referer = referer;
    emit refererChanged();
}

void HlsPlayer::setHeadless(bool headless)
{
    if (m_started || headless == m_headless)
        return;
    m_headless = headless;
    emit headlessChanged();
}

QVariantList HlsPlayer::speeds() const
{
    QVariantList list;
    for (double s : kSpeeds)
        list << s;
    return list;
}

void HlsPlayer::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!isStreamAddress(m_address)) {
        fail(QStringLiteral("not a web address"));
        return;
    }
    MpvCore::whenIdle(this, [this] { open(); });
}

void HlsPlayer::open()
{
    m_core = MpvCore::create();
    if (!m_core) {
        fail(QStringLiteral("mpv_create failed"));
        return;
    }
    mpv_handle *h = m_core->handle();
    m_core->setEventTarget(this);
    const QByteArray referer = m_referer.toUtf8();
    // `referrer` alone: adding http-header-fields too sends the header twice.
    const std::pair<const char *, const char *> options[] = {
        {"vo", m_headless ? "null" : "libmpv"},
        {"ao", m_headless ? "null" : "auto"},
        {"hwdec", "no"},
        {"ytdl", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"loop-file", "inf"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"osc", "no"},
        {"load-scripts", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"referrer", referer.constData()},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(h, name, value);
    mpv_request_log_messages(h, "warn");
    mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Volume, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Mute, "mute", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Speed, "speed", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Width, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(h, Height, "dheight", MPV_FORMAT_INT64);
    if (const int rc = mpv_initialize(h); rc < 0) {
        fail(QString::fromUtf8(mpv_error_string(rc)));
        return;
    }
    emit opened();
    // Drawn frames need the surface's render context first.
    if (m_headless)
        loadStream();
}

void HlsPlayer::onRenderReady()
{
    loadStream();
}

void HlsPlayer::loadStream()
{
    if (m_loaded || !m_core)
        return;
    m_loaded = true;
    const QByteArray url = m_address.toUtf8();
    command({"loadfile", url.constData()});
}

void HlsPlayer::onEvents()
{
    if (!m_core)
        return;
    mpv_handle *h = m_core->handle();
    for (;;) {
        mpv_event *event = mpv_wait_event(h, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            if (m_status == Opening) {
                m_status = Playing;
                emit statusChanged();
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR)
                fail(QString::fromUtf8(mpv_error_string(end->error)));
            break;
        }
        case MPV_EVENT_LOG_MESSAGE: {
            const auto *message = static_cast<mpv_event_log_message *>(event->data);
            // The status of a refused request may only arrive after the end.
            if (const auto status = httpStatusIn(QString::fromUtf8(message->text)); status && !m_httpStatus) {
                m_httpStatus = status;
                if (m_status == Failed)
                    fail(m_playerError);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            const bool known = property->format != MPV_FORMAT_NONE && property->data;
            const double number = known && property->format == MPV_FORMAT_DOUBLE
                ? *static_cast<double *>(property->data) : 0;
            const bool flag = known && property->format == MPV_FORMAT_FLAG && *static_cast<int *>(property->data);
            const qint64 integer = known && property->format == MPV_FORMAT_INT64
                ? *static_cast<int64_t *>(property->data) : 0;
            const auto update = [](auto &field, auto value, auto signal) {
                if (field != value) {
                    field = value;
                    signal();
                }
            };
            switch (event->reply_userdata) {
            case TimePos: update(m_position, number, [this] { emit positionChanged(); }); break;
            case Duration: update(m_duration, number, [this] { emit durationChanged(); }); break;
            case Pause: update(m_paused, flag, [this] { emit pausedChanged(); }); break;
            case Volume: if (known) update(m_volume, number, [this] { emit volumeChanged(); }); break;
            case Mute: update(m_muted, flag, [this] { emit mutedChanged(); }); break;
            case Speed: if (known) update(m_speed, number, [this] { emit speedChanged(); }); break;
            case Width: m_width = integer; break;
            case Height: m_height = integer; break;
            }
            if (event->reply_userdata == Width || event->reply_userdata == Height) {
                const double aspect = m_width > 0 && m_height > 0 ? double(m_width) / double(m_height) : 0;
                update(m_videoAspect, aspect, [this] { emit videoAspectChanged(); });
                emit videoSizeChanged();
            }
            // Headless, the first decoded picture stands for the first frame.
            if (m_headless && event->reply_userdata == TimePos && known)
                markFrameShown();
            break;
        }
        default:
            break;
        }
    }
}

void HlsPlayer::fail(const QString &playerError)
{
    m_playerError = playerError;
    const QString reason = failureReason(playerError, m_httpStatus);
    if (m_status == Failed && reason == m_errorReason)
        return;
    if (m_status != Failed)
        qCInfo(lcPlayer).noquote() << "Cannot play" << m_address << "-" << reason;
    m_status = Failed;
    m_errorReason = reason;
    emit statusChanged();
}

void HlsPlayer::markFrameShown()
{
    if (m_frameShown)
        return;
    m_frameShown = true;
    emit frameShownChanged();
}

void HlsPlayer::command(std::initializer_list<const char *> args)
{
    if (!m_core)
        return;
    std::vector<const char *> list(args);
    list.push_back(nullptr);
    mpv_command_async(m_core->handle(), 0, list.data());
}

void HlsPlayer::setFlag(const char *name, bool value)
{
    if (!m_core)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_core->handle(), 0, name, MPV_FORMAT_FLAG, &flag);
}

void HlsPlayer::setDouble(const char *name, double value)
{
    if (!m_core)
        return;
    mpv_set_property_async(m_core->handle(), 0, name, MPV_FORMAT_DOUBLE, &value);
}

void HlsPlayer::togglePause()
{
    // Shown at once; mpv's answer confirms it.
    m_paused = !m_paused;
    emit pausedChanged();
    setFlag("pause", m_paused);
    interact();
}

void HlsPlayer::seek(double seconds)
{
    if (m_duration > 0)
        seconds = std::clamp(seconds, 0.0, m_duration);
    seconds = std::max(seconds, 0.0);
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    command({"seek", target.constData(), "absolute"});
    m_position = seconds;
    emit positionChanged();
    interact();
}

void HlsPlayer::seekBy(double seconds)
{
    seek(m_position + seconds);
}

void HlsPlayer::setVolume(double volume)
{
    volume = std::clamp(volume, 0.0, 100.0);
    if (volume != m_volume) {
        m_volume = volume;
        emit volumeChanged();
    }
    setDouble("volume", volume);
    if (m_muted && volume > 0)
        toggleMute();
    interact();
}

void HlsPlayer::toggleMute()
{
    m_muted = !m_muted;
    emit mutedChanged();
    setFlag("mute", m_muted);
    interact();
}

void HlsPlayer::setSpeed(double speed)
{
    speed = std::clamp(speed, kSpeeds.front(), kSpeeds.back());
    if (speed != m_speed) {
        m_speed = speed;
        emit speedChanged();
    }
    setDouble("speed", speed);
    interact();
}

void HlsPlayer::stepSpeed(int steps)
{
    setSpeed(player::stepSpeed(m_speed, steps));
}

void HlsPlayer::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    // Start-up keeps the display awake for the whole run, so leaving full
    // screen keeps that state rather than letting the display sleep.
    if (fullScreen && KeepAwake::current())
        askKeepAwake(KeepAwake::current());
    emit fullScreenChanged();
    interact();
}

void HlsPlayer::setSeeking(bool seeking)
{
    if (seeking == m_seeking)
        return;
    m_seeking = seeking;
    emit seekingChanged();
    interact();
}

void HlsPlayer::setControlsVisible(bool visible)
{
    if (visible == m_controlsVisible)
        return;
    m_controlsVisible = visible;
    emit controlsVisibleChanged();
}

void HlsPlayer::interact()
{
    setControlsVisible(true);
    m_hideTimer.start();
}

bool HlsPlayer::handleKey(int key, int modifiers)
{
    switch (keyAction(key, Qt::KeyboardModifiers(modifiers), m_fullScreen)) {
    case KeyAction::None: return false;
    case KeyAction::TogglePause: togglePause(); break;
    case KeyAction::SeekBack: seekBy(-kSeekStepSeconds); break;
    case KeyAction::SeekForward: seekBy(kSeekStepSeconds); break;
    case KeyAction::VolumeUp: setVolume(m_volume + kVolumeStep); break;
    case KeyAction::VolumeDown: setVolume(m_volume - kVolumeStep); break;
    case KeyAction::ToggleMute: toggleMute(); break;
    case KeyAction::ToggleFullScreen: toggleFullScreen(); break;
    case KeyAction::LeaveFullScreen: setFullScreen(false); break;
    case KeyAction::SpeedDown: stepSpeed(-1); break;
    case KeyAction::SpeedUp: stepSpeed(1); break;
    }
    return true;
}

} // namespace lumora::player
