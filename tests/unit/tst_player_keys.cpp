// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's decisions that need no stream: keys, speed steps, times and
// the reason shown when a stream cannot be played.

#include "core/localization.h"
#include "player_logic.h"
#include "tests/support/test_main.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using namespace lumora::player;

// Hands plain values to the player's free functions and compares what comes back, so no window or
// stream is opened. Most tests come in pairs: a slot ending in _data fills a table of named rows,
// and Qt Test runs the slot of the same name once per row, fetching the columns by name with
// QFETCH. The tests share no state and can run in any order. KeyAction is declared a metatype
// because the key table carries it in a QVariant column.
Q_DECLARE_METATYPE(lumora::player::KeyAction)

class TestPlayerKeys : public QObject
{
    Q_OBJECT

private slots:
    // The rows are run both playing and paused by keys(), so a key belongs here if the pause does
    // not change its answer. Comma and period depend on the pause and are tested in frameKeys()
    // instead.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<KeyAction>("action");
        // A cell must have exactly the type of its column, so the Qt enum values are turned into
        // int here and in the rows.
        const int none = Qt::NoModifier;
        QTest::newRow("space") << int(Qt::Key_Space) << none << false << KeyAction::TogglePause;
        QTest::newRow("k") << int(Qt::Key_K) << none << false << KeyAction::TogglePause;
        // The progress bar is drawn left to right in both reading
        // directions, so Right is forward in an Arabic window too.
        QTest::newRow("left") << int(Qt::Key_Left) << none << false << KeyAction::SeekBack;
        QTest::newRow("right") << int(Qt::Key_Right) << none << false << KeyAction::SeekForward;
        QTest::newRow("j") << int(Qt::Key_J) << none << false << KeyAction::SeekBackLong;
        QTest::newRow("l") << int(Qt::Key_L) << none << false << KeyAction::SeekForwardLong;
        // The digits share one action; which digit it was comes from keyTenth(). The keypad
        // modifier must not block a key the way Ctrl and Alt do.
        QTest::newRow("0") << int(Qt::Key_0) << none << false << KeyAction::SeekToTenth;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << false << KeyAction::SeekToTenth;
        QTest::newRow("home") << int(Qt::Key_Home) << none << false << KeyAction::SeekToStart;
        QTest::newRow("end") << int(Qt::Key_End) << none << false << KeyAction::SeekToEnd;
        QTest::newRow("n") << int(Qt::Key_N) << none << false << KeyAction::NextLesson;
        QTest::newRow("shift+P") << int(Qt::Key_P) << int(Qt::ShiftModifier) << false << KeyAction::PreviousLesson;
        QTest::newRow("c") << int(Qt::Key_C) << none << false << KeyAction::ToggleSubtitles;
        // The question mark is commonly typed with Shift, so a mapping that turned down every
        // modifier would lose it.
        QTest::newRow("?") << int(Qt::Key_Question) << int(Qt::ShiftModifier) << false << KeyAction::ShowShortcuts;
        QTest::newRow("ctrl+n is the window's")
            << int(Qt::Key_N) << int(Qt::ControlModifier) << false << KeyAction::None;
        QTest::newRow("up") << int(Qt::Key_Up) << none << false << KeyAction::VolumeUp;
        QTest::newRow("down") << int(Qt::Key_Down) << none << false << KeyAction::VolumeDown;
        QTest::newRow("m") << int(Qt::Key_M) << none << false << KeyAction::ToggleMute;
        QTest::newRow("shift+M") << int(Qt::Key_M) << int(Qt::ShiftModifier) << false << KeyAction::ToggleMute;
        QTest::newRow("f") << int(Qt::Key_F) << none << false << KeyAction::ToggleFullScreen;
        QTest::newRow("f in full screen") << int(Qt::Key_F) << none << true << KeyAction::ToggleFullScreen;
        // Escape is the key whose answer depends on fullScreen: true gives LeaveFullScreen, false
        // gives None, which leaves the key to the page. F gives the same toggle in both states.
        QTest::newRow("esc in full screen") << int(Qt::Key_Escape) << none << true << KeyAction::LeaveFullScreen;
        QTest::newRow("esc in the page is the page's") << int(Qt::Key_Escape) << none << false << KeyAction::None;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << none << false << KeyAction::SpeedDown;
        QTest::newRow("]") << int(Qt::Key_BracketRight) << none << false << KeyAction::SpeedUp;
        // F and Left have actions of their own in the rows above; with Ctrl or Alt held they must
        // give None, so the window's shortcuts are not taken over.
        QTest::newRow("ctrl+f is the window's") << int(Qt::Key_F) << int(Qt::ControlModifier) << false << KeyAction::None;
        QTest::newRow("alt+left is the window's") << int(Qt::Key_Left) << int(Qt::AltModifier) << false << KeyAction::None;
        QTest::newRow("tab moves focus") << int(Qt::Key_Tab) << none << false << KeyAction::None;
        QTest::newRow("other letters") << int(Qt::Key_Q) << none << false << KeyAction::None;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fullScreen);
        QFETCH(KeyAction, action);
        // The fourth argument, the paused state, is left at its default here and set to true in
        // the second call; both must give the row's action.
        QCOMPARE(keyAction(key, Qt::KeyboardModifiers(modifiers), fullScreen), action);
        // Nothing above changes with a pause.
        QCOMPARE(keyAction(key, Qt::KeyboardModifiers(modifiers), fullScreen, true), action);
    }

    // One frame on or back only while paused; playing, the keys are left
    // alone.
    void frameKeys()
    {
        // The last argument is the paused state. The same two keys are tried with true and then
        // false, so the pause alone decides between a frame step and None.
        QCOMPARE(keyAction(Qt::Key_Comma, Qt::NoModifier, false, true), KeyAction::FrameBack);
        QCOMPARE(keyAction(Qt::Key_Period, Qt::NoModifier, false, true), KeyAction::FrameForward);
        QCOMPARE(keyAction(Qt::Key_Comma, Qt::NoModifier, false, false), KeyAction::None);
        QCOMPARE(keyAction(Qt::Key_Period, Qt::NoModifier, false, false), KeyAction::None);
    }

    // Gives the number that goes with SeekToTenth. The first, a middle and the last digit are
    // checked, so an offset or a reversed order would show.
    void tenths()
    {
        QCOMPARE(keyTenth(Qt::Key_0), 0);
        QCOMPARE(keyTenth(Qt::Key_5), 5);
        QCOMPARE(keyTenth(Qt::Key_9), 9);
    }

    // The sheet names every key the player answers to.
    void sheetListsEveryShortcut()
    {
        QString sheet;
        for (const Shortcut &shortcut : shortcuts()) {
            QVERIFY(!shortcut.action.isEmpty());
            // One character from U+0600 to U+06FF, the Arabic block, is enough to show that the
            // action is described in Arabic and was not left in English.
            QVERIFY2(shortcut.action.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))),
                     qPrintable(shortcut.action));
            // The space keeps the keys of neighbouring entries apart; run together, they could
            // form a name that no entry holds.
            sheet += shortcut.keys + QLatin1Char(' ');
        }
        // The search is for a case-sensitive piece of text, so the p in "Space" does not count as
        // the P key. The arrows lie outside Latin-1, hence fromUtf8 below.
        for (const char *key : {"Space", "K", "J", "L", "→", "←", "0", "9", "Home", "End", ",",     ".",
                                "↑",     "↓", "M", "[", "]", "C", "N", "P", "F",    "Esc", "Enter", "?"})
            QVERIFY2(sheet.contains(QString::fromUtf8(key)), key);
    }

    // What the tracks menu offers for a stream's track-list.
    void tracksMenu_data()
    {
        // Builds one entry of a track-list as mpv reports it. An empty language or a height of 0
        // leaves its key out altogether, so the rows also cover entries where the key is missing.
        const auto track = [](const char *type, qint64 id, const char *lang, bool selected, int height = 0) {
            QVariantMap map{{QStringLiteral("type"), QString::fromLatin1(type)},
                            {QStringLiteral("id"), id},
                            {QStringLiteral("selected"), selected}};
            if (*lang)
                map.insert(QStringLiteral("lang"), QString::fromLatin1(lang));
            if (height)
                map.insert(QStringLiteral("demux-h"), height);
            return QVariant(map);
        };
        QTest::addColumn<QVariantList>("trackList");
        // When true, the tick in the quality section stands at the automatic entry, even though
        // one of the video tracks is marked as selected.
        QTest::addColumn<bool>("autoQuality");
        QTest::addColumn<QStringList>("menu"); // "#" header, "*" checked
        // A single picture or a single audio track brings no section, because a menu with one
        // entry offers no choice.
        QTest::newRow("one picture, nothing to choose")
            << QVariantList{track("video", 1, "", true, 360)} << true << QStringList{};
        QTest::newRow("one audio track is no choice")
            << QVariantList{track("video", 1, "", true, 360), track("audio", 1, "ar", true)} << true << QStringList{};
        // No subtitle track is selected, so the tick falls on the entry for no subtitles. The 360p
        // track is selected, yet the tick stays on the automatic entry because autoQuality is
        // true.
        QTest::newRow("demo lesson: two qualities, two subtitles")
            << QVariantList{track("video", 1, "", true, 360), track("video", 2, "", false, 240),
                            track("sub", 1, "ar", false), track("sub", 2, "en", false)}
            << true
            << QStringList{"#الترجمة", "*بلا ترجمة", "العربية", "English", "#الجودة", "*تلقائي", "360p", "240p"};
        // The 240 track comes first in the input but 720p comes first in the menu, so qualities
        // run from high to low. One subtitle track is enough for a section, since turning it off
        // is the other choice.
        QTest::newRow("chosen subtitle and quality")
            << QVariantList{track("video", 2, "", false, 240), track("video", 1, "", true, 720),
                            track("sub", 1, "ar", true)}
            << false << QStringList{"#الترجمة", "بلا ترجمة", "*العربية", "#الجودة", "تلقائي", "*720p", "240p"};
        // A track without a language is labelled with its number, here 2. The audio section has no
        // entry for off or automatic.
        QTest::newRow("two audio tracks, one unnamed")
            << QVariantList{track("audio", 1, "ar", true), track("audio", 2, "", false)} << true
            << QStringList{"#الصوت", "*العربية", "المسار 2"};
        // A cover picture arrives as a video track marked albumart. Counted as a quality, it would
        // make two video tracks and bring up a quality section with nothing useful in it.
        QTest::newRow("cover picture and unknown kinds left out") << QVariantList{
            track("video", 1, "", true, 360), QVariantMap{{"type", "video"}, {"id", 2}, {"albumart", true}},
            QVariantMap{{"type", "data"}, {"id", 3}}} << true << QStringList{};
    }

    // Flattens each choice into one string, so a single comparison covers the order, the headers,
    // the ticks and the labels.
    void tracksMenu()
    {
        QFETCH(QVariantList, trackList);
        QFETCH(bool, autoQuality);
        QFETCH(QStringList, menu);
        QStringList shown;
        // The header flag is tested before the tick, so a header shows as "#" whatever its checked
        // value is.
        for (const TrackChoice &choice : trackMenu(tracksFrom(trackList), autoQuality))
            shown << (choice.header        ? QStringLiteral("#")
                          : choice.checked ? QStringLiteral("*")
                                           : QString())
                    + choice.label;
        QCOMPARE(shown, menu);
    }

    // Minutes are padded to two digits here, unlike in formatTime(): 125 seconds give 02:05, not
    // 2:05. Hours are not padded: 3723 is 3600 + 2 * 60 + 3, which gives 1:02:03. Fractions are
    // cut, so 7.9 gives 00:07.
    void resumeTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << 7.9 << "متابعة من 00:07";
        QTest::newRow("minutes") << 125.0 << "متابعة من 02:05";
        QTest::newRow("last second of an hour") << 3599.0 << "متابعة من 59:59";
        QTest::newRow("past an hour") << 3723.0 << "متابعة من 1:02:03";
        QTest::newRow("ten hours") << 36000.0 << "متابعة من 10:00:00";
    }

    void resumeTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(resumeText(seconds), text);
    }

    // steps is a signed count of places to move in the speed table, not an amount added to the
    // speed.
    void speedSteps_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("expected");
        QTest::newRow("up from normal") << 1.0 << 1 << 1.25;
        QTest::newRow("down from normal") << 1.0 << -1 << 0.75;
        QTest::newRow("held at the top") << 2.0 << 1 << 2.0;
        QTest::newRow("held at the bottom") << 0.25 << -1 << 0.25;
        // 1.1 is 0.10 from 1 and 0.15 from 1.25, so it counts as 1, and one step up gives 1.25. In
        // the next row 3.0 counts as 2, and one step down gives 1.75.
        QTest::newRow("off the table counts as the nearer") << 1.1 << 1 << 1.25;
        QTest::newRow("above the table") << 3.0 << -1 << 1.75;
        QTest::newRow("whole range") << 0.25 << 7 << 2.0;
        // 0.5 is at index 1; 20 steps on would be index 21, which is held at the last index, 7,
        // where 2.0 stands.
        QTest::newRow("past the range") << 0.5 << 20 << 2.0;
    }

    void speedSteps()
    {
        QFETCH(double, current);
        QFETCH(int, steps);
        QFETCH(double, expected);
        QCOMPARE(stepSpeed(current, steps), expected);
    }

    void speedsAreTheEightOffered()
    {
        // The order matters as much as the values, because stepping goes by place in this table.
        // The extra parentheses below keep the commas of the list from splitting the macro's
        // arguments.
        QCOMPARE(std::vector<double>(kSpeeds.begin(), kSpeeds.end()),
                 (std::vector<double>{0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}));
    }

    // Minutes are written without a leading zero below one hour and with one above it: 2:05, but
    // 1:02:03.
    void times_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("fraction rounds down") << 9.99 << "0:09";
        QTest::newRow("minutes") << 125.0 << "2:05";
        // Rounding 3599.5 up would reach 3600 and show 1:00:00, a time not yet reached, so the
        // fraction is cut.
        QTest::newRow("last second of an hour") << 3599.5 << "59:59";
        QTest::newRow("hours") << 3723.0 << "1:02:03";
        // Values that are no usable time show as 0:00. NaN and infinity have to be caught before
        // any conversion to an integer, which C++ leaves undefined for them.
        QTest::newRow("negative") << -4.0 << "0:00";
        QTest::newRow("not a number") << std::nan("") << "0:00";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0:00";
    }

    void times()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatTime(seconds), text);
    }

    void streamAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("site and link") << "http://127.0.0.1:8080/store/courses/1/lessons/2/index.m3u8" << true;
        QTest::newRow("https") << "https://lumora.example/store/a.m3u8" << true;
        // An address without a path is accepted: the check looks at the form of the address, not
        // at whether a stream will be found there.
        QTest::newRow("site alone (item without link)") << "https://lumora.example" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("plain path") << "/store/a.m3u8" << false;
        // mpv has source kinds of its own that look like addresses, and an edit list can name
        // local files. Having a scheme is therefore not enough to be accepted.
        QTest::newRow("mpv's own source") << "av://lavfi:testsrc" << false;
        QTest::newRow("edit list") << "edl://%20;/etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
        // The scheme is right but the host between the slashes is empty, so there is no server to
        // ask.
        QTest::newRow("no host") << "http:///store/a.m3u8" << false;
    }

    void streamAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(isStreamAddress(address), accepted);
    }

    // The first four rows share the same player error, so there the status found in the log, or
    // its absence, decides the sentence: 404 missing, 403 refused, 502 server, none unreachable.
    // The remaining rows have no log line and are told apart by the player's error text.
    void failureReasons_data()
    {
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("playerError");
        QTest::addColumn<QString>("key"); // of the sentence shown, with the status as %1
        QTest::newRow("refused playlist") << "http: HTTP error 404 Not Found\n" << "loading failed"
                                          << "playerErrorMissing";
        QTest::newRow("forbidden") << "HTTP error 403 Forbidden" << "loading failed" << "playerErrorRefused";
        QTest::newRow("server error") << "HTTP error 502 Bad Gateway" << "loading failed" << "playerErrorServer";
        QTest::newRow("no status in the log") << "Failed to open http://x/index.m3u8." << "loading failed"
                                              << "playerErrorUnreachable";
        QTest::newRow("not a stream") << "" << "unrecognized file format" << "playerErrorFormat";
        QTest::newRow("nothing played") << "" << "no audio or video data played" << "playerErrorFormat";
        QTest::newRow("not a web address") << "" << "not a web address" << "playerErrorAddress";
        QTest::newRow("no data") << "" << noDataError << "playerNoData";
        // An error text that no other row uses falls back to the general sentence.
        QTest::newRow("anything else") << "" << "video output initialization failed" << "playerErrorOther";
    }

    // The student reads a sentence in the window's language, never the
    // player's English words.
    void failureReasons()
    {
        QFETCH(QString, logLine);
        QFETCH(QString, playerError);
        QFETCH(QString, key);
        const std::optional<int> status = httpStatusIn(logLine);
        QString expected = Localization::instance().tr(key);
        // Relies on a key without a sentence coming back unchanged. Without this check, a missing
        // sentence could match itself in the comparison below and pass.
        QVERIFY2(expected != key, "no sentence for the key");
        // The status is filled in only when there is one; a sentence that still expects it keeps
        // its %1 and fails the last check.
        if (status)
            expected = expected.arg(*status);
        const QString reason = failureReason(playerError, status);
        QCOMPARE(reason, expected);
        // A new row needs a playerError that is not empty, because every string contains the empty
        // string and this would fail.
        QVERIFY(!reason.contains(playerError));
        QVERIFY(!reason.contains(QLatin1Char('%')));
    }

    // A short drop of the network is ridden out from what was read ahead,
    // and broken HTTP reads are opened again.
    void streamReadsAheadAndReconnects()
    {
        // Copied into a map to look options up by name. A missing option reads as empty, and
        // toInt() then gives 0, which fails the limits below.
        QMap<QByteArray, QByteArray> options;
        for (const auto &[name, value] : streamOptions())
            options.insert(name, value);
        QCOMPARE(options.value("cache"), "yes");
        // Lower limits in seconds, not exact values, so the buffer can be tuned without touching
        // the test as long as 30 seconds are still read ahead.
        QVERIFY(options.value("demuxer-readahead-secs").toInt() >= 30);
        QVERIFY(options.value("cache-secs").toInt() >= 30);
        QVERIFY(options.value("network-timeout").toInt() > 0);
        // These are passed on to FFmpeg's HTTP reader. reconnect_streamed is needed besides
        // reconnect, since it extends reopening to streams that cannot be seeked.
        const QByteArray lavf = options.value("stream-lavf-o");
        QVERIFY(lavf.contains("reconnect=1"));
        QVERIFY(lavf.contains("reconnect_streamed=1"));
        // The stall limit is in milliseconds and the timeout in seconds, hence the factor. The
        // limit must be the longer one, so that a hanging read times out before playback counts as
        // stalled.
        QVERIFY(kStallLimitMs > kNetworkTimeoutSeconds * 1000);
    }

    // The texture is no larger than the item needs and no finer than the picture can fill; the
    // rest of the enlarging is left to the drawing of the item.
    void videoTextureSizes_data()
    {
        QTest::addColumn<QSizeF>("item");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("texture");
        QTest::newRow("small lesson, large window") << QSizeF(960, 540) << QSize(640, 360) << QSize(640, 360);
        QTest::newRow("picture larger than the item") << QSizeF(480, 270) << QSize(1920, 1080) << QSize(480, 270);
        QTest::newRow("same size") << QSizeF(640, 360) << QSize(640, 360) << QSize(640, 360);
        // A default QSize is invalid, with both sides -1, so the item's own size is used until the
        // picture's size is known.
        QTest::newRow("size not known yet") << QSizeF(960, 540) << QSize() << QSize(960, 540);
        QTest::newRow("fractional item") << QSizeF(959.6, 539.4) << QSize(1280, 720) << QSize(960, 539);
        // The width allows a scale of 640 / 1000 = 0.64 and the height 360 / 500 = 0.72. The
        // smaller one is used for both sides, so 1000 x 500 becomes 640 x 320 and the picture is
        // not distorted.
        QTest::newRow("keeps the item's shape") << QSizeF(1000, 500) << QSize(640, 360) << QSize(640, 320);
        // Each side is held at 1 or more, because a texture with an empty side cannot be created.
        QTest::newRow("item not laid out") << QSizeF(0, 0) << QSize(640, 360) << QSize(1, 1);
    }

    void videoTextureSizes()
    {
        QFETCH(QSizeF, item);
        QFETCH(QSize, picture);
        QFETCH(QSize, texture);
        QCOMPARE(videoTextureSize(item, picture), texture);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without it the class would have no meta-object to link against.
LUMORA_TEST_GUILESS_MAIN(TestPlayerKeys)
#include "tst_player_keys.moc"
