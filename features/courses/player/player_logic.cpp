// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player_logic.h"

#include "core/localization.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lumora::player {

// Turns what mpv reports and what the user presses into plain values for the player and its
// controls. The functions keep no state between calls beyond constant lookup tables. mpv's track
// list passes through tracksFrom into Track values, which trackMenu groups and labels as menu
// rows. A log line passes through httpStatusIn, and the status found there takes precedence over
// mpv's own error text in failureReason. A digit key takes two calls: keyAction recognises it,
// then keyTenth says which one it was.
QList<std::pair<QByteArray, QByteArray>> streamOptions()
{
    // One number serves both limits, so neither cuts the other short. The byte bound below can
    // still end the read-ahead sooner: 64 MiB over 40 seconds is about 13.4 Mbit/s, and a richer
    // stream holds fewer seconds.
    const QByteArray readAhead = QByteArray::number(kReadAheadSeconds);
    return {
        {"cache", "yes"},
        {"cache-secs", readAhead},
        {"demuxer-readahead-secs", readAhead},
        // A lesson at the usual bit rates fits; the bound keeps a long or
        // rich stream from taking memory without end.
        {"demuxer-max-bytes", "64MiB"},
        {"demuxer-max-back-bytes", "16MiB"},
        // Resume only once a few seconds are here, not on every packet.
        {"cache-pause-wait", "2"},
        {"network-timeout", QByteArray::number(kNetworkTimeoutSeconds)},
        // FFmpeg checks no certificate unless told: an HTTPS lesson is read
        // only from a server a trusted authority vouches for.
        {"tls-verify", "yes"},
        // HTTP reads that break are opened again where they stopped.
        // FFmpeg reads the subtitle tracks of an HLS stream only when asked
        // for its experimental features.
        {"demuxer-lavf-o", "strict=-2"},
        {"stream-lavf-o",
         "reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,reconnect_delay_max=8,"
         "reconnect_on_http_error=5xx"},
    };
}

double stepSpeed(double current, int steps)
{
    // The strict comparison leaves a tie with the slower entry: 1.125 lies as far from 1.0 as from
    // 1.25 and counts as 1.0.
    int nearest = 0;
    for (int i = 1; i < int(kSpeeds.size()); ++i)
        if (std::abs(kSpeeds[i] - current) < std::abs(kSpeeds[nearest] - current))
            nearest = i;
    // Steps are counted in places, not in speed: 1.1 counts as 1.0 (index 3), so one step up gives
    // 1.25. From 1.75 (index 6) three steps up would be index 9, which is held at 7, giving 2.0.
    const int target = std::clamp(nearest + steps, 0, int(kSpeeds.size()) - 1);
    return kSpeeds[target];
}

