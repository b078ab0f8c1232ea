// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace lumora::player {

class HlsPlayer;

// The desktop's player controls (MPRIS) for the lesson player: while any
// player exists, the client owns org.mpris.MediaPlayer2.lumora on the
// session bus (with an instance suffix when another client holds it) and
// answers for the player made last. Media keys and the desktop's widgets
// reach the lesson through it. Shared by the players, so switching lessons
// keeps the name.
class MprisService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char *kBaseName = "org.mpris.MediaPlayer2.lumora";

    // The player answers from now on; the name is taken with the first one.
    static void attach(HlsPlayer *player);
    // The name goes with the last player.
    static void detach(HlsPlayer *player);
    // The name held on the session bus, empty when none.
    static QString busName();

    HlsPlayer *player() const { return m_player; }
    // Tells the bus which properties changed (PropertiesChanged).
    void notify(const char *interface, const QVariantMap &changed);

private:
    explicit MprisService(QObject *parent = nullptr);
    ~MprisService() override;
    bool registerOnBus();
    void follow(HlsPlayer *player);

    QPointer<HlsPlayer> m_player;
    QList<QPointer<HlsPlayer>> m_players;
    QString m_busName;
};

// org.mpris.MediaPlayer2
class MprisRoot : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRoot(MprisService *service);
    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const { return QStringLiteral("lumora"); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }
public slots:
    void Raise() { }
    void Quit() { }
};

// org.mpris.MediaPlayer2.Player
class MprisPlayer : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayer(MprisService *service);

    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    double minimumRate() const;
    double maximumRate() const;
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canSeek() const;
    bool canControl() const { return true; }

    // The track's object path, from the lesson's address.
    static QDBusObjectPath trackId(const QString &address);

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position);
    void OpenUri(const QString &) { }

signals:
    void Seeked(qlonglong position);

private:
    HlsPlayer *player() const;
    MprisService *m_service;
};

} // namespace lumora::player
