// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hls_player.h"

#include "core/app_config.h"
#include "core/network/tls_configuration.h"
#include "core/platform/keep_awake.h"
#include "core/utils/logging.h"
#include "features/courses/playback_memory.h"
#include "mpv_core.h"
#include "mpris_service.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtDebug>

#include <mpv/client.h>

namespace lumora::player {

namespace {

// Plays one lesson stream through an mpv handle and mirrors its state into members and signals.
// start() restores remembered settings, open() configures and initialises mpv, and loadStream()
// loads the address once, directly when headless or else after onRenderReady(). onEvents() drains
// mpv's queue, using these numbers to tell which observed property changed. User actions run the
// other way: the member changes at once, an asynchronous request follows, and mpv's property event
// brings the actual value. The status becomes Playing when the file loads, Failed through fail(),
// and Opening again through retry().
enum Observed : uint64_t {
    TimePos = 1,
    Duration,
    Pause,
    Volume,
    Mute,
    Speed,
    Width,
    Height,
    PausedForCache,
    TrackList
};

// An mpv node as Qt values (maps, lists, texts, numbers, flags).
QVariant toVariant(const mpv_node &node)
{
    // Makes a deep copy, recursing through arrays and maps: mpv keeps an event's data only until
    // the next mpv_wait_event(), so the result must hold no pointer into the node. Other formats
    // become an invalid QVariant.
    switch (node.format) {
    case MPV_FORMAT_STRING: return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG: return bool(node.u.flag);
    case MPV_FORMAT_INT64: return qlonglong(node.u.int64);
    case MPV_FORMAT_DOUBLE: return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        for (int i = 0; i < node.u.list->num; ++i)
            list << toVariant(node.u.list->values[i]);
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return map;
    }
    default: return {};
    }
}

// Frames are drawn through mpv's render API only on an OpenGL scene graph
// of a real display; offscreen tests get the software one.
bool sceneGraphDrawsVideo()
{
    // The environment variable counts only when no backend was chosen in code. One failing test of
    // the four below makes the player headless by default.
    const QString backend = QQuickWindow::sceneGraphBackend().isEmpty() ? qEnvironmentVariable("QT_QUICK_BACKEND")
                                                                        : QQuickWindow::sceneGraphBackend();
    const QString platform = QGuiApplication::platformName();
    return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL && backend != QLatin1String("software")
        && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Runs on after the caller returns. It holds no pointer to the player, which may be gone by the
// time the answer comes, and the reason text lives in the coroutine frame, so its address stays
// valid across the wait. A refusal is logged and full screen goes on.
QCoro::Task<> askKeepAwake(KeepAwake *keepAwake)
{
    QString reason;
    if (!co_await keepAwake->enable(&reason))
        qCInfo(lcPlayer).noquote() << "Cannot keep the display awake in full screen:" << reason;
}

} // namespace

// Sets up timers and defaults; no mpv handle exists until open(), so the address, referer, course
// and headless mode can still be set before start().
HlsPlayer::HlsPlayer(QObject *parent)
    : QObject(parent)
    , m_referer(AppConfig::current().siteUrl)
    , m_headless(!sceneGraphDrawsVideo())
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kControlsHideMs);
    // When this fires during a hold or with a menu open, nothing re-arms it here. setSeeking() and
    // setMenuOpen() call interact() on release and on closing, which starts the countdown again.
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        // The controls stay while the progress bar is held or a menu is open.
        if (!m_seeking && !m_menuOpen)
            setControlsVisible(false);
    });
    m_hideTimer.start();
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(kStallLimitMs);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcPlayer).noquote() << "No data for" << m_stallTimer.interval() / 1000 << "s";
        // mpv would go on trying for minutes; the retry opens it again.
        command({"stop"});
        // The stop above ends the file with a reason other than an error, and onEvents() ignores
        // that, so this message is not replaced by one from mpv.
        fail(noDataError);
    });
    m_resumeTimer.setSingleShot(true);
    m_resumeTimer.setInterval(kResumeOfferMs);
    connect(&m_resumeTimer, &QTimer::timeout, this, &HlsPlayer::dismissResume);
    m_saveTimer.setInterval(kRememberEveryMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &HlsPlayer::rememberPosition);
}