QString formatTime(double seconds)
{
    // NaN passes every "less than" test as false, so it needs the explicit check; converting it or
    // an infinity to an integer below would be undefined.
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    // Rounded down, so a second shows only once it is complete: 59.9 is "0:59", and 3725.8 becomes
    // 3725, shown as "1:02:05".
    const auto total = qint64(std::floor(seconds));
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QList<Track> tracksFrom(const QVariantList &trackList)
{
    QList<Track> tracks;
    for (const QVariant &entry : trackList) {
        // An entry that is not a map becomes an empty one; its type is then empty too, so it
        // counts as Other and is skipped.
        const QVariantMap map = entry.toMap();
        const QString type = map.value(QStringLiteral("type")).toString();
        const Track::Kind kind = type == QLatin1String("sub") ? Track::Subtitle
            : type == QLatin1String("audio")                  ? Track::Audio
            : type == QLatin1String("video")                  ? Track::Video
                                                              : Track::Other;
        // Cover pictures are video tracks too, and no quality.
        if (kind == Track::Other || map.value(QStringLiteral("albumart")).toBool())
            continue;
        Track track;
        track.kind = kind;
        // Keys mpv leaves out read as 0, empty or false, so a height of 0 means unknown. Titles
        // and language codes come from the stream, hence the cuts in length.
        track.id = map.value(QStringLiteral("id")).toLongLong();
        track.title = map.value(QStringLiteral("title")).toString().left(60);
        track.language = map.value(QStringLiteral("lang")).toString().left(16);
        track.selected = map.value(QStringLiteral("selected")).toBool();
        track.height = map.value(QStringLiteral("demux-h")).toInt();
        track.bitrate = map.value(QStringLiteral("hls-bitrate")).toLongLong();
        tracks << track;
    }
    return tracks;
}

namespace {

// An empty result means the code gives no usable name, and trackLabel then falls back to a number.
QString languageName(const QString &code)
{
    // Two- and three-letter codes both occur in streams. The lookup is by the whole code, so one
    // with a region, such as "ar-EG", goes on to QLocale.
    static const QHash<QString, QString> names{
        {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("ara"), QStringLiteral("العربية")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("eng"), QStringLiteral("English")},
    };
    if (const auto it = names.constFind(code.toLower()); it != names.constEnd())
        return *it;
    // QLocale turns a code it does not know into the C locale, which names no language a viewer
    // could choose.
    const QLocale locale(code);
    return code.isEmpty() || locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
}

// `number` is the track's place within its own kind, counted from 1, and is used only when height,
// title and language all give nothing.
QString trackLabel(const Track &track, int number)
{
    if (track.kind == Track::Video && track.height > 0)
        return QStringLiteral("%1p").arg(track.height);
    if (!track.title.isEmpty())
        return track.title;
    if (const QString language = languageName(track.language); !language.isEmpty())
        return language;
    return QStringLiteral("المسار %1").arg(number);
}

} // namespace

QList<TrackChoice> trackMenu(const QList<Track> &tracks, bool autoQuality)
{
    QList<TrackChoice> menu;
    // Adds a whole section or nothing. `least` counts real tracks, not the "none" or "auto" row,
    // and an empty `noneLabel` leaves that row out.
    const auto section = [&](Track::Kind kind, const QString &header, int least, const QString &noneLabel,
                             bool noneChecked) {
        QList<Track> ofKind;
        for (const Track &track : tracks)
            if (track.kind == kind)
                ofKind << track;
        if (ofKind.size() < least)
            return;
        // mpv's order is kept between equal heights. Sorting comes before numbering, so a fallback
        // label matches the place shown in the menu.
        if (kind == Track::Video)
            std::stable_sort(ofKind.begin(), ofKind.end(),
                             [](const Track &a, const Track &b) { return a.height > b.height; });
        // The header's id of -1 keeps it apart from id 0, the "none" or "auto" row.
        menu << TrackChoice{kind, -1, header, false, true};
        if (!noneLabel.isEmpty())
            menu << TrackChoice{kind, 0, noneLabel, noneChecked, false};
        for (int i = 0; i < ofKind.size(); ++i) {
            const Track &track = ofKind.at(i);
            // mpv marks the video track it plays as selected even when it chose it itself. With
            // 480 and 1080 on offer and automatic quality on, only the "auto" row is checked,
            // above 1080p and 480p.
            const bool checked = track.selected && !(kind == Track::Video && autoQuality);
            menu << TrackChoice{kind, track.id, trackLabel(track, i + 1), checked, false};
        }
    };
    const bool noSubtitle = std::none_of(tracks.begin(), tracks.end(),
                                         [](const Track &t) { return t.kind == Track::Subtitle && t.selected; });
    // A kind is offered only when there is a choice to make.
    section(Track::Subtitle, QStringLiteral("الترجمة"), 1, QStringLiteral("بلا ترجمة"), noSubtitle);
    // A single subtitle track can still be turned on or off, so one is enough above; a single
    // audio track leaves nothing to choose.
    section(Track::Audio, QStringLiteral("الصوت"), 2, QString(), false);
    section(Track::Video, QStringLiteral("الجودة"), 2, QStringLiteral("تلقائي"), autoQuality);
    return menu;
}

QString resumeTimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const auto total = qint64(std::floor(seconds));
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    // Minutes are padded here even without hours, unlike in formatTime: 65 seconds give "01:05",
    // not "1:05".
    const QString minutes = QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + minutes : minutes;
}

