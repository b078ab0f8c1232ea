// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The session token in a real Secret Service (gnome-keyring on a session bus
// of the test's own, see tests/support/with-keyring): a program that signs
// in or out and quits at once leaves the keyring as it said.

#include "core/app_config.h"
#include "core/main.h"
#include "core/service_registry.h"
#include "core/services/credential_store.h"
#include "core/services/hive_services.h"
#include "features/shared/current_user_controller.h"
#include "features/shared/shared_remote_datasources.h"
#include "tests/support/test_doubles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <qcoro/qcorotask.h>

using namespace lumora;

namespace {

const QString kService = QStringLiteral("lumora-test");

std::unique_ptr<HiveServices> openStore(const QString &dir)
{
    auto hive = std::make_unique<HiveServices>(dir, std::make_shared<KeychainCredentialStore>(kService));
    hive->open();
    QCoro::waitFor(hive->whenTokenKnown());
    return hive;
}

// One run of the program: open the store, do `action` without waiting for
// it, quit at once and leave the way the client does.
int runChild(const QString &action, const QString &dir)
{
    QTcpServer closed; // a port nothing answers on: the sign-out request fails quietly
    closed.listen(QHostAddress::LocalHost, 0);
    AppConfig config;
    config.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/api/").arg(closed.serverPort());
    closed.close();
    AppConfig::setCurrent(config);
    auto *hive = openStore(dir).release();
    if (!hive->usesCredentialStore())
        return 3;
    auto &registry = ServiceRegistry::instance();
    registry.put(hive);
    lumora::test::FakeConnectivity connectivity;
    registry.put(new SharedRemoteDatasources(&connectivity));
    auto *user = new CurrentUserController;
    registry.put(user);
    if (action == QLatin1String("sign-in"))
        hive->setToken(QStringLiteral("keyring-token-1"));
    else
        user->logUserOut();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
    finishBeforeExit();
    return 0;
}

} // namespace

class TestKeyring : public QObject
{
    Q_OBJECT

    void runStep(const QString &action, const QString &dir)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), action, dir});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet("LUMORA_TEST_KEYRING"))
            QSKIP("no gnome-keyring on a private session bus (run through tests/support/with-keyring)");
    }

    void signInAndOutSurviveAnImmediateQuit()
    {
        QTemporaryDir dir;
        runStep(QStringLiteral("sign-in"), dir.path());
        {
            auto hive = openStore(dir.path());
            QVERIFY(hive->usesCredentialStore());
            QCOMPARE(hive->getToken(), QStringLiteral("keyring-token-1"));
            QVERIFY(!hive->containsKey(HiveKeys::token)); // never in the file
        }
        runStep(QStringLiteral("sign-out"), dir.path());
        auto hive = openStore(dir.path());
        QCOMPARE(hive->getToken(), std::nullopt);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestKeyring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyring.moc"
