// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The diagnostic log's categories: QT_LOGGING_RULES picks an area, and the
// lines keep their plain form (no category, no level).

#include "core/services/rest_api_service.h"
#include "core/utils/logging.h"
#include "tests/support/await.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"

#include <QLoggingCategory>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

// Counts the address lines that one real request logs under different filter rules, then formats
// messages by hand to check the line pattern. Filter rules belong to the whole process, so the
// helper sets them just before its request and clears them right after it, leaving the next row to
// start from the defaults.
class TestLogging : public QObject
{
    Q_OBJECT

    // The "fullUrl: " lines one GET writes under `rules`.
    static QStringList urlLinesUnder(const QString &rules)
    {
        QLoggingCategory::setFilterRules(rules);
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        // Starts after the fixture is set up, so only the request's own lines are captured.
        LogCapture log;
        const bool answered = finish(RestApiService::get(QStringLiteral("panel/profile-setting"))).value.has_value();
        QLoggingCategory::setFilterRules(QString());
        return answered ? log.linesStartingWith(QStringLiteral("fullUrl: ")) : QStringList{QStringLiteral("no answer")};
    }

private slots:
    void rulesSelectAnArea_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("lines");
        QTest::newRow("default") << QString() << 1;
        // Switches off the info level alone, which is enough to drop the address line.
        QTest::newRow("requests off") << QStringLiteral("lumora.net.info=false") << 0;
        // When several rules match a category the later one wins, so the second line turns
        // requests back on.
        QTest::newRow("all off but requests") << QStringLiteral("lumora.*=false\nlumora.net=true") << 1;
        QTest::newRow("another area off") << QStringLiteral("lumora.session=false") << 1;
    }
    void rulesSelectAnArea()
    {
        QFETCH(QString, rules);
        QFETCH(int, lines);
        QCOMPARE(urlLinesUnder(rules).size(), lines);
    }

    void linesCarryNoCategory()
    {
        useDiagnosticLinePattern();
        // Names a real category, so the pattern has something to leave out.
        const QMessageLogContext context("file.cpp", 1, "function", lcNet().categoryName());
        QCOMPARE(qFormatLogMessage(QtInfoMsg, context, QStringLiteral("fullUrl: x")), QStringLiteral("fullUrl: x"));
        QCOMPARE(qFormatLogMessage(QtWarningMsg, context, QStringLiteral("y")), QStringLiteral("y"));
    }
};

LUMORA_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
