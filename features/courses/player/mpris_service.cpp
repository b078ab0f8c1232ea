// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mpris_service.h"

#include "core/utils/logging.h"
#include "hls_player.h"
#include "player_logic.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lumora::player {

namespace {

// Puts the lesson player on the session bus as an MPRIS player, in both directions. Players enter
// through attach() and leave through detach(); one shared service, held in this pointer, exists
// while its list has players and follows one of them at a time. Player signals become
// PropertiesChanged messages through notify(), and bus calls arrive at MprisPlayer, which looks up
// the followed player on each call and forwards to it. The bus name must be held before anything
// is announced, so attach() registers first and follows second.
MprisService *service = nullptr;

constexpr const char *kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// MPRIS counts in whole microseconds while the player counts in seconds: 1.5 becomes 1500000. NaN
// and infinity become 0, since they have no integer value to convert to.
qlonglong microseconds(double seconds)
{
    return std::isfinite(seconds) ? qlonglong(std::llround(seconds * 1e6)) : 0;
}

} // namespace

// The adaptors must be children of the service: registerObject() exports them by that relation,
// follow() finds MprisPlayer by it, and they are deleted with their parent.
MprisService::MprisService(QObject *parent) : QObject(parent)
{
    new MprisRoot(this);
    new MprisPlayer(this);
}

MprisService::~MprisService()
{
    // The name is set only once registration has fully succeeded, so an empty one means nothing is
    // left to withdraw.
    if (m_busName.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    bus.unregisterService(m_busName);
}

void MprisService::attach(HlsPlayer *player)
{
    if (!player)
        return;
    if (!service) {
        service = new MprisService(QCoreApplication::instance());
        // A failed registration leaves no service behind, so the player goes on without desktop
        // controls and the next attach() tries again.
        if (!service->registerOnBus()) {
            delete service;
            service = nullptr;
            return;
        }
    }
    // Players destroyed in the meantime read as null here. Pruning them keeps the list in order of
    // attachment with the newest last, which detach() relies on.
    service->m_players.removeIf([](const QPointer<HlsPlayer> &p) { return p.isNull(); });
    service->m_players.append(player);
    service->follow(player);
}

void MprisService::detach(HlsPlayer *player)
{
    if (!service)
        return;
    service->m_players.removeIf([player](const QPointer<HlsPlayer> &p) { return p.isNull() || p == player; });
    if (service->m_players.isEmpty()) {
        // The shared pointer is cleared before the destructor runs, so nothing can reach a
        // half-destroyed service through it.
        delete std::exchange(service, nullptr);
        return;
    }
    // Control moves only when the followed player went. With A, B and C attached, removing C hands
    // over to B, while removing A leaves C in place.
    if (service->m_player == player || !service->m_player)
        service->follow(service->m_players.last());
}

QString MprisService::busName()
{
    return service ? service->m_busName : QString();
}

bool MprisService::registerOnBus()
{
    // Only a session that has a bus: asking for one elsewhere would have
    // libdbus launch a bus daemon of its own that outlives the client.
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFileInfo::exists(runtimeBus)))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The object goes up before the name is requested, so a client that reacts to the name finds
    // the interfaces already there.
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors))
        return false;
    // Another client (or another run of this one) may hold the plain name.
    const QString base = QString::fromLatin1(kBaseName);
    for (const QString &name :
         {base, base + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())}) {
        // Without queueing, a name that is taken is refused at once and the loop moves to the
        // second one, such as org.mpris.MediaPlayer2.lumora.instance4321 for process 4321.
        const auto reply = bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                                            QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_busName = name;
            qCInfo(lcPlayer).noquote() << "Desktop player controls as" << name;
            return true;
        }
    }
    // m_busName is still empty here, so the destructor would skip this cleanup.
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    qCInfo(lcPlayer) << "No name on the session bus for the desktop's player controls";
    return false;
}