HlsPlayer::~HlsPlayer()
{
    // Must come first, while the status, position and duration still describe the lesson. The
    // periodic save may be some time back, so this catches the last stretch.
    rememberPosition();
    MprisService::detach(this);
    if (!m_core)
        return;
    // Cut off before the rest, so that no event is delivered to an object that is being destroyed.
    m_core->setEventTarget(nullptr);
    // Silence at once; the handle itself goes on a worker thread when the
    // renderer has let go of it.
    int yes = 1;
    // Asynchronous so that closing the player does not wait for mpv. mpv copies the value and the
    // arguments, which lets both live on this stack.
    mpv_set_property_async(m_core->handle(), 0, "mute", MPV_FORMAT_FLAG, &yes);
    const char *stop[] = {"stop", nullptr};
    mpv_command_async(m_core->handle(), 0, stop);
}

void HlsPlayer::setAddress(const QString &address)
{
    // Fixed once started: start() derives m_lessonKey from the address and retry() loads it again,
    // so a change in between would file one lesson's position under another.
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

void HlsPlayer::setCourseId(const QString &courseId)
{
    if (m_started || courseId == m_courseId)
        return;
    m_courseId = courseId;
    emit courseIdChanged();
}

void HlsPlayer::setLessonTitle(const QString &title)
{
    // No m_started check, unlike the address: the titles and the art take no part in opening the
    // stream and may arrive during play.
    if (title == m_lessonTitle)
        return;
    m_lessonTitle = title;
    emit lessonInfoChanged();
}

void HlsPlayer::setCourseTitle(const QString &title)
{
    if (title == m_courseTitle)
        return;
    m_courseTitle = title;
    emit lessonInfoChanged();
}

void HlsPlayer::setArtUrl(const QString &url)
{
    if (url == m_artUrl)
        return;
    m_artUrl = url;
    emit lessonInfoChanged();
}

void HlsPlayer::setCanGoNext(bool can)
{
    if (can == m_canGoNext)
        return;
    m_canGoNext = can;
    emit lessonNeighboursChanged();
}

void HlsPlayer::setCanGoPrevious(bool can)
{
    if (can == m_canGoPrevious)
        return;
    m_canGoPrevious = can;
    emit lessonNeighboursChanged();
}

void HlsPlayer::setStallLimitMs(int ms)
{
    // Zero or a negative limit becomes 1 ms.
    ms = qMax(1, ms);
    if (ms == m_stallTimer.interval())
        return;
    // A wait under way counts from now with the new limit.
    m_stallTimer.setInterval(ms);
    emit stallLimitMsChanged();
}

void HlsPlayer::setHeadless(bool headless)
{
    // open() picks the outputs by this flag and also decides by it who calls loadStream(), so it
    // cannot change afterwards.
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
    // Set before the address is checked, so even a failed start keeps the setters locked and a
    // second start() does nothing. retry() clears it when nothing was opened.
    m_started = true;
    if (!isStreamAddress(m_address)) {
        fail(QStringLiteral("not a web address"));
        return;
    }
    // A lesson opened again starts from the beginning, as always, and
    // offers the place kept from last time.
    m_lessonKey = PlaybackMemory::lessonKey(m_address);
    // Without an account there is neither an offer nor, in rememberPosition(), anything kept.
    if (PlaybackMemory *memory = PlaybackMemory::forCurrentAccount()) {
        if (const auto kept = memory->position(m_lessonKey)) {
            m_resumePosition = *kept;
            m_resumeOffered = true;
            emit resumeOfferedChanged();
        }
    }
    // Speed of the course, volume and mute as the student left them.
    PlaybackMemory *client = PlaybackMemory::client();
    if (const auto speed = client->speed(m_courseId); speed && !m_courseId.isEmpty()) {
        m_speed = player::stepSpeed(*speed, 0);
        emit speedChanged();
    }
    // The restored values go into members here and reach mpv as options in open(), so the first
    // sound already has the right level.
    if (const auto volume = client->volume()) {
        m_volume = *volume;
        emit volumeChanged();
    }
    if (const auto muted = client->muted()) {
        m_muted = *muted;
        emit mutedChanged();
    }
    // Ticks from now on, but rememberPosition() does nothing until the status is Playing and the
    // duration is known.
    m_saveTimer.start();
    MprisService::attach(this);
    // Until the callback runs m_core is null and command(), setFlag() and setDouble() do nothing.
    // A volume or speed chosen meanwhile is not lost: it sits in its member, which open() reads.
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
    // Set before mpv_initialize(), so that the first events already have a receiver.
    m_core->setEventTarget(this);
    // The option table below holds a raw pointer into this array, so it needs a name that outlives
    // the loop.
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
    // Everything up to mpv_initialize() is start-up configuration; several of these, such as the
    // script and configuration choices, have no effect when set later.
    for (const auto &[name, value] : options)
        mpv_set_option_string(h, name, value);
    // Applied after the table, so a stream option of the same name would win over it.
    for (const auto &[name, value] : streamOptions())
        mpv_set_option_string(h, name.constData(), value.constData());
    // FFmpeg trusts the one file it is given instead of the system's store:
    // with a ca-file set, a bundle of both.
    const QByteArray authorities = QFile::encodeName(TlsConfiguration::authoritiesFile());
    if (!authorities.isEmpty())
        mpv_set_option_string(h, "tls-ca-file", authorities.constData());
    // QByteArray::number() writes a decimal point in any locale, as in 1.25; a decimal comma would
    // not parse as a number in mpv.
    const QByteArray speed = QByteArray::number(m_speed), volume = QByteArray::number(m_volume);
    mpv_set_option_string(h, "speed", speed.constData());
    mpv_set_option_string(h, "volume", volume.constData());
    mpv_set_option_string(h, "mute", m_muted ? "yes" : "no");
    // Warnings are needed for more than logging: onEvents() finds the HTTP status of a refused
    // request in their text.
    mpv_request_log_messages(h, "warn");
    // The format asked for here must match the one onEvents() reads for the same number, or the
    // value is treated as unknown. mpv also reports each property once right after it is observed.
    mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Volume, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Mute, "mute", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Speed, "speed", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Width, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(h, Height, "dheight", MPV_FORMAT_INT64);
    mpv_observe_property(h, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(h, TrackList, "track-list", MPV_FORMAT_NODE);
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
    // A render context may become ready more than once; without this guard the stream would load
    // again and lose its place.
    if (m_loaded || !m_core)
        return;
    m_loaded = true;
    // Kept in a variable because command() is given a pointer into it.
    const QByteArray url = m_address.toUtf8();
    command({"loadfile", url.constData()});
    // A stream that never opens ends in the error display too.
    m_stallTimer.start();
}

void HlsPlayer::onEvents()
{
    if (!m_core)
        return;
    mpv_handle *h = m_core->handle();
    // One wake-up can stand for several events, so the queue is emptied. The timeout of 0 makes
    // mpv_wait_event() return at once instead of blocking the interface.
    for (;;) {
        mpv_event *event = mpv_wait_event(h, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            // A file that finishes loading after fail() does not turn Failed into Playing; retry()
            // has to set Opening first.
            if (m_status == Opening) {
                m_status = Playing;
                emit statusChanged();
            }
            // If the cache is already waiting for data, the stall timer goes on guarding that
            // wait.
            if (!m_buffering)
                m_stallTimer.stop();
            // The exchange empties m_pendingSeek before seeking, so a later reload by retry() does
            // not jump there a second time.
            if (m_pendingSeek)
                seek(*std::exchange(m_pendingSeek, std::nullopt));
            // The offer's time starts with the loaded file, so a slow opening does not use it up.
            if (m_resumeOffered)
                m_resumeTimer.start();
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            // Stopping a file and replacing it by another also end it, without being a failure.
            if (end->reason == MPV_END_FILE_REASON_ERROR)
                fail(QString::fromUtf8(mpv_error_string(end->error)));
            break;
        }
        case MPV_EVENT_LOG_MESSAGE: {
            const auto *message = static_cast<mpv_event_log_message *>(event->data);
            // The status of a refused request may only arrive after the end.
            if (const auto status = httpStatusIn(QString::fromUtf8(message->text)); status && !m_httpStatus) {
                // The first status found is kept until retry() clears it; later warnings do not
                // overwrite it.
                m_httpStatus = status;
                // Calling fail() again with the same error works out the reason anew, now with the
                // status.
                if (m_status == Failed)
                    fail(m_playerError);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<mpv_event_property *>(event->data);
            // mpv sends MPV_FORMAT_NONE for a property that has no value yet. The three values
            // below then fall back to 0 or false.
            const bool known = property->format != MPV_FORMAT_NONE && property->data;
            const double number = known && property->format == MPV_FORMAT_DOUBLE
                ? *static_cast<double *>(property->data) : 0;
            // An mpv flag is an int, so it is read as one and not through a bool pointer.
            const bool flag = known && property->format == MPV_FORMAT_FLAG && *static_cast<int *>(property->data);
            const qint64 integer = known && property->format == MPV_FORMAT_INT64
                ? *static_cast<int64_t *>(property->data) : 0;
            // Signals only on a real change. When mpv echoes a value that a setter already stored,
            // the fields are equal and no second signal goes out.
            const auto update = [](auto &field, auto value, auto signal) {
                if (field != value) {
                    field = value;
                    signal();
                }
            };
            switch (event->reply_userdata) {
            case TimePos: onPositionReported(number); break;
            // An unknown duration becomes 0, which seek(), rememberPosition() and
            // onPositionReported() test for.
            case Duration: update(m_duration, number, [this] { emit durationChanged(); }); break;
            case Pause: update(m_paused, flag, [this] { emit pausedChanged(); }); break;
            // Skipped while unknown, or the fallback 0 would silence the volume chosen by the
            // student.
            case Volume: if (known) update(m_volume, number, [this] { emit volumeChanged(); }); break;
            case Mute: update(m_muted, flag, [this] { emit mutedChanged(); }); break;
            case Speed: if (known) update(m_speed, number, [this] { emit speedChanged(); }); break;
            case Width: m_width = integer; break;
            case Height: m_height = integer; break;
            case PausedForCache: setBuffering(flag); break;
            case TrackList:
                // Converted to own values right away, because the node is gone at the next pass of
                // the loop.
                m_tracks = known && property->format == MPV_FORMAT_NODE
                    ? tracksFrom(toVariant(*static_cast<mpv_node *>(property->data)).toList())
                    : QList<Track>();
                emit tracksChanged();
                break;
            }
            if (event->reply_userdata == Width || event->reply_userdata == Height) {
                // Width and height arrive as separate events. 1920 alone gives 0 as long as the
                // height is 0; once 1080 follows the aspect is about 1.78.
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

void HlsPlayer::onPositionReported(double position)
{
    // The tests below compare the new position with the old one in m_position, so they must run
    // before it is overwritten. The duration must exceed 10 s, or the two margins would overlap:
    // in an 8 s lesson, going from 3 to 4 would count as starting again.
    if (position == m_position)
        return;
    // Past the end it starts again: the lesson was watched, its place goes.
    if (m_duration > 2 * PlaybackMemory::kEdgeSeconds && m_position >= m_duration - PlaybackMemory::kEdgeSeconds
        && position < PlaybackMemory::kEdgeSeconds) {
        if (PlaybackMemory *memory = PlaybackMemory::forCurrentAccount()) {
            memory->forget(m_lessonKey);
            memory->save();
        }
    }
    // With loop-file set, mpv returns to the start by itself, as from 599.6 to 0.1 in a 600 s
    // lesson. No seek() announces that jump, so seeked() is emitted for it below.
    const bool wrapped = m_duration > 0 && m_position >= m_duration - 1.0 && position < 1.0;
    m_position = position;
    emit positionChanged();
    if (wrapped)
        emit seeked();
}

void HlsPlayer::rememberPosition()
{
    // While opening or failed, the position may not belong to a running picture, and without a
    // duration the end margin cannot be worked out.
    if (m_status != Playing || m_duration <= 0)
        return;
    if (PlaybackMemory *memory = PlaybackMemory::forCurrentAccount()) {
        memory->keepPosition(m_lessonKey, m_position, m_duration);
        // Cheap to call on each tick: save() returns at once when keepPosition() changed nothing.
        memory->save();
    }
}

void HlsPlayer::rememberSettings()
{
    // Callers update their member first, since the current values of all three are stored
    // together. keepSpeed() ignores an empty course, so then just volume and mute are kept.
    PlaybackMemory *client = PlaybackMemory::client();
    client->keepVolume(m_volume, m_muted);
    client->keepSpeed(m_courseId, m_speed);
    client->save();
}

void HlsPlayer::acceptResume()
{
    if (!m_resumeOffered)
        return;
    const double target = m_resumePosition;
    dismissResume();
    // mpv cannot seek before a file is loaded, so until then the target waits for
    // MPV_EVENT_FILE_LOADED.
    if (m_status == Playing)
        seek(target);
    else
        m_pendingSeek = target;
}

void HlsPlayer::dismissResume()
{
    // Hides the offer without touching the memory: the kept place stays there until a later
    // position replaces it or the lesson is forgotten.
    m_resumeTimer.stop();
    if (!m_resumeOffered)
        return;
    m_resumeOffered = false;
    emit resumeOfferedChanged();
}

void HlsPlayer::setBuffering(bool buffering)
{
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    // Each wait is timed from its own start, so several short ones do not add up to a stall. After
    // a failure there is nothing left to guard.
    if (buffering && m_status != Failed)
        m_stallTimer.start();
    else
        m_stallTimer.stop();
    emit bufferingChanged();
}

void HlsPlayer::retry()
{
    if (m_status != Failed)
        return;
    // Two ways back: without a core or with an unusable address the whole start is repeated,
    // otherwise the existing handle loads the address again.
    if (!m_core || !isStreamAddress(m_address)) {
        // Nothing was opened: open it all over again.
        m_started = false;
        m_status = Opening;
        emit statusChanged();
        start();
        return;
    }
    qCInfo(lcPlayer).noquote() << "Opening" << m_address << "again";
    // onEvents() keeps the first status it sees, so the old one must go before the new attempt can
    // report its own.
    m_httpStatus.reset();
    m_playerError.clear();
    m_errorReason.clear();
    m_status = Opening;
    emit statusChanged();
    const QByteArray url = m_address.toUtf8();
    // Fixed notation with three decimals: 83.25 becomes "start=83.250", and a long position is
    // never written with an exponent.
    const QByteArray from = "start=" + QByteArray::number(std::max(m_position, 0.0), 'f', 3);
    command({"loadfile", url.constData(), "replace", from.constData()});
    // A pause left from before the failure is lifted, so the new attempt plays.
    setFlag("pause", false);
    m_stallTimer.start();
}

void HlsPlayer::fail(const QString &playerError)
{
    m_stallTimer.stop();
    setBuffering(false);
    // Kept because a late HTTP status makes onEvents() call this method again with the same error.
    // That call passes this very member, and assigning a QString to itself is harmless.
    m_playerError = playerError;
    const QString reason = failureReason(playerError, m_httpStatus);
    // A repeated failure with the same reason stays silent, while a reason that became more exact
    // is signalled again.
    if (m_status == Failed && reason == m_errorReason)
        return;
    if (m_status != Failed)
        qCInfo(lcPlayer).noquote() << "Cannot play" << m_address << "-" << playerError
                                   << (m_httpStatus ? QStringLiteral("(HTTP %1)").arg(*m_httpStatus) : QString());
    m_status = Failed;
    m_errorReason = reason;
    emit statusChanged();
}

void HlsPlayer::markFrameShown()
{
    if (m_frameShown)
        return;
    // Set once and not cleared by retry(), so the first frame is announced a single time per
    // player.
    m_frameShown = true;
    emit frameShownChanged();
}

void HlsPlayer::command(std::initializer_list<const char *> args)
{
    if (!m_core)
        return;
    // mpv needs a null at the end of the list. It copies the strings, so the caller's arrays may
    // go as soon as this returns.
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
    // In a 600 s lesson 700 becomes 600 and -5 becomes 0. With an unknown duration just the lower
    // limit applies.
    if (m_duration > 0)
        seconds = std::clamp(seconds, 0.0, m_duration);
    seconds = std::max(seconds, 0.0);
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    command({"seek", target.constData(), "absolute"});
    // Stored without waiting for mpv, so that the progress bar does not jump back and the next
    // relative seek starts from the target.
    m_position = seconds;
    emit positionChanged();
    emit seeked();
    interact();
}

void HlsPlayer::seekBy(double seconds)
{
    // Quick presses add up: two steps of 10 s from 50 lead to 70, even before mpv has reported 60.
    // seek() takes care of the limits.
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
    // Raising or lowering the volume to an audible level also ends the mute, while moving it to 0
    // leaves the mute as it is.
    if (m_muted && volume > 0)
        toggleMute();
    rememberSettings();
    interact();
}

void HlsPlayer::toggleMute()
{
    // Changed before rememberSettings(), which stores the member and not what mpv reports.
    m_muted = !m_muted;
    emit mutedChanged();
    setFlag("mute", m_muted);
    rememberSettings();
    interact();
}

void HlsPlayer::setSpeed(double speed)
{
    // Needs kSpeeds to be non-empty with its lowest value first and its highest last. A value
    // between two steps is accepted as it is.
    speed = std::clamp(speed, kSpeeds.front(), kSpeeds.back());
    if (speed != m_speed) {
        m_speed = speed;
        emit speedChanged();
    }
    setDouble("speed", speed);
    rememberSettings();
    interact();
}

void HlsPlayer::stepSpeed(int steps)
{
    // The namespace must be written out: inside the class, plain stepSpeed names this method and
    // hides the free function.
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
    // Stored before interact(), for the hide timer reads it. Both the grab and the release restart
    // the countdown.
    m_seeking = seeking;
    emit seekingChanged();
    interact();
}

void HlsPlayer::setMenuOpen(bool open)
{
    if (open == m_menuOpen)
        return;
    m_menuOpen = open;
    emit menuOpenChanged();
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
    // Starting a running timer begins its interval anew, so the controls hide a full interval
    // after the last action.
    setControlsVisible(true);
    m_hideTimer.start();
}

bool HlsPlayer::handleKey(int key, int modifiers)
{
    // The keypad's Enter carries KeypadModifier, so that one is allowed; with Ctrl or Shift the
    // key goes on to the normal table.
    if (m_resumeOffered && (key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & ~int(Qt::KeypadModifier))) {
        acceptResume();
        return true;
    }
    // Asked before keyAction(), so Escape first closes the shortcut list and leaves full screen
    // only when pressed again.
    if (m_shortcutsShown && key == Qt::Key_Escape) {
        setShortcutsShown(false);
        return true;
    }
    switch (keyAction(key, Qt::KeyboardModifiers(modifiers), m_fullScreen, m_paused)) {
    // False tells the caller that the key was not used here.
    case KeyAction::None: return false;
    case KeyAction::TogglePause: togglePause(); break;
    case KeyAction::SeekBack: seekBy(-kSeekStepSeconds); break;
    case KeyAction::SeekForward: seekBy(kSeekStepSeconds); break;
    case KeyAction::SeekBackLong: seekBy(-kLongSeekSeconds); break;
    case KeyAction::SeekForwardLong: seekBy(kLongSeekSeconds); break;
    // With keyTenth() at 3 and a 600 s lesson this goes to 180. While the duration is unknown it
    // is 0, and so is the target.
    case KeyAction::SeekToTenth: seek(m_duration * keyTenth(key) / 10.0); break;
    case KeyAction::SeekToStart: seek(0); break;
    // The very end would loop at once: the last moment instead.
    case KeyAction::SeekToEnd: seek(std::max(0.0, m_duration - 0.5)); break;
    case KeyAction::FrameBack: stepFrame(-1); break;
    case KeyAction::FrameForward: stepFrame(1); break;
    // The sum may pass 100 or, one line below, fall under 0; setVolume() clamps it.
    case KeyAction::VolumeUp: setVolume(m_volume + kVolumeStep); break;
    case KeyAction::VolumeDown: setVolume(m_volume - kVolumeStep); break;
    case KeyAction::ToggleMute: toggleMute(); break;
    case KeyAction::ToggleFullScreen: toggleFullScreen(); break;
    case KeyAction::LeaveFullScreen: setFullScreen(false); break;
    case KeyAction::SpeedDown: stepSpeed(-1); break;
    case KeyAction::SpeedUp: stepSpeed(1); break;
    // The player holds a single address, so moving to another lesson is left to whoever listens to
    // the signal.
    case KeyAction::NextLesson: emit nextLessonRequested(); break;
    case KeyAction::PreviousLesson: emit previousLessonRequested(); break;
    case KeyAction::ToggleSubtitles: toggleSubtitles(); break;
    case KeyAction::ShowShortcuts: setShortcutsShown(!m_shortcutsShown); break;
    }
    return true;
}

void HlsPlayer::stepFrame(int direction)
{
    // mpv pauses by itself when stepping; the pause event then updates m_paused.
    command({direction < 0 ? "frame-back-step" : "frame-step"});
    interact();
}

void HlsPlayer::toggleSubtitles()
{
    // mpv numbers its tracks from 1, so 0 can stand for none.
    qint64 shown = 0, first = 0;
    bool lastExists = false;
    for (const Track &track : std::as_const(m_tracks)) {
        if (track.kind != Track::Subtitle)
            continue;
        if (!first)
            first = track.id;
        if (track.selected)
            shown = track.id;
        lastExists = lastExists || track.id == m_lastSubtitle;
    }
    // Turns off what is shown, or brings back the last choice if the list still has it, or else
    // the first track. With tracks 1 and 2 and 2 chosen, off and on again returns to 2. Without
    // subtitles just the controls appear.
    if (shown)
        selectTrack(Track::Subtitle, 0);
    else if (first)
        selectTrack(Track::Subtitle, lastExists ? m_lastSubtitle : first);
    interact();
}

void HlsPlayer::selectTrack(int kind, qint64 id)
{
    if (!m_core || id < 0)
        return;
    // Id 0 means automatic quality for video but off for audio and subtitles; 2 is sent as "2".
    const QByteArray choice = id > 0 ? QByteArray::number(id) : QByteArray(kind == Track::Video ? "auto" : "no");
    const char *property = nullptr;
    switch (kind) {
    case Track::Subtitle:
        property = "sid";
        // Selecting a track does not show it while subtitles are hidden, so visibility is switched
        // on as well. The id is noted for toggleSubtitles().
        if (id > 0) {
            m_lastSubtitle = id;
            setFlag("sub-visibility", true);
        }
        break;
    case Track::Audio: property = "aid"; break;
    case Track::Video:
        property = "vid";
        // With automatic quality the selected marks below stay as they are, since mpv makes the
        // choice and reports it in its next track list.
        m_autoQuality = id == 0;
        break;
    default: return;
    }
    // For MPV_FORMAT_STRING mpv expects the address of a char pointer, not the text itself.
    const char *value = choice.constData();
    mpv_set_property_async(m_core->handle(), 0, property, MPV_FORMAT_STRING, &value);
    // Shown at once; mpv's new track-list confirms it.
    for (Track &track : m_tracks)
        if (track.kind == kind && (kind != Track::Video || id > 0))
            track.selected = track.id == id;
    emit tracksChanged();
    interact();
}

QVariantList HlsPlayer::trackMenuList() const
{
    QVariantList list;
    // Rebuilt on each call from the current tracks. The kind goes out as an int, the form in which
    // selectTrack() takes it back together with the id.
    for (const TrackChoice &choice : trackMenu(m_tracks, m_autoQuality))
        list << QVariantMap{{QStringLiteral("kind"), int(choice.kind)},
                            {QStringLiteral("id"), choice.id},
                            {QStringLiteral("label"), choice.label},
                            {QStringLiteral("checked"), choice.checked},
                            {QStringLiteral("header"), choice.header}};
    return list;
}

void HlsPlayer::setShortcutsShown(bool shown)
{
    if (shown == m_shortcutsShown)
        return;
    m_shortcutsShown = shown;
    emit shortcutsShownChanged();
}

QVariantList HlsPlayer::shortcutList() const
{
    QVariantList list;
    for (const Shortcut &shortcut : shortcuts())
        list << QVariantMap{{QStringLiteral("keys"), shortcut.keys}, {QStringLiteral("action"), shortcut.action}};
    return list;
}

} // namespace lumora::player
