// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Server text bounded before layout: titles cut whole characters, runs of
// letters get break points, HTML keeps its tags and references whole.

#include "core/utils/display_text.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace lumora;

namespace {

// Checks how DisplayText shortens text and puts break points into it, mostly with limits small
// enough to count the expected strings by hand. Each _data method fills a table, and Qt Test runs
// the method of the same name once for each row, fetching the columns by name and type. The test
// on megabytes has no table and measures its results against the class's own limits.
const QChar kBreak(0x200B);
const QString kEllipsis(QChar(0x2026));

} // namespace

class TestDisplayText : public QObject
{
    Q_OBJECT

private slots:
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short stays") << QStringLiteral("الوحدة الأولى") << 300 << QStringLiteral("الوحدة الأولى");
        QTest::newRow("at the limit stays") << QString(10, QLatin1Char('a')) << 10 << QString(10, QLatin1Char('a'));
        // The ellipsis comes on top of the limit: 11 letters with a limit of 10 give 10 letters
        // and the mark.
        QTest::newRow("long is cut") << QString(11, QLatin1Char('a')) << 10
                                     << QString(10, QLatin1Char('a')) + kEllipsis;
        // The first 8 characters are abcd and four spaces; those spaces go as well, so the mark
        // follows the word directly.
        QTest::newRow("spaces before the cut go")
            << QStringLiteral("abcd      efgh") << 8 << QStringLiteral("abcd") + kEllipsis;
        // An emoji is a pair of surrogates: never split in two.
        QTest::newRow("pair kept whole") << QStringLiteral("abc") + QString::fromUtf8("\xF0\x9F\x98\x80") + "xyz" << 4
                                         << QStringLiteral("abc") + kEllipsis;
        QTest::newRow("empty") << QString() << 10 << QString();
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(DisplayText::cut(text, limit), expected);
    }

    void titleOfMegabytes()
    {
        // One UTF-16 unit per letter and no spaces, so nothing is trimmed at the cut and each size
        // is the limit plus one for the ellipsis.
        const QString huge(2 * 1024 * 1024, QChar(0x0628));
        QCOMPARE(DisplayText::title(huge).size(), DisplayText::titleLimit + 1);
        QCOMPARE(DisplayText::description(huge).size(), DisplayText::descriptionLimit + 1);
    }

    void breakLongRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("expected");
        const QString a4(4, QLatin1Char('a'));
        QTest::newRow("words stay") << QStringLiteral("abc abcd ab") << false << QStringLiteral("abc abcd ab");
        // Ten letters with a limit of 4 split as 4, 4 and 2. A break goes in only when another
        // letter follows, so a run of exactly 4 gets none.
        QTest::newRow("a run breaks every 4")
            << QString(10, QLatin1Char('a')) << false << a4 + kBreak + a4 + kBreak + QStringLiteral("aa");
        QTest::newRow("a space starts a new run")
            << QStringLiteral("aaa aaaaa") << false << QStringLiteral("aaa aaaa") + kBreak + QStringLiteral("a");
        QTest::newRow("tags are not letters")
            << QStringLiteral("<span dir=\"rtl\">aaaaaa</span>") << true
            << QStringLiteral("<span dir=\"rtl\">aaaa") + kBreak + QStringLiteral("aa</span>");
        // The five characters of the reference count as one: three letters and the reference fill
        // the run of 4, and the break goes after the semicolon, never inside.
        QTest::newRow("a reference is one letter")
            << QStringLiteral("aaa&amp;aa") << true << QStringLiteral("aaa&amp;") + kBreak + QStringLiteral("aa");
        QTest::newRow("ampersands without references")
            << QString(6, QLatin1Char('&')) << true << QStringLiteral("&&&&") + kBreak + QStringLiteral("&&");
        // The emoji is the fourth letter of the run but takes units 4 and 5, so the break has to
        // wait until after its second half.
        QTest::newRow("pair kept whole") << QStringLiteral("aaa") + QString::fromUtf8("\xF0\x9F\x98\x80") + "a" << false
                                         << QStringLiteral("aaa") + QString::fromUtf8("\xF0\x9F\x98\x80") + kBreak
                + QStringLiteral("a");
    }
    void breakLongRuns()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QFETCH(QString, expected);
        QCOMPARE(DisplayText::breakLongRuns(text, 4, html), expected);
    }
};

LUMORA_TEST_GUILESS_MAIN(TestDisplayText)
#include "tst_display_text.moc"
