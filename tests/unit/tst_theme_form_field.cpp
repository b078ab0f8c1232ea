// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// CustomFormField's input filters: what a person may type or paste.
#include "core/widgets/control_support.h"
#include "tests/support/test_main.h"

#include <QJSEngine>
#include <QtTest>

using namespace lumora;

// Feeds typed text through ControlSupport::filterInput and compares what is left. Each row gives
// the filter list as JavaScript source, which filters() evaluates in a fresh engine; an empty cell
// becomes an undefined value, meaning that no list was given. The previous text is "prev" in every
// row, so that word in a result means the edit was rejected.
class TstThemeFormField : public QObject
{
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<QString>("filters"); // a JS expression; empty = not given
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no filter") << false << "" << "a1 b2!" << "a1 b2!";
        QTest::newRow("digits only drops letters and symbols")
            << true << "" << "7a9-1 2x" << "7912";
        // The first two are Arabic-Indic digits, which Unicode also classes as digits; they are
        // dropped and the ASCII 0 stays.
        QTest::newRow("digits only: ASCII digits") << true << "" << "٧٩0" << "0";
        // Digits only would leave "12"; the list takes its place and keeps the matches of the
        // pattern.
        QTest::newRow("filters replace digits only") << true << "[/[a-z]/]" << "a1b2c" << "abc";
        QTest::newRow("an empty list replaces it too") << true << "[]" << "a1" << "a1";
        QTest::newRow("undefined is not given") << true << "undefined" << "a1" << "1";
        QTest::newRow("pattern text") << false << "['[A-Z]']" << "aBcD" << "BD";
        QTest::newRow("deny") << false << "[{deny: /\\s/}]" << "79 0 1" << "7901";
        QTest::newRow("max length") << false << "[{maxLength: 3}]" << "12345" << "123";
        // The pattern turns "a1b2c3" into "123" and the limit cuts it to "12". The other way
        // round, "a1" would leave just "1".
        QTest::newRow("in order") << false << "[/[0-9]/, {maxLength: 2}]" << "a1b2c3" << "12";
        QTest::newRow("function") << false << "[t => t.toUpperCase()]" << "abc" << "ABC";
        QTest::newRow("function sees the previous text")
            << false << "[(t, previous) => t.length > 4 ? previous : t]" << "12345" << "prev";
        QTest::newRow("a function that fails keeps the edit")
            << false << "[t => { throw new Error('x') }]" << "abc" << "abc";
        QTest::newRow("a function returning no text keeps the edit") << false << "[t => 42]" << "abc" << "abc";
        QTest::newRow("unknown entries are skipped") << false << "[42, {}, /[a-z]/]" << "a1" << "a";
        // Even a value that is no list switches digits only off, so the letter stays.
        QTest::newRow("not a list: nothing filtered") << true << "({})" << "a1" << "a1";
    }
    void filters()
    {
        QFETCH(bool, digitsOnly);
        QFETCH(QString, filters);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QJSEngine engine;
        const QJSValue list = filters.isEmpty() ? QJSValue() : engine.evaluate(filters);
        // Stops on a mistyped expression, whose error object would otherwise go to the filter as
        // if it were the row's input.
        QVERIFY2(!list.isError(), qPrintable(list.toString()));
        QCOMPARE(ControlSupport().filterInput(typed, QStringLiteral("prev"), digitsOnly, list), expected);
    }
};

LUMORA_TEST_GUILESS_MAIN(TstThemeFormField)
#include "tst_theme_form_field.moc"
