// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The `lumora` program itself: --check-server against the demo server (a
// sound API, so every endpoint passes), and its command line.

#include "tests/support/demo_server_process.h"
#include "tests/support/test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora::test;

namespace {
// Starts the demo server once, then runs the built program as a child process for each case and
// judges it by exit code, stdout and stderr. The server check is run with a full sign-in and with
// a wrong key; a table of command lines covers the options that print and exit. The key here is
// given to the server and to the program alike, so a mismatch is always deliberate.
const QString kCheckServerKey = QStringLiteral("e2e-check-key-5b20");
const QString kCheckServerPassword = QStringLiteral("Amman@2024");
} // namespace

// Holds the server process and the temporary home for the whole run; each test starts its own
// client process.
class TestCheckServer : public QObject
{
    Q_OBJECT

    QProcess m_server;
    // Address of the demo server, set in initTestCase; api() builds on it, so it must not be
    // called earlier.
    QString m_base;
    QTemporaryDir m_home;

    // What one finished run left behind. An exit code of -1 stands for a run that did not exit
    // normally, which no test here expects.
    struct Outcome {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Runs lumora with `arguments` (and `input` on its standard input) in a
    // home of its own.
    Outcome lumora(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        // Set along with HOME, because a value inherited from the developer's session would take
        // precedence and let a personal configuration into the test.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(LUMORA_PROGRAM), arguments);
        process.write(input);
        // Ends the child's standard input, so a read there returns instead of waiting for more.
        process.closeWriteChannel();
        // Two minutes for the whole run, far above the 5000 ms time-out that api() passes to the
        // check.
        if (!process.waitForFinished(120000))
            stopProcess(process);
        // The exit code is only meaningful after a normal exit, so a crash is mapped to -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    // The arguments common to the server checks. The key is a parameter so that a test can pass a
    // wrong one; callers append sign-in options.
    QStringList api(const QString &key) const
    {
        return {QStringLiteral("--check-server"), QStringLiteral("--api-base"), m_base + QStringLiteral("/api/development/"),
                QStringLiteral("--api-key"), key, QStringLiteral("--timeout-ms"), QStringLiteral("5000")};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // An empty address means the server did not come up. A failed check here makes Qt Test
        // skip the test functions.
        m_base = startDemoServer(m_server, QStringLiteral(LUMORA_DEMO_SERVER), kCheckServerKey);
        QVERIFY(!m_base.isEmpty());
    }
    void cleanupTestCase() { stopProcess(m_server); }

    void demoServerPassesSignedInToo()
    {
        // The password "-" makes the program read one line from standard input, so the secret
        // stays out of the argument list; the newline ends that line.
        const Outcome run = lumora(api(kCheckServerKey)
                                       + QStringList{QStringLiteral("--phone"), QStringLiteral("791234567"),
                                                     QStringLiteral("--country-code"), QStringLiteral("962"),
                                                     QStringLiteral("--password"), QStringLiteral("-")},
                                   kCheckServerPassword.toUtf8() + "\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 18); // heading, 16 endpoints, summary
        for (const QString &line : lines.mid(1, 16))
            QVERIFY2(line.startsWith(QStringLiteral("OK ")), qPrintable(run.out));
        QVERIFY2(lines.last().startsWith(QStringLiteral("16 of 16 endpoints OK")), qPrintable(run.out));
        // Neither the key nor the password may show up in the output, even though the run used
        // both.
        QVERIFY(!run.out.contains(kCheckServerKey) && !run.err.contains(kCheckServerKey));
        QVERIFY(!run.out.contains(kCheckServerPassword) && !run.err.contains(kCheckServerPassword));
        // No diagnostic chatter of the client on top of the report.
        QVERIFY2(!run.err.contains(QStringLiteral("fullUrl")), qPrintable(run.err));
    }

    void wrongKeyFailsEveryEndpoint()
    {
        // No sign-in options here, so 11 endpoints are checked rather than the 16 of the signed-in
        // run.
        const Outcome run = lumora(api(QStringLiteral("not-the-key")));
        // 1 reports failed endpoints; a bad command line ends with 2, as the table below expects.
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Heading, 11 endpoint lines and summary: 1 + 11 + 1.
        QCOMPARE(lines.size(), 13);
        // "HTTP 4" matches any status from 400 to 499, so the refusal must come from the server; a
        // connection failure or time-out would not pass.
        for (const QString &line : lines.mid(1, 11))
            QVERIFY2(line.startsWith(QStringLiteral("FAIL")) && line.contains(QStringLiteral("HTTP 4")), qPrintable(run.out));
        QVERIFY(lines.last().startsWith(QStringLiteral("0 of 11 endpoints OK, 11 failed")));
    }

    // Each row is one run of commandLine: the arguments, the expected exit code and the texts that
    // must appear. The column names must match those fetched there.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("shown");

        // The newline belongs to the expected text, so a version with anything added after it
        // fails.
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringList{QStringLiteral("lumora " LUMORA_VERSION "\n")};
        QTest::newRow("help lists every option")
            << QStringList{QStringLiteral("--help")} << 0
            << QStringList{QStringLiteral("--api-base"), QStringLiteral("--api-key"), QStringLiteral("--site-url"),
                           QStringLiteral("--badge-icon-base-url"), QStringLiteral("--support-phone"),
                           QStringLiteral("--support-email"), QStringLiteral("--version"), QStringLiteral("--check-server"),
                           QStringLiteral("--phone"), QStringLiteral("--password"), QStringLiteral("--country-code"),
                           QStringLiteral("--timeout-ms"), QStringLiteral("LUMORA_API_KEY")};
        QTest::newRow("sign-in needs the check")
            << QStringList{QStringLiteral("--phone"), QStringLiteral("791234567")} << 2
            << QStringList{QStringLiteral("go with --check-server")};
        // Only the phone is given, so the program must refuse before it checks any endpoint.
        QTest::newRow("sign-in needs all three")
            << QStringList{QStringLiteral("--check-server"), QStringLiteral("--phone"), QStringLiteral("791234567")} << 2
            << QStringList{QStringLiteral("needs all of --phone, --password and --country-code")};
        QTest::newRow("time-out must be a number")
            << QStringList{QStringLiteral("--check-server"), QStringLiteral("--timeout-ms"), QStringLiteral("soon")} << 2
            << QStringList{QStringLiteral("--timeout-ms needs a positive number")};
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, shown);
        const Outcome run = lumora(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // The program prints requested text to stdout and errors to stderr, so the exit code
        // decides which stream to search.
        const QString text = exitCode == 0 ? run.out : run.err;
        for (const QString &part : shown)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + text));
    }
};

LUMORA_TEST_MAIN(TestCheckServer)
#include "tst_check_server.moc"