void MprisService::follow(HlsPlayer *player)
{
    // Drops every connection from the earlier player, so it can no longer announce its state as
    // the current one. This works because each connect() below uses this object as its context.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (!player)
        return;
    auto *adaptor = findChild<MprisPlayer *>();
    // Builds a slot that announces one property. The value is read when the signal fires, not when
    // the connection is made; the name is kept as a bare pointer, so it must be a string literal.
    const auto changed = [this, adaptor](const char *name, auto read) {
        return [this, adaptor, name, read] { notify(kPlayerInterface, {{QString::fromLatin1(name), read(adaptor)}}); };
    };
    // The status derives from both the pause flag and the player's status, so both signals lead
    // here. Volume likewise depends on the mute flag, and the metadata on the duration.
    const auto status = changed("PlaybackStatus", [](MprisPlayer *a) { return QVariant(a->playbackStatus()); });
    const auto metadata = changed("Metadata", [](MprisPlayer *a) { return QVariant(a->metadata()); });
    const auto volume = changed("Volume", [](MprisPlayer *a) { return QVariant(a->volume()); });
    const auto nav = [this, adaptor] {
        notify(kPlayerInterface,
               {{QStringLiteral("CanGoNext"), adaptor->canGoNext()},
                {QStringLiteral("CanGoPrevious"), adaptor->canGoPrevious()}});
    };
    connect(player, &HlsPlayer::pausedChanged, this, status);
    connect(player, &HlsPlayer::statusChanged, this, status);
    connect(player, &HlsPlayer::speedChanged, this,
            changed("Rate", [](MprisPlayer *a) { return QVariant(a->rate()); }));
    connect(player, &HlsPlayer::volumeChanged, this, volume);
    connect(player, &HlsPlayer::mutedChanged, this, volume);
    connect(player, &HlsPlayer::durationChanged, this, metadata);
    connect(player, &HlsPlayer::lessonInfoChanged, this, metadata);
    connect(player, &HlsPlayer::lessonNeighboursChanged, this, nav);
    // Ordinary playback progress is not announced; only jumps are, with the position reached.
    connect(player, &HlsPlayer::seeked, this,
            [player, adaptor] { emit adaptor->Seeked(microseconds(player->position())); });
    // A new lesson: everything the desktop shows of it changed.
    notify(kPlayerInterface,
           {{QStringLiteral("PlaybackStatus"), adaptor->playbackStatus()},
            {QStringLiteral("Metadata"), adaptor->metadata()},
            {QStringLiteral("Rate"), adaptor->rate()},
            {QStringLiteral("Volume"), adaptor->volume()},
            {QStringLiteral("CanGoNext"), adaptor->canGoNext()},
            {QStringLiteral("CanGoPrevious"), adaptor->canGoPrevious()}});
}

void MprisService::notify(const char *interface, const QVariantMap &changed)
{
    if (m_busName.isEmpty())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The message carries the interface, the new values and a list of properties to be read again.
    // That list stays empty because the values are always sent along.
    signal << QString::fromLatin1(interface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

MprisRoot::MprisRoot(MprisService *service) : QDBusAbstractAdaptor(service)
{
}

QString MprisRoot::identity() const
{
    return QStringLiteral("Lumora");
}

MprisPlayer::MprisPlayer(MprisService *service) : QDBusAbstractAdaptor(service), m_service(service)
{
}

HlsPlayer *MprisPlayer::player() const
{
    return m_service->player();
}

// The same address always gives the same path, so SetPosition() can recognise a track by computing
// it again. Sixteen hex digits keep 64 bits of the digest.
QDBusObjectPath MprisPlayer::trackId(const QString &address)
{
    // Object paths allow [A-Za-z0-9_] only: the address goes in as a digest.
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDBusObjectPath(QStringLiteral("/org/lumora/lesson/") + QString::fromLatin1(digest));
}

QString MprisPlayer::playbackStatus() const
{
    const HlsPlayer *p = player();
    // A stream that is still opening counts as playing unless paused; only a failure or a missing
    // player reads as stopped.
    if (!p || p->status() == HlsPlayer::Failed)
        return QStringLiteral("Stopped");
    return p->paused() ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

double MprisPlayer::rate() const
{
    return player() ? player()->speed() : 1.0;
}

void MprisPlayer::setRate(double rate)
{
    // A rate of 0 means pause in MPRIS.
    if (!player() || !std::isfinite(rate))
        return;
    // Negative rates take this path too, and the chosen speed is left as it was.
    if (rate <= 0) {
        Pause();
        return;
    }
    player()->setSpeed(rate);
}

double MprisPlayer::minimumRate() const
{
    // The table's ends serve as the limits, so kSpeeds must stay in ascending order.
    return kSpeeds.front();
}

double MprisPlayer::maximumRate() const
{
    return kSpeeds.back();
}

QVariantMap MprisPlayer::metadata() const
{
    const HlsPlayer *p = player();
    if (!p)
        return {};
    // The track id is present whenever there is a player; the other entries are left out until
    // their value is known.
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(p->address()))}};
    if (!p->lessonTitle().isEmpty())
        map.insert(QStringLiteral("xesam:title"), p->lessonTitle());
    if (!p->courseTitle().isEmpty())
        map.insert(QStringLiteral("xesam:album"), p->courseTitle());
    if (p->duration() > 0)
        map.insert(QStringLiteral("mpris:length"), microseconds(p->duration()));
    // Only a web picture: a desktop widget must not be sent to local files.
    const QUrl art(p->artUrl());
    if (art.isValid() && (art.scheme() == QLatin1String("http") || art.scheme() == QLatin1String("https")))
        map.insert(QStringLiteral("mpris:artUrl"), art.toString());
    return map;
}

