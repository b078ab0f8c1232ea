// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every entry of the page table names a QML file that exists and compiles,
// so a moved or broken page shows here rather than on a student's click.

#include "core/main.h"
#include "core/routes/desktop_router.h"
#include "core/routes/pages.h"
#include "tests/support/test_main.h"

#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTest>

using namespace lumora;

// Checks the page table from three sides: its files are compiled as QML components, its size is
// compared with the Page enum, and the screens of the desktop routes are looked up in it. The
// compile test takes its rows from the table itself, so a page left out of the table shows in the
// count against the enum, not there.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void everyPageCompiles_data()
    {
        QTest::addColumn<int>("page");
        const QMetaEnum names = QMetaEnum::fromType<Pages::Page>();
        for (Pages::Page page : Pages::all())
            QTest::newRow(names.valueToKey(page)) << int(page);
    }

    void everyPageCompiles()
    {
        QFETCH(int, page);
        const QUrl url = Pages::url(Pages::Page(page));
        QVERIFY2(url.isValid() && !url.isEmpty(), "no file for the page");
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        // Synchronous loading lets isReady() be asked at once, without running the event loop. The
        // page is compiled but never instantiated.
        QQmlComponent component(&engine, url, QQmlComponent::PreferSynchronous);
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void tableCoversEveryPageOnce()
    {
        const QMetaEnum names = QMetaEnum::fromType<Pages::Page>();
        const QList<Pages::Page> pages = Pages::all();
        QCOMPARE(pages.size(), names.keyCount());
        QSet<QUrl> files;
        for (Pages::Page page : pages)
            files.insert(Pages::url(page));
        // The size check alone would pass with one page listed twice and another left out; a
        // repeated file makes the set smaller than the list.
        QCOMPARE(files.size(), pages.size());
    }

    void routesShowPagesOfTheTable()
    {
        const QList<Pages::Page> pages = Pages::all();
        for (const RouteDefinition &route : DesktopRouter::routes()) {
            const bool listed = std::any_of(pages.cbegin(), pages.cend(),
                                            [&](Pages::Page p) { return Pages::url(p) == route.screen; });
            QVERIFY2(listed, qPrintable(route.name));
        }
    }
};

LUMORA_TEST_MAIN(TestPages)
#include "tst_pages.moc"
