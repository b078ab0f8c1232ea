// The player's decisions that need no stream: keys, speed steps, times and
// the reason shown when a stream cannot be played.

#include "player_logic.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace lumora::player;

Q_DECLARE_METATYPE(lumora::player::KeyAction)

class TestPlayerKeys : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<KeyAction>("action");
        const int none = Qt::NoModifier;
        QTest::newRow("space") << int(Qt::Key_Space) << none << false << KeyAction::TogglePause;
        QTest::newRow("left") << int(Qt::Key_Left) << none << false << KeyAction::SeekBack;
        QTest::newRow("right") << int(Qt::Key_Right) << none << false << KeyAction::SeekForward;
        QTest::newRow("up") << int(Qt::Key_Up) << none << false << KeyAction::VolumeUp;
        QTest::newRow("down") << int(Qt::Key_Down) << none << false << KeyAction::VolumeDown;
        QTest::newRow("m") << int(Qt::Key_M) << none << false << KeyAction::ToggleMute;
        QTest::newRow("shift+M") << int(Qt::Key_M) << int(Qt::ShiftModifier) << false << KeyAction::ToggleMute;
        QTest::newRow("f") << int(Qt::Key_F) << none << false << KeyAction::ToggleFullScreen;
        QTest::newRow("f in full screen") << int(Qt::Key_F) << none << true << KeyAction::ToggleFullScreen;
        QTest::newRow("esc in full screen") << int(Qt::Key_Escape) << none << true << KeyAction::LeaveFullScreen;
        QTest::newRow("esc in the page is the page's") << int(Qt::Key_Escape) << none << false << KeyAction::None;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << none << false << KeyAction::SpeedDown;
        QTest::newRow("]") << int(Qt::Key_BracketRight) << none << false << KeyAction::SpeedUp;
        QTest::newRow("ctrl+f is the window's") << int(Qt::Key_F) << int(Qt::ControlModifier) << false << KeyAction::None;
        QTest::newRow("alt+left is the window's") << int(Qt::Key_Left) << int(Qt::AltModifier) << false << KeyAction::None;
        QTest::newRow("tab moves focus") << int(Qt::Key_Tab) << none << false << KeyAction::None;
        QTest::newRow("other letters") << int(Qt::Key_K) << none << false << KeyAction::None;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fullScreen);
        QFETCH(KeyAction, action);
        QCOMPARE(keyAction(key, Qt::KeyboardModifiers(modifiers), fullScreen), action);
    }

    void speedSteps_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("expected");
        QTest::newRow("up from normal") << 1.0 << 1 << 1.25;
        QTest::newRow("down from normal") << 1.0 << -1 << 0.75;
        QTest::newRow("held at the top") << 2.0 << 1 << 2.0;
        QTest::newRow("held at the bottom") << 0.25 << -1 << 0.25;
        QTest::newRow("off the table counts as the nearer") << 1.1 << 1 << 1.25;
        QTest::newRow("above the table") << 3.0 << -1 << 1.75;
        QTest::newRow("whole range") << 0.25 << 7 << 2.0;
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
        QCOMPARE(std::vector<double>(kSpeeds.begin(), kSpeeds.end()),
                 (std::vector<double>{0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}));
    }

    void times_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("fraction rounds down") << 9.99 << "0:09";
        QTest::newRow("minutes") << 125.0 << "2:05";
        QTest::newRow("last second of an hour") << 3599.5 << "59:59";
        QTest::newRow("hours") << 3723.0 << "1:02:03";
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
        QTest::newRow("site alone (item without link)") << "https://lumora.example" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("plain path") << "/store/a.m3u8" << false;
        QTest::newRow("mpv's own source") << "av://lavfi:testsrc" << false;
        QTest::newRow("edit list") << "edl://%20;/etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no host") << "http:///store/a.m3u8" << false;
    }

    void streamAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(isStreamAddress(address), accepted);
    }

    void failureReasons_data()
    {
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("playerError");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused playlist") << "http: HTTP error 404 Not Found\n" << "loading failed" << "HTTP 404";
        QTest::newRow("forbidden") << "HTTP error 403 Forbidden" << "loading failed" << "HTTP 403";
        QTest::newRow("no status in the log") << "Failed to open http://x/index.m3u8." << "loading failed"
                                              << "loading failed";
        QTest::newRow("not a stream") << "" << "unrecognized file format" << "unrecognized file format";
    }

    void failureReasons()
    {
        QFETCH(QString, logLine);
        QFETCH(QString, playerError);
        QFETCH(QString, reason);
        QCOMPARE(failureReason(playerError, httpStatusIn(logLine)), reason);
    }

    void videoTextureSizes_data()
    {
        QTest::addColumn<QSizeF>("item");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("texture");
        QTest::newRow("small lesson, large window") << QSizeF(960, 540) << QSize(640, 360) << QSize(640, 360);
        QTest::newRow("picture larger than the item") << QSizeF(480, 270) << QSize(1920, 1080) << QSize(480, 270);
        QTest::newRow("same size") << QSizeF(640, 360) << QSize(640, 360) << QSize(640, 360);
        QTest::newRow("size not known yet") << QSizeF(960, 540) << QSize() << QSize(960, 540);
        QTest::newRow("fractional item") << QSizeF(959.6, 539.4) << QSize(1280, 720) << QSize(960, 539);
        QTest::newRow("keeps the item's shape") << QSizeF(1000, 500) << QSize(640, 360) << QSize(640, 320);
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

LUMORA_TEST_GUILESS_MAIN(TestPlayerKeys)
#include "tst_player_keys.moc"
