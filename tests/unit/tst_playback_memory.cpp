// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the lesson player keeps between runs: positions past the first and
// before the last seconds, forgotten at the end, per account; speeds per
// course, volume and mute; a damaged file discarded.

#include "features/courses/playback_memory.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace lumora;

// Runs PlaybackMemory through QTest, mostly on files in a temporary folder that the fixture owns.
// Tests with a _data() partner run once for each row, fetching columns by name. The persistence
// tests write through one object or a raw file and read through another, so that the values
// compared come from disk. The account test instead uses the static account override and the
// shared per-account objects, state that outlives a single test and has to be put back.
class TestPlaybackMemory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Tests share the one folder, so each picks its own file name to keep its data apart from the
    // others.
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        // Must come before any path is looked up: it moves QStandardPaths to test locations, away
        // from the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    // QTest calls this after every test function and data row, also when a failed check returned
    // early, so an overridden account can't leak into the next test.
    void cleanup() { PlaybackMemory::setAccountOverride(std::nullopt); }

    // Each row: one position reported for a lesson that already had 100 s
    // kept (or nothing), and what is kept afterwards.
    void positionRules_data()
    {
        QTest::addColumn<double>("earlier"); // < 0: nothing kept before
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("kept"); // < 0: nothing kept after
        QTest::newRow("middle") << -1.0 << 61.5 << 600.0 << 61.5;
        // Both limits belong to the dropped side: with 600 s, exactly 5.0 and exactly 595.0 are
        // not kept, while 5.1 and 594.9 are.
        QTest::newRow("first seconds are not kept") << -1.0 << 5.0 << 600.0 << -1.0;
        QTest::newRow("just past them") << -1.0 << 5.1 << 600.0 << 5.1;
        // The two ends differ: an early position leaves the stored 100 alone, a late one erases
        // it.
        QTest::newRow("first seconds leave the earlier place") << 100.0 << 3.0 << 600.0 << 100.0;
        QTest::newRow("last seconds forget") << 100.0 << 595.0 << 600.0 << -1.0;
        QTest::newRow("just before them") << -1.0 << 594.9 << 600.0 << 594.9;
        QTest::newRow("the end forgets") << 100.0 << 600.0 << 600.0 << -1.0;
        QTest::newRow("unknown length keeps nothing new") << 100.0 << 300.0 << 0.0 << 100.0;
        QTest::newRow("not a time") << 100.0 << std::nan("") << 600.0 << 100.0;
        // 6 s is past the first five, but also past 10 - 5 = 5, so the rule for the end applies
        // and the earlier 100 goes.
        QTest::newRow("short lesson, no middle") << 100.0 << 6.0 << 10.0 << -1.0;
    }

    void positionRules()
    {
        QFETCH(double, earlier);
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(double, kept);
        const QString lesson = QStringLiteral("/store/courses/1/lessons/2/index.m3u8");
        PlaybackMemory memory(file("rules.json"));
        // Rows share one file name, so each starts by clearing the lesson.
        memory.forget(lesson);
        // The earlier place is stored with a length of 600, well inside the kept range, so it
        // doesn't depend on the row's own duration.
        if (earlier >= 0)
            memory.keepPosition(lesson, earlier, 600);
        memory.keepPosition(lesson, position, duration);
        if (kept < 0)
            QCOMPARE(memory.position(lesson), std::nullopt);
        else
            QCOMPARE(memory.position(lesson), std::optional(kept));
    }

    void keptAcrossRunsInAPrivateFile()
    {
        // Nothing here creates the "runs" folder; save() can only succeed if PlaybackMemory makes
        // it.
        const QString path = file("runs/account.json");
        {
            PlaybackMemory memory(path);
            QSignalSpy changed(&memory, &PlaybackMemory::positionsChanged);
            memory.keepPosition(QStringLiteral("/a"), 90, 360);
            memory.keepSpeed(QStringLiteral("7"), 1.5);
            memory.keepVolume(40, true);
            // One signal for all three calls: speed and volume changes must not be announced as
            // position changes.
            QCOMPARE(changed.size(), 1);
            QVERIFY(memory.save());
        }
        QVERIFY(!(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        PlaybackMemory again(path);
        QCOMPARE(again.position(QStringLiteral("/a")), std::optional(90.0));
        // 90 of 360 s gives 0.25; an unknown lesson gives 0.0, not an empty optional.
        QCOMPARE(again.watchedFraction(QStringLiteral("/a")), 0.25);
        QCOMPARE(again.watchedFraction(QStringLiteral("/b")), 0.0);
        QCOMPARE(again.speed(QStringLiteral("7")), std::optional(1.5));
        QCOMPARE(again.speed(QStringLiteral("8")), std::nullopt);
        // Muting is stored beside the volume, so the 40 survives it.
        QCOMPARE(again.volume(), std::optional(40.0));
        QCOMPARE(again.muted(), std::optional(true));
    }

    void damagedFileIsDiscarded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cut short") << QByteArray(R"({"positions":{"/a":{"at":9)");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        // The explicit length is needed because the first byte is zero; without it the array would
        // end there and be empty.
        QTest::newRow("binary") << QByteArray("\x00\xff\x13", 3);
    }

    void damagedFileIsDiscarded()
    {
        QFETCH(QByteArray, content);
        const QString path = file("damaged.json");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        // Closing flushes the bytes, so PlaybackMemory sees the full content.
        out.close();
        PlaybackMemory memory(path);
        QCOMPARE(memory.position(QStringLiteral("/a")), std::nullopt);
        QVERIFY(!QFile::exists(path));
        // It works on as a new one.
        memory.keepPosition(QStringLiteral("/a"), 30, 60);
        QVERIFY(memory.save());
        // A fresh object reads the file again, proving that the save replaced the discarded one.
        QCOMPARE(PlaybackMemory(path).position(QStringLiteral("/a")), std::optional(30.0));
    }

    // Entries of the wrong shape are dropped, the rest is kept.
    void strayEntriesAreDropped()
    {
        const QString path = file("stray.json");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only "/good" and speed "1" are valid: "20" is text and isn't converted, 70 lies past the
        // length of 60, negative numbers are refused, and a muted value of 1 is not a boolean.
        out.write(R"({"positions":{"/good":{"at":20,"of":60},"/text":{"at":"20","of":60},"/past":{"at":70,"of":60},)"
                  R"("/neg":{"at":-3,"of":60}},"speeds":{"1":1.25,"2":"fast","3":-1},"volume":"loud","muted":1})");
        out.close();
        PlaybackMemory memory(path);
        QCOMPARE(memory.position(QStringLiteral("/good")), std::optional(20.0));
        for (const char *lesson : {"/text", "/past", "/neg"})
            QCOMPARE(memory.position(QString::fromLatin1(lesson)), std::nullopt);
        QCOMPARE(memory.speed(QStringLiteral("1")), std::optional(1.25));
        QCOMPARE(memory.speed(QStringLiteral("2")), std::nullopt);
        QCOMPARE(memory.speed(QStringLiteral("3")), std::nullopt);
        QCOMPARE(memory.volume(), std::nullopt);
        QCOMPARE(memory.muted(), std::nullopt);
    }

    // Each account has its own positions; nobody signed in keeps nothing.
    void positionsArePerAccount()
    {
        PlaybackMemory::setAccountOverride(QString());
        QCOMPARE(PlaybackMemory::forCurrentAccount(), nullptr);
        PlaybackMemory::setAccountOverride(QStringLiteral("11"));
        PlaybackMemory *first = PlaybackMemory::forCurrentAccount();
        PlaybackMemory::setAccountOverride(QStringLiteral("12"));
        PlaybackMemory *second = PlaybackMemory::forCurrentAccount();
        // Stops the test before either pointer is used if one is null.
        QVERIFY(first && second && first != second);
        QVERIFY(first->path().startsWith(PlaybackMemory::folder()));
        // The account id must not be readable in the file's path.
        QVERIFY(!first->path().contains(QStringLiteral("11")));
        first->keepPosition(QStringLiteral("/x"), 50, 100);
        QCOMPARE(second->position(QStringLiteral("/x")), std::nullopt);
        PlaybackMemory::setAccountOverride(QStringLiteral("11"));
        // Returning to an account gives the same object again, so pointers obtained earlier stay
        // usable across a switch.
        QCOMPARE(PlaybackMemory::forCurrentAccount(), first);
        first->forget(QStringLiteral("/x"));
    }

    void lessonKeys_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("key");
        // The key drops scheme, host and port, so a place is found again when the same lesson is
        // served from another port; the query stays part of the key.
        QTest::newRow("site and link") << "http://127.0.0.1:8080/store/courses/1/lessons/2/index.m3u8"
                                       << "/store/courses/1/lessons/2/index.m3u8";
        QTest::newRow("another port, same lesson") << "http://127.0.0.1:9090/store/courses/1/lessons/2/index.m3u8"
                                                   << "/store/courses/1/lessons/2/index.m3u8";
        QTest::newRow("query kept") << "https://site.example/v.m3u8?token=a"
                                    << "/v.m3u8?token=a";
    }

    void lessonKeys()
    {
        QFETCH(QString, address);
        QFETCH(QString, key);
        QCOMPARE(PlaybackMemory::lessonKey(address), key);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included here for the test
// slots to be found.
LUMORA_TEST_GUILESS_MAIN(TestPlaybackMemory)
#include "tst_playback_memory.moc"
