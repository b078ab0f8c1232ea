// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store: its keys, defaults, clearing, the token's place, the
// file's mode, crash safety and a store that cannot be read.

#include "core/services/hive_services.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_doubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <sys/stat.h>

using namespace lumora;
using lumora::test::InMemoryCredentialStore;
using lumora::test::LogCapture;

namespace {

// Runs HiveServices against temporary folders, with the token kept either in the settings file or
// in an in-memory credential store. Most tests open a store through openStore, change it, then
// open another on the same folder, so what the second one reports must have come from the file or
// from the shared credentials object. Changes to the credential store run as tasks, so a test must
// wait for the returned task or call settle before it looks at the entries. The program also has a
// second role: started with --hive-writer it writes settings without end, so that the crash test
// can kill it.
enum class TokenPlace { File, CredentialStore, StoreUnavailable };

// Null stands for a run with no credential store at all, while StoreUnavailable gives one that
// exists but does not answer. Callers must check for null before they look at the entries.
std::shared_ptr<InMemoryCredentialStore> storeFor(TokenPlace place)
{
    if (place == TokenPlace::File)
        return nullptr;
    auto store = std::make_shared<InMemoryCredentialStore>();
    store->available = place == TokenPlace::CredentialStore;
    return store;
}

// Waits until the token is known before handing the store over, so a getToken right after it
// already reflects what the credential store answered. Without credentials the token can only come
// from the file.
std::unique_ptr<HiveServices> openStore(const QString &dir, std::shared_ptr<CredentialStore> credentials = nullptr)
{
    auto hive = std::make_unique<HiveServices>(dir, std::move(credentials));
    hive->open();
    QCoro::waitFor(hive->whenTokenKnown());
    return hive;
}

// A file that cannot be opened gives an empty object, so a missing key and a missing file look the
// same to the caller. Text that is not JSON makes parse throw.
boost::json::object fileContent(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return boost::json::parse(f.readAll().toStdString()).as_object();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The file closes when f goes out of scope, so the bytes are on disk for the store that the
    // test opens next.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

int modeOf(const QString &path)
{
    // stat follows links, and the mask drops the file type bits, leaving a value to compare with
    // octal modes such as 0600. A failed call gives -1, which no real mode can equal.
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// Let detached credential-store tasks finish.
void settle()
{
    // The first call runs what is waiting; the second delivers events that were posted meanwhile.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

// Lets the enum be a column type in addColumn and QFETCH. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TokenPlace)

class TestHive : public QObject
{
    Q_OBJECT

private slots:
    // Sends the standard locations to test folders, so that no test can touch the user's own
    // settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void defaultsOfAnEmptyStore()
    {
        QTemporaryDir dir;
        auto hive = openStore(dir.path());
        // No value means that nothing was ever stored, which for the token and the theme differs
        // from a stored default.
        QCOMPARE(hive->getToken(), std::nullopt);
        QCOMPARE(hive->getIsOnBoardingShown(), false);
        QCOMPARE(hive->getAllowNotificationToApp(), true);
        QCOMPARE(hive->getThemeMode(), std::nullopt);
        QCOMPARE(hive->getLanguage(), QStringLiteral("ar"));
        // Reading writes nothing.
        QVERIFY(!QFile::exists(hive->filePath()));
    }

    void flagsPersistAcrossRuns()
    {
        QTemporaryDir dir;
        {
            // The inner scope destroys the first store before the second opens, so the flags
            // checked below can only come from the file.
            auto hive = openStore(dir.path());
            hive->setIsOnBoardingShown();
            hive->setAllowNotificationToApp(false);
        }
        auto hive = openStore(dir.path());
        QCOMPARE(hive->getIsOnBoardingShown(), true);
        QCOMPARE(hive->getAllowNotificationToApp(), false);
    }

    void tokenLivesInItsPlace_data()
    {
        QTest::addColumn<TokenPlace>("place");
        QTest::newRow("credential store") << TokenPlace::CredentialStore;
        QTest::newRow("no credential store: file") << TokenPlace::File;
        QTest::newRow("credential store not answering: file") << TokenPlace::StoreUnavailable;
    }
    void tokenLivesInItsPlace()
    {
        QFETCH(TokenPlace, place);
        QTemporaryDir dir;
        auto credentials = storeFor(place);
        // Stands outside the inner scope so that it catches the lines of both runs.
        LogCapture log;
        {
            auto hive = openStore(dir.path(), credentials);
            hive->setToken(QStringLiteral("secret-token-1"));
            // Setting no value is not a sign-out: the earlier token must survive it. Removing the
            // token is the work of clearPreferences.
            hive->setToken(std::nullopt); // keeps the token
            QCOMPARE(hive->getToken(), QStringLiteral("secret-token-1"));
            // The tasks from setToken were not awaited, so let them finish before comparing the
            // file and the entries.
            settle();
            const bool inFile = fileContent(hive->filePath()).contains("x-auth-token");
            QCOMPARE(inFile, place != TokenPlace::CredentialStore);
            QCOMPARE(hive->usesCredentialStore(), place == TokenPlace::CredentialStore);
            if (place == TokenPlace::CredentialStore)
                QCOMPARE(credentials->entries.values(), QStringList{QStringLiteral("secret-token-1")});
        }
        // The second run shares the credentials object but not the first store's memory, so the
        // token must be found again where it was put.
        auto again = openStore(dir.path(), credentials);
        QCOMPARE(again->getToken(), QStringLiteral("secret-token-1"));
        // One line says where the token went; none carries it.
        QCOMPARE(log.contains(QStringLiteral("kept in the settings file")), place != TokenPlace::CredentialStore);
        QVERIFY(!log.contains(QStringLiteral("secret-token-1")));
    }

    void tokenWrittenWithoutCredentialStoreMovesThereLater()
    {
        QTemporaryDir dir;
        auto credentials = std::make_shared<InMemoryCredentialStore>();
        // An entry under a foreign key must not be taken for this store's token when the keyring
        // answers later.
        credentials->entries.insert(QStringLiteral("stale"), QStringLiteral("other"));
        credentials->available = false;
        // With the credential store not answering, the token goes to the file. The store is a
        // temporary that ends with this statement, as a finished run would.
        openStore(dir.path(), credentials)->setToken(QStringLiteral("from-a-run-without-keyring"));

        credentials->available = true;
        // Opening alone does the move: the token is read from the file, put into the credential
        // store and taken out of the file, with no new setToken.
        auto hive = openStore(dir.path(), credentials);
        QCOMPARE(hive->getToken(), QStringLiteral("from-a-run-without-keyring"));
        QVERIFY(!fileContent(hive->filePath()).contains("x-auth-token"));
        QVERIFY(credentials->entries.values().contains(QStringLiteral("from-a-run-without-keyring")));
    }

    // A keyring answered: the token never goes to the file, not even when
    // the keyring refuses to keep it (the sign-in then holds for this run).
    void refusedCredentialWriteNeverGoesToTheFile()
    {
        QTemporaryDir dir;
        auto credentials = std::make_shared<InMemoryCredentialStore>();
        // The store stays available and only its writes fail, which is a different case from a
        // store that does not answer.
        credentials->writeError = QStringLiteral("locked");
        auto hive = openStore(dir.path(), credentials);
        LogCapture log;
        QCoro::waitFor(hive->setToken(QStringLiteral("t1")));
        QCOMPARE(hive->getToken(), QStringLiteral("t1"));
        QVERIFY(!fileContent(hive->filePath()).contains("x-auth-token"));
        QVERIFY(log.contains(QStringLiteral("kept for this run only")));
        // Opened without credentials, a new store sees only the file; finding no token there shows
        // that it lived just in the memory of the first one.
        QCOMPARE(openStore(dir.path(), nullptr)->getToken(), std::nullopt);
    }

    // Writing and removing complete before the operation does; the exit
    // waits for what is still running.
    void tokenOperationsCompleteWhenTheyReturn()
    {
        QTemporaryDir dir;
        auto credentials = std::make_shared<InMemoryCredentialStore>();
        auto hive = openStore(dir.path(), credentials);
        // Waits on the returned task itself and not through settle, since the point is that the
        // entry is in place once that task is done.
        QCoro::waitFor(hive->setToken(QStringLiteral("t")));
        QCOMPARE(credentials->entries.values(), QStringList{QStringLiteral("t")});
        QCoro::waitFor(hive->clearPreferences());
        QVERIFY(credentials->entries.isEmpty());
        QCOMPARE(hive->pendingCredentialWrites(), 0);
    }

    // The store moves once from the documents folder to the private one,
    // with its keyring entry; the new folder and file are the user's alone.
    void storeMovesFromItsOldPlace()
    {
        QTemporaryDir documents, data;
        // This folder does not exist yet, so the mode checked below is the one the store itself
        // gives when it creates it.
        const QString newDir = QDir(data.path()).filePath(QStringLiteral("lumora"));
        auto credentials = std::make_shared<InMemoryCredentialStore>();
        {
            auto old = openStore(documents.path(), credentials);
            old->setIsOnBoardingShown();
            QCoro::waitFor(old->setToken(QStringLiteral("old-token")));
        }
        LogCapture log;
        // Built by hand and not with openStore, because the old folder is passed as the third
        // argument.
        auto hive = std::make_unique<HiveServices>(newDir, credentials, documents.path());
        hive->open();
        QCoro::waitFor(hive->whenTokenKnown());
        QCOMPARE(hive->getToken(), QStringLiteral("old-token"));
        QCOMPARE(hive->getIsOnBoardingShown(), true);
        QVERIFY(!QFile::exists(QDir(documents.path()).filePath(HiveServices::fileName)));
        // The key holds the path of the settings file, so a move must rename the entry. A single
        // key, with the new path, shows that the old entry was not left behind.
        QCOMPARE(credentials->entries.keys(), QStringList{QStringLiteral("x-auth-token:") + hive->filePath()});
        QCOMPARE(modeOf(newDir), 0700);
        QCOMPARE(modeOf(hive->filePath()), 0600);
        QCOMPARE(log.linesStartingWith(QStringLiteral("Moved the settings file")).size(), 1);

        // Once: a file that appears in the old place later stays there.
        writeFile(QDir(documents.path()).filePath(HiveServices::fileName), R"({"is-dark-mode":true})");
        // The old file says dark mode is on; no theme here shows that it was neither moved nor
        // merged, as the new place already has a store.
        auto again = std::make_unique<HiveServices>(newDir, credentials, documents.path());
        again->open();
        QCOMPARE(again->getThemeMode(), std::nullopt);
    }

    // The four steps of clearing, from the states a store can be in.
    void clearPreferences_data()
    {
        // The expected files show what survives: the onboarding flag only when it was true, and
        // the notification flag, written even when it was missing. The token, the theme and
        // unknown keys such as other are gone.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty store") << QByteArray("{}") << QByteArray(R"({"allow-notification-to-app":true})");
        QTest::newRow("signed in, defaults")
            << QByteArray(R"({"x-auth-token":"t","is-dark-mode":true})")
            << QByteArray(R"({"allow-notification-to-app":true})");
        QTest::newRow("onboarding shown, notifications off")
            << QByteArray(R"({"x-auth-token":"t","is-onboarding-shown":true,"allow-notification-to-app":false})")
            << QByteArray(R"({"is-onboarding-shown":true,"allow-notification-to-app":false})");
        QTest::newRow("onboarding false is not written back")
            << QByteArray(R"({"is-onboarding-shown":false,"allow-notification-to-app":true,"other":1})")
            << QByteArray(R"({"allow-notification-to-app":true})");
        // Clearing must work on values of the wrong kind, which the plain getters refuse with an
        // exception: the text yes counts as not shown, and the number 0 as the default true.
        QTest::newRow("malformed preferences fall back to defaults")
            << QByteArray(R"({"x-auth-token":"t","is-onboarding-shown":"yes","allow-notification-to-app":0})")
            << QByteArray(R"({"allow-notification-to-app":true})");
    }
    void clearPreferences()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        writeFile(QDir(dir.path()).filePath(HiveServices::fileName), before);
        auto credentials = std::make_shared<InMemoryCredentialStore>();
        credentials->available = false; // a token in the file stays there
        auto hive = openStore(dir.path(), credentials);
        credentials->available = true;
        // The entry goes in under this store's own key after opening. Where the file holds a token
        // too, clearing now has both places to empty, and one left over would sign the user in
        // again.
        credentials->entries.insert(QStringLiteral("x-auth-token:") + hive->filePath(), QStringLiteral("kept"));

        hive->clearPreferences();
        // The task from clearPreferences was not awaited, and the entry in the credential store
        // goes only when it has run.
        settle();
        QCOMPARE(hive->getToken(), std::nullopt);
        QCOMPARE(hive->getThemeMode(), std::nullopt);
        QVERIFY(credentials->entries.isEmpty());
        const boost::json::object expected = boost::json::parse(after.toStdString()).as_object();
        // Compares the serialised text, so the order of the keys counts too: the onboarding flag
        // comes before the notification flag.
        QCOMPARE(QString::fromStdString(boost::json::serialize(fileContent(hive->filePath()))),
                 QString::fromStdString(boost::json::serialize(expected)));
    }

    void clearingRemovesTheTokenFromTheCredentialStore()
    {
        QTemporaryDir dir;
        auto credentials = std::make_shared<InMemoryCredentialStore>();
        auto hive = openStore(dir.path(), credentials);
        hive->setToken(QStringLiteral("t"));
        settle();
        QCOMPARE(credentials->entries.size(), 1);
        hive->clearPreferences();
        settle();
        QVERIFY(credentials->entries.isEmpty());
        // A fresh run with the same credentials must not find the token again, in the file or in
        // the store.
        QCOMPARE(openStore(dir.path(), credentials)->getToken(), std::nullopt);
    }

    void wrongKindFailsTheRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::newRow("text as onboarding flag") << QByteArray(R"({"is-onboarding-shown":"true"})")
                                                 << QStringLiteral("is-onboarding-shown");
        QTest::newRow("number as notification flag") << QByteArray(R"({"allow-notification-to-app":1})")
                                                     << QStringLiteral("allow-notification-to-app");
        QTest::newRow("null as dark mode") << QByteArray(R"({"is-dark-mode":null})")
                                           << QStringLiteral("is-dark-mode");
    }
    void wrongKindFailsTheRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QTemporaryDir dir;
        writeFile(QDir(dir.path()).filePath(HiveServices::fileName), content);
        // Opening stands outside the try block: a value of the wrong kind must not disturb it,
        // only the read of that key.
        auto hive = openStore(dir.path());
        // Calls the getter that belongs to the row's key; a key that is neither of the first two
        // falls through to the theme.
        auto read = [&] {
            if (key == HiveKeys::onboardingShown)
                hive->getIsOnBoardingShown();
            else if (key == HiveKeys::allowNotification)
                hive->getAllowNotificationToApp();
            else
                hive->getThemeMode();
        };
        try {
            read();
            QFAIL("the read converted a value of the wrong kind");
        } catch (const HiveTypeError &e) {
            // The message has to start with the key, so that a log line tells which setting is
            // broken.
            QVERIFY(QString::fromUtf8(e.what()).startsWith(key));
        }
    }

    void fileIsReadableByTheUserAlone()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(HiveServices::fileName);
        {
            auto hive = openStore(dir.path());
            hive->setToken(QStringLiteral("t"));
            // Checked right after the first save, since the file with a token in it must be
            // private from the start and not only after a later opening.
            QCOMPARE(modeOf(path), 0600);
        }
        // A file left wider by someone else is narrowed when opened.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        // Nothing is saved here: opening alone must bring 0644 back to 0600.
        openStore(dir.path());
        QCOMPARE(modeOf(path), 0600);
    }

