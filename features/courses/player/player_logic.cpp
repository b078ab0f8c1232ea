#include "player_logic.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace lumora::player {

double stepSpeed(double current, int steps)
{
    int nearest = 0;
    for (int i = 1; i < int(kSpeeds.size()); ++i)
        if (std::abs(kSpeeds[i] - current) < std::abs(kSpeeds[nearest] - current))
            nearest = i;
    const int target = std::clamp(nearest + steps, 0, int(kSpeeds.size()) - 1);
    return kSpeeds[target];
}

QString formatTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const auto total = qint64(std::floor(seconds));
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool fullScreen)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::None;
    switch (key) {
    case Qt::Key_Space: return KeyAction::TogglePause;
    case Qt::Key_Left: return KeyAction::SeekBack;
    case Qt::Key_Right: return KeyAction::SeekForward;
    case Qt::Key_Up: return KeyAction::VolumeUp;
    case Qt::Key_Down: return KeyAction::VolumeDown;
    case Qt::Key_M: return KeyAction::ToggleMute;
    case Qt::Key_F: return KeyAction::ToggleFullScreen;
    case Qt::Key_Escape: return fullScreen ? KeyAction::LeaveFullScreen : KeyAction::None;
    case Qt::Key_BracketLeft: return KeyAction::SpeedDown;
    case Qt::Key_BracketRight: return KeyAction::SpeedUp;
    default: return KeyAction::None;
    }
}

bool isStreamAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

std::optional<int> httpStatusIn(const QString &logLine)
{
    static const QRegularExpression status(QStringLiteral("HTTP error (\\d{3})"));
    const auto match = status.match(logLine);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

QString failureReason(const QString &playerError, std::optional<int> httpStatus)
{
    if (httpStatus)
        return QStringLiteral("HTTP %1").arg(*httpStatus);
    return playerError;
}

QSize videoTextureSize(const QSizeF &itemPixels, const QSize &picture)
{
    const QSize item(qMax(1, qRound(itemPixels.width())), qMax(1, qRound(itemPixels.height())));
    if (picture.isEmpty() || (picture.width() >= item.width() && picture.height() >= item.height()))
        return item;
    return item.scaled(picture, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace lumora::player
