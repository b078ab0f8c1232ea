// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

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
    // How long the stream may bring no data before the lesson fails with a
    // retry (kStallLimitMs unless set).
    Q_PROPERTY(int stallLimitMs READ stallLimitMs WRITE setStallLimitMs NOTIFY stallLimitMsChanged)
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
    // A menu of the controls (speed, tracks) is open: they stay until it closes.
    Q_PROPERTY(bool menuOpen READ menuOpen WRITE setMenuOpen NOTIFY menuOpenChanged)
    Q_PROPERTY(double videoAspect READ videoAspect NOTIFY videoAspectChanged)
    Q_PROPERTY(bool frameShown READ frameShown NOTIFY frameShownChanged)
    // Playback waits for data (mpv's paused-for-cache), or the stream is
    // still opening.
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    // The course the lesson belongs to: its playback speed is remembered.
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
    // A place kept from an earlier visit, offered (not taken) for 10 s.
    Q_PROPERTY(bool resumeOffered READ resumeOffered NOTIFY resumeOfferedChanged)
    Q_PROPERTY(double resumePosition READ resumePosition NOTIFY resumeOfferedChanged)
    Q_PROPERTY(QString resumeText READ resumeText NOTIFY resumeOfferedChanged)
    // What the desktop's player controls show and offer.
    Q_PROPERTY(QString lessonTitle READ lessonTitle WRITE setLessonTitle NOTIFY lessonInfoChanged)
    Q_PROPERTY(QString courseTitle READ courseTitle WRITE setCourseTitle NOTIFY lessonInfoChanged)
    Q_PROPERTY(QString artUrl READ artUrl WRITE setArtUrl NOTIFY lessonInfoChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext WRITE setCanGoNext NOTIFY lessonNeighboursChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious WRITE setCanGoPrevious NOTIFY lessonNeighboursChanged)
    // The tracks menu: [{kind, id, label, checked, header}] (see trackMenu),
    // empty when the stream offers no choice.
    Q_PROPERTY(QVariantList trackMenu READ trackMenuList NOTIFY tracksChanged)
    // The sheet listing every shortcut ("?").
    Q_PROPERTY(bool shortcutsShown READ shortcutsShown WRITE setShortcutsShown NOTIFY shortcutsShownChanged)
    // [{keys, action}], in Arabic.
    Q_PROPERTY(QVariantList shortcuts READ shortcutList CONSTANT)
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
    int stallLimitMs() const { return m_stallTimer.interval(); }
    void setStallLimitMs(int ms);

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
    bool menuOpen() const { return m_menuOpen; }
    void setMenuOpen(bool open);
    void setSeeking(bool seeking);
    double videoAspect() const { return m_videoAspect; }
    // The picture's size as displayed (after its aspect correction); empty
    // until known.
    QSize videoSize() const { return {int(m_width), int(m_height)}; }
    bool frameShown() const { return m_frameShown; }
    bool buffering() const { return m_buffering; }
    QString courseId() const { return m_courseId; }
    void setCourseId(const QString &courseId);
    bool resumeOffered() const { return m_resumeOffered; }
    double resumePosition() const { return m_resumePosition; }
    QString resumeText() const { return player::resumeText(m_resumePosition); }
    QString lessonTitle() const { return m_lessonTitle; }
    void setLessonTitle(const QString &title);
    QString courseTitle() const { return m_courseTitle; }
    void setCourseTitle(const QString &title);
    QString artUrl() const { return m_artUrl; }
    void setArtUrl(const QString &url);
    bool canGoNext() const { return m_canGoNext; }
    void setCanGoNext(bool can);
    bool canGoPrevious() const { return m_canGoPrevious; }
    void setCanGoPrevious(bool can);
    QVariantList trackMenuList() const;
    bool shortcutsShown() const { return m_shortcutsShown; }
    void setShortcutsShown(bool shown);
    QVariantList shortcutList() const;

    // The shared handle, for the video surface.
    std::shared_ptr<MpvCore> core() const { return m_core; }

    // Opens the stream (done by QML when the component is complete).
    Q_INVOKABLE void start();
    // After a failure: opens the stream again where it stopped.
    Q_INVOKABLE void retry();
    // The offer to continue: taken (seeks there) or put away.
    Q_INVOKABLE void acceptResume();
    Q_INVOKABLE void dismissResume();
    // One frame on or back, paused.
    Q_INVOKABLE void stepFrame(int direction);
    // Subtitles off, or on again with the track chosen last (else the first).
    Q_INVOKABLE void toggleSubtitles();
    // A choice of the tracks menu (kind as in Track::Kind; id 0 is none
    // for subtitles, auto for the quality).
    Q_INVOKABLE void selectTrack(int kind, qint64 id);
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
    void stallLimitMsChanged();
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
    void menuOpenChanged();
    void videoAspectChanged();
    void videoSizeChanged();
    void frameShownChanged();
    void bufferingChanged();
    void courseIdChanged();
    void resumeOfferedChanged();
    void shortcutsShownChanged();
    void lessonInfoChanged();
    void tracksChanged();
    void lessonNeighboursChanged();
    // The position jumped (a seek, or the start again after the end).
    void seeked();
    // N / P: the screen plays the next or previous playable lesson.
    void nextLessonRequested();
    void previousLessonRequested();
    // The mpv handle exists (see core()).
    void opened();

private slots:
    void onEvents();
    void onRenderReady();

private:
    void open();
    void loadStream();
    void fail(const QString &reason);
    void setBuffering(bool buffering);
    // Keeps the place reached in the lesson, and writes it down.
    void rememberPosition();
    void rememberSettings();
    void onPositionReported(double position);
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
    bool m_menuOpen = false;
    double m_videoAspect = 0;
    qint64 m_width = 0;
    qint64 m_height = 0;
    bool m_frameShown = false;
    bool m_buffering = false;
    QString m_courseId;
    QString m_lessonKey;
    bool m_resumeOffered = false;
    double m_resumePosition = 0;
    std::optional<double> m_pendingSeek;
    QTimer m_resumeTimer;
    QTimer m_saveTimer;
    bool m_shortcutsShown = false;
    QList<Track> m_tracks;
    bool m_autoQuality = true;
    qint64 m_lastSubtitle = 0;
    QString m_lessonTitle;
    QString m_courseTitle;
    QString m_artUrl;
    bool m_canGoNext = false;
    bool m_canGoPrevious = false;
    QTimer m_hideTimer;
    // Ends a wait for data that lasts too long as a failure, with a retry.
    QTimer m_stallTimer;
};

} // namespace lumora::player