    void unreadableStoreIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind"); // what stands at the store's path
        QTest::newRow("not JSON") << QByteArray("{\"x-auth-token\": \"abc") << "file";
        QTest::newRow("JSON but not an object") << QByteArray("[true]") << "file";
        QTest::newRow("empty file") << QByteArray() << "file";
        QTest::newRow("a directory") << QByteArray() << "directory";
        QTest::newRow("a FIFO (would block a reader)") << QByteArray() << "fifo";
        QTest::newRow("a dangling link") << QByteArray() << "link";
    }
    void unreadableStoreIsMovedAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(HiveServices::fileName);
        const QByteArray native = QFile::encodeName(path);
        if (kind == QLatin1String("file"))
            writeFile(path, content);
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkdir(path));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(native.constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(QDir(dir.path()).filePath(QStringLiteral("gone")), path));
        LogCapture log;
        // With a FIFO and no writer a plain open for reading would wait without end, so a store
        // that did not check the kind of file first would hang the test here.
        auto hive = openStore(dir.path());
        QCOMPARE(hive->getToken(), std::nullopt);
        QCOMPARE(hive->getAllowNotificationToApp(), true);
        // QDir::System is needed because Qt leaves FIFOs out of a listing without it; a FIFO moved
        // aside would then count as missing.
        const QStringList aside = QDir(dir.path()).entryList({HiveServices::fileName + QStringLiteral(".corrupt-*")},
                                                             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // A dangling link is no store yet: the first save replaces it.
        QCOMPARE(aside.size(), kind == QLatin1String("link") ? 0 : 1);
        // The contents must survive byte for byte, so that the user's data can still be recovered
        // from the file set aside.
        if (kind == QLatin1String("file")) {
            QFile kept(QDir(dir.path()).filePath(aside.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);
        }
        QCOMPARE(log.linesStartingWith(QStringLiteral("The settings file")).size(), kind == QLatin1String("link") ? 0 : 1);
        // The run goes on with a working store.
        hive->setIsOnBoardingShown();
        // A second store reads the flag back, so the save after the trouble really reached the
        // disk.
        QCOMPARE(openStore(dir.path())->getIsOnBoardingShown(), true);
    }

    // A writer killed at random moments never leaves a half-written store.
    void crashMidWriteKeepsAWholeFile()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(HiveServices::fileName);
        // A whole token has exactly 50000 letters of padding after its number, so a value cut
        // short anywhere does not match.
        const QRegularExpression tokenPattern(QStringLiteral("^token-\\d+-x{50000}$"));
        for (int round = 0; round < 6; ++round) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hive-writer"), dir.path()});
            QVERIFY(writer.waitForStarted());
            // Only the first round really waits here. Later rounds find the file of the round
            // before, so their kill may also land while the writer is still starting.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
            // Between 20 and 139 ms, so that the rounds stop the writer at different points of a
            // save.
            QTest::qWait(20 + int(QRandomGenerator::global()->bounded(120)));
            // On Unix this sends SIGKILL, which the writer cannot catch: it gets no chance to
            // finish or tidy up a save.
            writer.kill();
            QVERIFY(writer.waitForFinished());

            // No credentials on either side, so the token is in the file and its length tells
            // whether the write was whole.
            auto hive = openStore(dir.path());
            const std::optional<QString> token = hive->getToken();
            QVERIFY2(token && tokenPattern.match(*token).hasMatch(), "the store lost its last whole write");
            // A file set aside would mean that a half-written store had been found and replaced,
            // even if the token looked right.
            QVERIFY(QDir(dir.path()).entryList({HiveServices::fileName + QStringLiteral(".corrupt-*")}).isEmpty());
        }
    }
};

// The test runs itself as the writer of crashMidWriteKeepsAWholeFile.
static int runWriter(const QString &dir)
{
    // Never returns: the loop has no end and the parent's kill stops it. It opens the store
    // without credentials, so the long token is written to the settings file.
    HiveServices hive(dir);
    hive.open();
    const QString padding(50000, QLatin1Char('x'));
    for (int i = 0;; ++i) {
        hive.setToken(QStringLiteral("token-%1-").arg(i) + padding);
        // The flag flips on each pass, true for even numbers and false for odd, so there is a
        // second changing value to save besides the token.
        hive.setAllowNotificationToApp(i % 2 == 0);
    }
}

// Written out by hand because the program has to choose its role before Qt Test sees the
// arguments. The application object comes first, as both roles use it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Repeated here although initTestCase does it too, since the writer process never runs the
    // test class.
    QStandardPaths::setTestModeEnabled(true);
    // Needs exactly the flag and a folder; other arguments go on to Qt Test, so its own options
    // still work.
    if (argc == 3 && qstrcmp(argv[1], "--hive-writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]));
    TestHive test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hive.moc"
