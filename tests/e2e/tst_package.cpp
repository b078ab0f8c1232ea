// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian packages, built with cpack from this build tree: what they
// hold, that the desktop's validators accept their metadata, and that the
// installed programs run from wherever they are unpacked.

#include "tests/support/demo_server_process.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora::test;

// Builds the client and demo server packages once, unpacks both under one temporary root, and
// tests what is in them. The set-up slot must come first: it sets the package paths and the root
// that the other slots read, and Qt Test runs no other slot if it fails. After that the slots
// depend only on this shared state, not on each other. Each outside program goes through one
// helper that gathers exit code and output, except the demo server, which has to keep running
// while the client queries it.
class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_clientDeb;
    QString m_demoDeb;
    QString m_root; // both packages unpacked here

    // The two streams are kept apart so that exact comparisons can use out, while failure messages
    // show all. In all the error output follows the standard output, so the order in time between
    // them is lost.
    struct Outcome {
        int exitCode = -1;
        QByteArray out; // standard output
        QByteArray all; // and the error output after it
    };

    static Outcome run(const QString &program, const QStringList &arguments, int timeoutMs = 120000,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // Waiting also ends without success at the time limit; the process is then stopped before
        // its output is collected.
        if (!process.waitForFinished(timeoutMs))
            stopProcess(process);
        // Reading empties the process's buffer, so the bytes are kept here to serve both out and
        // all.
        const QByteArray out = process.readAllStandardOutput();
        // A crash gives -1, so no check for exit code 0 can take it for success.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, out,
                out + process.readAllStandardError()};
    }

    // Gives the full path only for exactly one match. None or several give an empty string, which
    // the caller must check.
    static QString only(const QString &dir, const QString &pattern)
    {
        const QStringList found = QDir(dir).entryList({pattern}, QDir::Files);
        return found.size() == 1 ? QDir(dir).filePath(found.first()) : QString();
    }

    QString installed(const QString &path) const { return m_root + path; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString out = m_dir.filePath(QStringLiteral("out"));
        // The -B option puts the packages in the temporary directory, so the search below meets no
        // packages from earlier builds. Packing gets four minutes, twice the usual limit.
        const Outcome cpack = run(QStringLiteral(CPACK_PROGRAM),
                                  {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out,
                                   QStringLiteral("--config"), QStringLiteral(LUMORA_BUILD_DIR "/CPackConfig.cmake")},
                                  240000);
        QVERIFY2(cpack.exitCode == 0, cpack.all.constData());
        // The underscore right after the name keeps this pattern from matching the demo server's
        // package, whose name goes on with a hyphen.
        m_clientDeb = only(out, QStringLiteral("lumora_" LUMORA_VERSION "_*.deb"));
        m_demoDeb = only(out, QStringLiteral("lumora-demo-server_" LUMORA_VERSION "_*.deb"));
        QVERIFY2(!m_clientDeb.isEmpty() && !m_demoDeb.isEmpty(), cpack.all.constData());
        m_root = m_dir.filePath(QStringLiteral("root"));
        for (const QString &deb : {m_clientDeb, m_demoDeb})
            QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, m_root}).exitCode, 0);
    }

    void packagesHoldTheirFiles()
    {
        // Each line of the listing ends with the path. The leading space and the newline in the
        // expected strings therefore match a whole path: " ./usr/bin/lumora\n" is not found in a
        // line ending in "./usr/bin/lumora-demo-server".
        const QByteArray client = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_clientDeb}).out;
        const QByteArray demo = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_demoDeb}).out;
        for (const char *path :
             {" ./usr/bin/lumora\n", " ./usr/lib/lumora/liblumora-core.so\n", " ./usr/lib/lumora/qml/Lumora/qmldir\n",
              " ./usr/lib/lumora/qml/Lumora/Widgets/qmldir\n", " ./usr/share/applications/lumora.desktop\n",
              " ./usr/share/metainfo/example.lumora.Lumora.metainfo.xml\n",
              " ./usr/share/icons/hicolor/scalable/apps/lumora.svg\n",
              " ./usr/share/icons/hicolor/48x48/apps/lumora.png\n",
              " ./usr/share/icons/hicolor/128x128/apps/lumora.png\n",
              " ./usr/share/icons/hicolor/256x256/apps/lumora.png\n"})
            QVERIFY2(client.contains(path), path);
        // Nothing of the build itself, and the demo server apart.
        QVERIFY(!client.contains(".a\n") && !client.contains(".cpp\n") && !client.contains("demo-server"));
        QVERIFY(demo.contains(" ./usr/bin/lumora-demo-server\n"));
        QVERIFY(!demo.contains(" ./usr/bin/lumora\n"));
        // The media are required only if the build made them. The text has no newline, so any
        // entry below the directory matches.
        if (QDir(QStringLiteral(LUMORA_BUILD_DIR "/demo-server/media")).exists())
            QVERIFY(demo.contains("./usr/share/lumora-demo-server/media/"));

        // Dependencies computed from the shared libraries, and the QML
        // modules that no library scan can see.
        const QByteArray depends = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_clientDeb, QStringLiteral("Depends")}).out;
        // These are substrings, so a versioned name such as libmpv2 satisfies libmpv.
        for (const char *package : {"libqt6core6", "libqt6quick6", "libmpv", "qml6-module-qtquick-controls"})
            QVERIFY2(depends.contains(package), depends.constData());
    }

    void desktopMetadataValidates()
    {
        const Outcome desktop = run(QStringLiteral("desktop-file-validate"),
                                    {installed(QStringLiteral("/usr/share/applications/lumora.desktop"))});
        // The validator can print warnings and still exit with 0, so its output must be empty too.
        QVERIFY2(desktop.exitCode == 0 && desktop.all.isEmpty(), desktop.all.constData());
        QFile entry(installed(QStringLiteral("/usr/share/applications/lumora.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // The newlines on both sides demand the whole line: a further MIME type after this one
        // would fail.
        QVERIFY(text.contains("\nMimeType=x-scheme-handler/lumora;\n") && text.contains("\nIcon=lumora\n"));
        const Outcome metainfo = run(QStringLiteral("appstreamcli"),
                                     {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                      installed(QStringLiteral("/usr/share/metainfo/example.lumora.Lumora.metainfo.xml"))});
        QVERIFY2(metainfo.exitCode == 0, metainfo.all.constData());
    }

    // Unpacked anywhere, the program finds its own library: its search
    // path is relative to itself, with nothing of the build tree in it.
    void installedProgramRunsFromItsPlace()
    {
        const QString lumora = installed(QStringLiteral("/usr/bin/lumora"));
        const QByteArray dynamic = run(QStringLiteral("readelf"), {QStringLiteral("-d"), lumora}).out;
        // The brackets enclose the complete search path, so a second directory in it would fail.
        // The loader replaces $ORIGIN with the program's own directory.
        QVERIFY2(dynamic.contains("[$ORIGIN/../lib/lumora]"), dynamic.constData());
        QVERIFY(!dynamic.contains(LUMORA_BUILD_DIR));
        const QByteArray libraries = run(QStringLiteral("ldd"), {lumora}).out;
        // The loader does not shorten the path, so the expected text keeps "/usr/bin/../lib".
        QVERIFY2(libraries.contains("liblumora-core.so => " + QFile::encodeName(m_root)
                                    + "/usr/bin/../lib/lumora/liblumora-core.so"),
                 libraries.constData());

        const Outcome version = run(lumora, {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("lumora " LUMORA_VERSION "\n"));
    }

    // Both installed programs together: the unpacked client checks the
    // unpacked demo server.
    void installedClientChecksInstalledDemoServer()
    {
        QProcess server;
        const QString base = startDemoServer(server, installed(QStringLiteral("/usr/bin/lumora-demo-server")),
                                             QStringLiteral("package-key"));
        QVERIFY(!base.isEmpty());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The client's configuration directory is a fresh one, apart from that of the user running
        // the test.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        const Outcome check = run(installed(QStringLiteral("/usr/bin/lumora")),
                                  {QStringLiteral("--check-server"), QStringLiteral("--api-base"),
                                   base + QStringLiteral("/api/development/"), QStringLiteral("--api-key"),
                                   QStringLiteral("package-key")},
                                  120000, environment);
        // Stopped before the checks, because a failing QVERIFY returns from the slot at once.
        stopProcess(server);
        QVERIFY2(check.exitCode == 0, check.all.constData());
        // The count is exact, so it must change here when the client checks more or fewer
        // endpoints.
        QVERIFY(check.out.contains("11 of 11 endpoints OK"));
    }
};

LUMORA_TEST_MAIN(TestPackage)
#include "tst_package.moc"
