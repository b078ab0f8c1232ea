#pragma once

#include "player_logic.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSize>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace lumora::player {

class MpvCore;

// The state and commands of one lesson stream: opens `address` with the
// site's Referer on every request, plays at once, loops, and exposes what
// the controls draw. One object per address; destroying it silences the
// stream at once and leaves mpv's teardown to a worker thread.
class HlsPlayer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString referer READ referer WRITE setReferer NOTIFY refererChanged)
    Q_PROPERTY(bool headless READ headless WRITE setHeadless NOTIFY headlessChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorReason READ errorReason NOTIFY statusChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QVariantList speeds READ speeds CONSTANT)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool seeking READ seeking WRITE setSeeking NOTIFY seekingChanged)
    Q_PROPERTY(double videoAspect READ videoAspect NOTIFY videoAspectChanged)
    Q_PROPERTY(bool frameShown READ frameShown NOTIFY frameShownChanged)
public:
    enum Status { Opening, Playing, Failed };
    Q_ENUM(Status)

    explicit HlsPlayer(QObject *parent = nullptr);
    ~HlsPlayer() override;

    QString address() const { return m_address; }
    // The address is fixed for the life of the player: later changes are
    // ignored (the screen makes a new player for a new address).
    void setAddress(const QString &address);
    QString referer() const { return m_referer; }
    void setReferer(const QString &referer);
    // Without a GL scene graph (offscreen tests) frames are decoded and
    // dropped; decided when the player is made, changeable before start().
    bool headless() const { return m_headless; }
    void setHeadless(bool headless);

    Status status() const { return m_status; }
    QString errorReason() const { return m_errorReason; }
    bool paused() const { return m_paused; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    QString positionText() const { return formatTime(m_position); }
    QString durationText() const { return formatTime(m_duration); }
    double volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    double speed() const { return m_speed; }
    QVariantList speeds() const;
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    bool controlsVisible() const { return m_controlsVisible; }
    bool seeking() const { return m_seeking; }
    void setSeeking(bool seeking);
    double videoAspect() const { return m_videoAspect; }
    // The picture's size as displayed (after its aspect correction); empty
    // until known.
    QSize videoSize() const { return {int(m_width), int(m_height)}; }
    bool frameShown() const { return m_frameShown; }

    // The shared handle, for the video surface.
    std::shared_ptr<MpvCore> core() const { return m_core; }

    // Opens the stream (done by QML when the component is complete).
    Q_INVOKABLE void start();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void seekBy(double seconds);
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void stepSpeed(int steps);
    Q_INVOKABLE void toggleFullScreen() { setFullScreen(!m_fullScreen); }
    // Any pointer movement or control use: shows the controls for 3 s more.
    Q_INVOKABLE void interact();
    // Returns whether the key was the player's.
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    Q_INVOKABLE QString formatTime(double seconds) const { return player::formatTime(seconds); }

    // Called by the video surface once a frame of the stream was drawn.
    void markFrameShown();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void addressChanged();
    void refererChanged();
    void headlessChanged();
    void statusChanged();
    void pausedChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void mutedChanged();
    void speedChanged();
    void fullScreenChanged();
    void controlsVisibleChanged();
    void seekingChanged();
    void videoAspectChanged();
    void videoSizeChanged();
    void frameShownChanged();
    // The mpv handle exists (see core()).
    void opened();

private slots:
    void onEvents();
    void onRenderReady();

private:
    void open();
    void loadStream();
    void fail(const QString &reason);
    void setControlsVisible(bool visible);
    void setFlag(const char *name, bool value);
    void setDouble(const char *name, double value);
    void command(std::initializer_list<const char *> args);

    QString m_address;
    QString m_referer;
    bool m_headless = false;
    std::shared_ptr<MpvCore> m_core;
    bool m_started = false;
    bool m_loaded = false;
    Status m_status = Opening;
    QString m_errorReason;
    QString m_playerError;
    std::optional<int> m_httpStatus;
    bool m_paused = false;
    double m_position = 0;
    double m_duration = 0;
    double m_volume = 100;
    bool m_muted = false;
    double m_speed = 1;
    bool m_fullScreen = false;
    bool m_controlsVisible = true;
    bool m_seeking = false;
    double m_videoAspect = 0;
    qint64 m_width = 0;
    qint64 m_height = 0;
    bool m_frameShown = false;
    QTimer m_hideTimer;
};

} // namespace lumora::player