double MprisPlayer::volume() const
{
    const HlsPlayer *p = player();
    // The player's scale is 0 to 100 and the bus uses 0 to 1, so 40 reads as 0.4. Muted reads as
    // 0.
    return !p || p->muted() ? 0.0 : p->volume() / 100.0;
}

void MprisPlayer::setVolume(double volume)
{
    if (player() && std::isfinite(volume))
        player()->setVolume(std::clamp(volume, 0.0, 1.0) * 100.0);
}

qlonglong MprisPlayer::position() const
{
    return player() ? microseconds(player()->position()) : 0;
}

bool MprisPlayer::canGoNext() const
{
    return player() && player()->canGoNext();
}

bool MprisPlayer::canGoPrevious() const
{
    return player() && player()->canGoPrevious();
}

bool MprisPlayer::canSeek() const
{
    // Without a known duration there is no range to seek in.
    return player() && player()->duration() > 0;
}

void MprisPlayer::Next()
{
    if (canGoNext())
        emit player()->nextLessonRequested();
}

void MprisPlayer::Previous()
{
    if (canGoPrevious())
        emit player()->previousLessonRequested();
}

void MprisPlayer::Pause()
{
    // The player offers only a toggle, so the state is checked first; a second Pause would
    // otherwise resume playback. Play() mirrors this.
    if (player() && !player()->paused())
        player()->togglePause();
}

void MprisPlayer::Play()
{
    if (player() && player()->paused())
        player()->togglePause();
}

void MprisPlayer::PlayPause()
{
    if (player())
        player()->togglePause();
}

void MprisPlayer::Stop()
{
    if (!player())
        return;
    // Pauses through the guarded call, then rewinds, so a later Play begins at the start.
    Pause();
    player()->seek(0);
}

void MprisPlayer::Seek(qlonglong offset)
{
    if (!player())
        return;
    // The offset is relative and may be negative. At 595 s of 600, an offset of 10000000 gives 605
    // and moves to the next lesson; at 5 s, -10000000 gives -5 and seeks to 0.
    const double target = player()->position() + double(offset) / 1e6;
    // Past the end is the next lesson, as MPRIS asks.
    if (player()->duration() > 0 && target >= player()->duration()) {
        Next();
        return;
    }
    player()->seek(std::max(target, 0.0));
}

void MprisPlayer::SetPosition(const QDBusObjectPath &track, qlonglong position)
{
    // The upper limit is rounded as in the metadata, so a position equal to the announced length
    // is accepted. With an unknown duration only the lower limit applies.
    HlsPlayer *p = player();
    // A position for another track, or outside this one, is ignored.
    if (!p || track != trackId(p->address()) || position < 0
        || (p->duration() > 0 && position > microseconds(p->duration())))
        return;
    p->seek(double(position) / 1e6);
}

} // namespace lumora::player
