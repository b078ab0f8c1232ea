// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The date texts: notifications' "d MMM y  hh:mm" on the 12-hour clock and
// the blog's "d MMM y", both in UTC, in the language's month names and
// digits.

#include "core/localization.h"
#include "core/utils/date_utils.h"
#include "tests/support/test_main.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

using namespace lumora;

class TestDates : public QObject
{
    Q_OBJECT

    static qint64 utc(int y, int mo, int d, int h, int mi)
    {
        // Turns a UTC calendar time into milliseconds since the epoch, the unit the formatting
        // functions take. Months count from 1.
        return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toMSecsSinceEpoch();
    }

private slots:
    // Runs once before the tests. Test mode points the standard paths at separate locations, so
    // the later Localization::init() calls stay away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void english_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Hour 0 is written as 12 on the 12-hour clock. The text has no AM or PM, so midnight and
        // noon both read "12:00".
        QTest::newRow("epoch") << qint64(0) << QStringLiteral("1 Jan 1970  12:00");
        QTest::newRow("noon") << utc(2024, 1, 1, 12, 0) << QStringLiteral("1 Jan 2024  12:00");
        QTest::newRow("afternoon is 12-hour") << utc(2024, 3, 9, 13, 5) << QStringLiteral("9 Mar 2024  01:05");
        QTest::newRow("before midnight") << utc(2023, 12, 31, 23, 59) << QStringLiteral("31 Dec 2023  11:59");
        // 59'999 ms is one millisecond short of the next minute, so rounding instead of truncating
        // would give 09:31.
        QTest::newRow("seconds are dropped") << utc(2024, 7, 15, 9, 30) + 59'999 << QStringLiteral("15 Jul 2024  09:30");
    }
    void english()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(timeStampToDateHour(ms, QLocale(QStringLiteral("en"))), text);
    }

    void utcWhateverTheLocalZone()
    {
        // Amman is ahead of UTC, so 23:30 UTC already falls on 2 January there; using the local
        // zone would change the day as well as the hour.
        qputenv("TZ", "Asia/Amman");
        QCOMPARE(timeStampToDateHour(utc(2024, 1, 1, 23, 30), QLocale(QStringLiteral("en"))),
                 QStringLiteral("1 Jan 2024  11:30"));
        qunsetenv("TZ");
    }

    void arabicUsesItsMonthNamesAndDigits()
    {
        // The expected month name and digits come from QLocale itself, so the test does not depend
        // on one spelling in the locale data.
        const QLocale ar(QStringLiteral("ar"));
        const QString text = timeStampToDateHour(utc(2024, 1, 1, 12, 0), ar);
        QVERIFY2(text.contains(ar.monthName(1, QLocale::ShortFormat)), qPrintable(text));
        QVERIFY2(text.contains(ar.toString(12)), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Jan")));
        // The current language of the string tables decides.
        Localization::instance().init();
        QCOMPARE(timeStampToDateHour(utc(2024, 1, 1, 12, 0)), text);
    }

    void blogDate()
    {
        const qint64 noon = utc(2023, 11, 14, 12, 0);
        QCOMPARE(timeStampToDate(noon, QLocale(QStringLiteral("en"))), QStringLiteral("14 Nov 2023"));
        // Missing times are passed as 0.
        QCOMPARE(timeStampToDate(0, QLocale(QStringLiteral("en"))), QStringLiteral("1 Jan 1970"));
        // Late in the day in UTC is still that day, whatever the local zone.
        qputenv("TZ", "Pacific/Kiritimati");
        // Kiritimati is 14 hours ahead of UTC, so locally this moment is already 15 November.
        QCOMPARE(timeStampToDate(utc(2023, 11, 14, 23, 59), QLocale(QStringLiteral("en"))), QStringLiteral("14 Nov 2023"));
        qunsetenv("TZ");

        const QLocale ar(QStringLiteral("ar"));
        const QString arabic = timeStampToDate(noon, ar);
        // toString(2023) may insert a thousands separator, which a year must not show, so it is
        // removed from the expected text.
        QCOMPARE(arabic, ar.toString(14) + u' ' + ar.monthName(11, QLocale::ShortFormat) + u' '
                     + ar.toString(2023).remove(ar.groupSeparator()));
        QVERIFY2(!arabic.contains(u'1'), qPrintable(arabic)); // Arabic-Indic digits
        Localization::instance().init();
        QCOMPARE(Localization::instance().locale(), QStringLiteral("ar"));
        // The time is passed as a double, which holds millisecond values of this size exactly, so
        // the result can match the integer version.
        QCOMPARE(DateUtils::create(nullptr, nullptr)->timeStampToDate(double(noon)), arabic);
    }
};

LUMORA_TEST_MAIN(TestDates)
#include "tst_dates.moc"
