#pragma once

#include <QSize>
#include <QString>
#include <Qt>

#include <array>
#include <optional>

namespace lumora::player {

// The playback speeds the controls offer, slowest first.
inline constexpr std::array<double, 8> kSpeeds{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
inline constexpr double kSeekStepSeconds = 5.0;
inline constexpr double kVolumeStep = 5.0;
inline constexpr int kControlsHideMs = 3000;

// The speed `steps` places away from `current` in kSpeeds (a speed between
// two entries counts as the nearer one), held at the ends.
double stepSpeed(double current, int steps);

// "m:ss", or "h:mm:ss" from an hour on; anything not a time is "0:00".
QString formatTime(double seconds);

// What a key press asks of the player.
enum class KeyAction {
    None,
    TogglePause,
    SeekBack,
    SeekForward,
    VolumeUp,
    VolumeDown,
    ToggleMute,
    ToggleFullScreen,
    LeaveFullScreen,
    SpeedDown,
    SpeedUp,
};

// Keys held with Ctrl, Alt or Meta are left to the window's shortcuts; Esc
// is only the player's while it is full screen.
KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool fullScreen);

// Only web addresses are handed to mpv: an address from the server must
// not make it open a local file or one of its own special sources.
bool isStreamAddress(const QString &address);

// The HTTP status in one of the stream reader's log lines ("HTTP error 404
// Not Found"), if it names one.
std::optional<int> httpStatusIn(const QString &logLine);

// Why a stream could not be played, for the error display: the HTTP status
// when the server refused it, otherwise the player's own reason.
QString failureReason(const QString &playerError, std::optional<int> httpStatus);

// The size of the texture mpv draws a picture into: the item's size in
// device pixels, shrunk (keeping its shape) to fit the picture when the
// picture is smaller; the scene graph scales it up. Never empty.
QSize videoTextureSize(const QSizeF &itemPixels, const QSize &picture);

} // namespace lumora::player