QString resumeText(double seconds)
{
    return QStringLiteral("متابعة من ") + resumeTimeText(seconds);
}

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool fullScreen, bool paused)
{
    // Shift is not in this mask, because many layouts need it to type a question mark.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::None;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return KeyAction::SeekToTenth;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_K: return KeyAction::TogglePause;
    case Qt::Key_Left: return KeyAction::SeekBack;
    case Qt::Key_Right: return KeyAction::SeekForward;
    case Qt::Key_J: return KeyAction::SeekBackLong;
    case Qt::Key_L: return KeyAction::SeekForwardLong;
    case Qt::Key_Home: return KeyAction::SeekToStart;
    case Qt::Key_End: return KeyAction::SeekToEnd;
    case Qt::Key_Comma: return paused ? KeyAction::FrameBack : KeyAction::None;
    case Qt::Key_Period: return paused ? KeyAction::FrameForward : KeyAction::None;
    case Qt::Key_Up: return KeyAction::VolumeUp;
    case Qt::Key_Down: return KeyAction::VolumeDown;
    case Qt::Key_M: return KeyAction::ToggleMute;
    case Qt::Key_F: return KeyAction::ToggleFullScreen;
    case Qt::Key_Escape: return fullScreen ? KeyAction::LeaveFullScreen : KeyAction::None;
    case Qt::Key_BracketLeft: return KeyAction::SpeedDown;
    case Qt::Key_BracketRight: return KeyAction::SpeedUp;
    case Qt::Key_N: return KeyAction::NextLesson;
    case Qt::Key_P: return KeyAction::PreviousLesson;
    case Qt::Key_C: return KeyAction::ToggleSubtitles;
    case Qt::Key_Question: return KeyAction::ShowShortcuts;
    default: return KeyAction::None;
    }
}

int keyTenth(int key)
{
    // Any other key also gives 0, the same as the digit 0, so the result means something only
    // after keyAction has returned SeekToTenth.
    return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : 0;
}

QList<Shortcut> shortcuts()
{
    // The literals hold arrows and Arabic as UTF-8 bytes. This list is text only: a key changed in
    // keyAction, or a step changed in kSeekStepSeconds or kLongSeekSeconds, must be changed here
    // by hand.
    const auto s = [](const char *keys, const char *action) {
        return Shortcut{QString::fromUtf8(keys), QString::fromUtf8(action)};
    };
    return {
        s("Space / K", "تشغيل أو إيقاف مؤقت"),
        s("→", "تقديم 5 ثوانٍ"),
        s("←", "ترجيع 5 ثوانٍ"),
        s("L", "تقديم 10 ثوانٍ"),
        s("J", "ترجيع 10 ثوانٍ"),
        s("0 – 9", "الانتقال إلى عُشر الدرس (0 بدايته، 5 منتصفه)"),
        s("Home / End", "بداية الدرس / نهايته"),
        s(". / ,", "إطار للأمام / للخلف أثناء الإيقاف المؤقت"),
        s("↑ / ↓", "رفع الصوت / خفضه"),
        s("M", "كتم الصوت أو إعادته"),
        s("] / [", "زيادة السرعة / إبطاؤها"),
        s("C", "إظهار الترجمة أو إخفاؤها"),
        s("N / P", "الدرس التالي / السابق"),
        s("F", "ملء الشاشة أو الخروج منه"),
        s("Esc", "الخروج من ملء الشاشة"),
        s("Enter", "المتابعة من الموضع المحفوظ حين يظهر عرضها"),
        s("?", "عرض هذه القائمة"),
    };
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
    const Localization &strings = Localization::instance();
    if (httpStatus) {
        const int status = *httpStatus;
        // Everything outside the four named codes counts as the server's trouble, 429 and 500
        // alike.
        const QString key = status == 401 || status == 403 ? QStringLiteral("playerErrorRefused")
            : status == 404 || status == 410               ? QStringLiteral("playerErrorMissing")
                                                           : QStringLiteral("playerErrorServer");
        return strings.tr(key).arg(status);
    }
    // The keys are matched whole and by case against the error text, so a reworded reason falls
    // through to playerErrorOther.
    static const QHash<QString, QString> keys{
        {QStringLiteral("loading failed"), QStringLiteral("playerErrorUnreachable")},
        {QStringLiteral("unrecognized file format"), QStringLiteral("playerErrorFormat")},
        {QStringLiteral("no audio or video data played"), QStringLiteral("playerErrorFormat")},
        {QStringLiteral("not a web address"), QStringLiteral("playerErrorAddress")},
        {noDataError, QStringLiteral("playerNoData")},
    };
    return strings.tr(keys.value(playerError, QStringLiteral("playerErrorOther")));
}

QSize videoTextureSize(const QSizeF &itemPixels, const QSize &picture)
{
    const QSize item(qMax(1, qRound(itemPixels.width())), qMax(1, qRound(itemPixels.height())));
    // An empty picture size, as before the size is known, gives the item's full size.
    if (picture.isEmpty() || (picture.width() >= item.width() && picture.height() >= item.height()))
        return item;
    // The item's shape is kept, not the picture's: an item of 1920x1080 with a picture of 640x480
    // gives 640x360. At least one side of the picture is smaller here, so this never enlarges. A
    // very flat item could round to a height of 0, which the last step raises to 1.
    return item.scaled(picture, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace lumora::player
