// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QVariantList>
#include <QString>
#include <Qt>

#include <array>
#include <optional>
#include <utility>

namespace lumora::player {

// The playback speeds the controls offer, slowest first.
inline constexpr std::array<double, 8> kSpeeds{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
inline constexpr double kSeekStepSeconds = 5.0;
inline constexpr double kVolumeStep = 5.0;
inline constexpr int kControlsHideMs = 3000;
// How far ahead the stream is read, so that a short drop of the network
// plays on from what is already here.
inline constexpr int kReadAheadSeconds = 40;
// Waiting this long for data ends in the error display with a retry.
inline constexpr int kStallLimitMs = 30000;
// Seconds mpv waits on a silent connection before it gives up a read.
inline constexpr int kNetworkTimeoutSeconds = 20;

// The options a lesson stream is opened with (name, value), beside the
// output and Referer: read-ahead, reconnection of HTTP reads, time-outs.
QList<std::pair<QByteArray, QByteArray>> streamOptions();

// The speed `steps` places away from `current` in kSpeeds (a speed between
// two entries counts as the nearer one), held at the ends.
double stepSpeed(double current, int steps);

// "m:ss", or "h:mm:ss" from an hour on; anything not a time is "0:00".
QString formatTime(double seconds);

// One track of the stream, from mpv's track-list.
struct Track {
    enum Kind { Subtitle, Audio, Video, Other };
    Kind kind = Other;
    qint64 id = 0;
    QString title;
    QString language;
    bool selected = false;
    int height = 0;
    qint64 bitrate = 0;
};
// The tracks of mpv's track-list property (a list of maps); entries of no
// use to the menu (cover pictures, unknown kinds) are left out.
QList<Track> tracksFrom(const QVariantList &trackList);

// One line of the tracks menu: a header naming a kind, or a choice of it.
// Choice id 0 is "none" for subtitles and "auto" for the quality.
struct TrackChoice {
    Track::Kind kind;
    qint64 id;
    QString label;
    bool checked;
    bool header;
};
// The menu: subtitles (with none) when the stream has any, audio when it
// has more than one, the quality (with auto, highest first) when it has
// more than one; nothing for a kind without a choice.
QList<TrackChoice> trackMenu(const QList<Track> &tracks, bool autoQuality);

// How long the offer to continue a lesson stays, and how often the place
// reached is written down while playing.
inline constexpr int kResumeOfferMs = 10000;
inline constexpr int kRememberEveryMs = 5000;

// "mm:ss", or "h:mm:ss" from an hour on.
QString resumeTimeText(double seconds);
// The offer's text and accessible name: "متابعة من " and the time.
QString resumeText(double seconds);

// What a key press asks of the player.
enum class KeyAction {
    None,
    TogglePause,
    SeekBack,
    SeekForward,
    SeekBackLong,
    SeekForwardLong,
    SeekToTenth, // the digit's tenth of the lesson (keyTenth)
    SeekToStart,
    SeekToEnd,
    FrameBack,
    FrameForward,
    VolumeUp,
    VolumeDown,
    ToggleMute,
    ToggleFullScreen,
    LeaveFullScreen,
    SpeedDown,
    SpeedUp,
    NextLesson,
    PreviousLesson,
    ToggleSubtitles,
    ShowShortcuts,
};

inline constexpr double kLongSeekSeconds = 10.0;

// Keys held with Ctrl, Alt or Meta are left to the window's shortcuts; Esc
// is only the player's while it is full screen; the frame keys only while
// paused. The arrows keep the direction of the progress bar as drawn, which
// runs left to right in both reading directions: Right is forward.
KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool fullScreen, bool paused = false);
// The tenth (0-9) a digit key jumps to.
int keyTenth(int key);

// One line of the shortcut sheet: the keys as shown, and what they do.
struct Shortcut {
    QString keys;
    QString action;
};
// Every shortcut of the player, in Arabic.
QList<Shortcut> shortcuts();

// Only web addresses are handed to mpv: an address from the server must
// not make it open a local file or one of its own special sources.
bool isStreamAddress(const QString &address);

// The HTTP status in one of the stream reader's log lines ("HTTP error 404
// Not Found"), if it names one.
std::optional<int> httpStatusIn(const QString &logLine);

// The player's reason when the stream stopped arriving for too long.
inline const QString noDataError = QStringLiteral("no data");

// Why a stream could not be played, for the error display, in the window's
// language: from the HTTP status when the server refused it, otherwise from
// the player's own (English) reason, which goes to the log only.
QString failureReason(const QString &playerError, std::optional<int> httpStatus);

// The size of the texture mpv draws a picture into: the item's size in
// device pixels, shrunk (keeping its shape) to fit the picture when the
// picture is smaller; the scene graph scales it up. Never empty.
QSize videoTextureSize(const QSizeF &itemPixels, const QSize &picture);

} // namespace lumora::player
