// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Links in server HTML open in the system browser only when they are web
// addresses.

#include "desktop/features/home/shell_actions.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <QUrl>

using namespace lumora;

// Each row is checked twice: by the rule alone, and, for refused links, through the call that
// would open them. Accepted links are not opened, so a test run starts no browser.
class TestShellLinks : public QObject
{
    Q_OBJECT
private slots:
    void onlyWebAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://lumora.example/course/1") << true;
        // QUrl lower-cases the scheme while parsing, so the spelling must not matter.
        QTest::newRow("http, upper-case scheme") << QStringLiteral("HTTP://lumora.example/") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("custom scheme") << QStringLiteral("lumora://open#/dektop-nav") << false;
        QTest::newRow("mailto") << QStringLiteral("mailto:help@lumora.example") << false;
        QTest::newRow("relative") << QStringLiteral("/course/1") << false;
        // The scheme alone is not enough: this address parses with an empty host.
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        // Strict parsing makes a malformed address invalid instead of repairing it.
        QCOMPARE(ShellActions::isOpenableLink(QUrl(link, QUrl::StrictMode)), opens);
        if (!opens) // refused before anything is handed to the system
            QVERIFY(!ShellActions::openLink(link));
    }
};

LUMORA_TEST_MAIN(TestShellLinks)
#include "tst_shell_links.moc"
