// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A test file ends with LUMORA_TEST_MAIN(TestClass) (a QGuiApplication) or
// LUMORA_TEST_GUILESS_MAIN(TestClass) (a QCoreApplication) in place of
// QTEST_MAIN: the tests of a folder then share one executable, which runs
// the file named by its first argument (`unit-tests tst_dates -v2`), and
// ctest still lists every file by name. A file that keeps QTEST_MAIN or its
// own main() is built as an executable of its own.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

namespace lumora::test {

using TestMain = int (*)(int argc, char **argv);

// Registers the test of `sourceFile` (its __FILE__) under the file's base
// name; returns true.
bool registerTestMain(const char *sourceFile, TestMain main);

} // namespace lumora::test

// The names carry the test class's: the files of a folder are compiled in
// batches (unity builds), several to one translation unit.
#define LUMORA_TEST_MAIN_WITH_(TestObject, Application)                                                                \
    namespace {                                                                                                        \
    int lumoraTestMain_##TestObject(int argc, char **argv)                                                             \
    {                                                                                                                  \
        QTest::Internal::callInitMain<TestObject>();                                                                   \
        Application app(argc, argv);                                                                                   \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    const bool lumoraTestRegistered_##TestObject =                                                                     \
        lumora::test::registerTestMain(__FILE__, &lumoraTestMain_##TestObject);                                        \
    }

#define LUMORA_TEST_MAIN(TestObject) LUMORA_TEST_MAIN_WITH_(TestObject, QGuiApplication)
#define LUMORA_TEST_GUILESS_MAIN(TestObject) LUMORA_TEST_MAIN_WITH_(TestObject, QCoreApplication)
