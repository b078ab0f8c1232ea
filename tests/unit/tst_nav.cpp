// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell's page index: the page table and change notifications.

#include "desktop/features/home/d_nav_controller.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;

// Checks how a selected index turns into a page and its text, and that the change signal follows
// real changes only. Each test makes its own controller, so no selection carries over.
class TestNav : public QObject
{
    Q_OBJECT
private slots:
    void pageTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("home") << 0 << int(DNavController::HomePage) << QString();
        QTest::newRow("notifications") << 1 << int(DNavController::NotificationsPage) << QString();
        // Shares TextPage with the unknown indexes below, so only the text tells them apart.
        QTest::newRow("third") << 2 << int(DNavController::TextPage) << QStringLiteral("3rd");
        QTest::newRow("past the end") << 7 << int(DNavController::TextPage) << QStringLiteral("Unknown Screen");
        QTest::newRow("negative") << -1 << int(DNavController::TextPage) << QStringLiteral("Unknown Screen");
    }
    void pageTable()
    {
        QFETCH(int, index);
        QFETCH(int, page);
        QFETCH(QString, text);
        DNavController nav;
        nav.selectItem(index);
        // The index is kept as given, not clamped: 7 and -1 read back unchanged although they lead
        // to the unknown page.
        QCOMPARE(nav.selectedIndex(), index);
        QCOMPARE(int(nav.page()), page);
        QCOMPARE(nav.pageText(), text);
    }

    void startsOnHomeAndNotifiesOnlyOnChange()
    {
        DNavController nav;
        QCOMPARE(nav.selectedIndex(), 0);
        QSignalSpy changed(&nav, &DNavController::selectedIndexChanged);
        // Index 0 is already selected, so choosing it again must stay silent.
        nav.selectItem(0);
        QCOMPARE(changed.count(), 0);
        nav.selectItem(1);
        nav.selectItem(1);
        // Two calls chose index 1, but only the first changed anything.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(nav.page(), DNavController::NotificationsPage);
    }
};

LUMORA_TEST_GUILESS_MAIN(TestNav)
#include "tst_nav.moc"
