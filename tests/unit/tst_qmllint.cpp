// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// qmllint over every QML file of the source tree, with the build's QML
// modules on the import path: any warning fails, so a view that reaches a
// property the type does not have, or a controller through an untyped
// lookup, is caught before it runs.

#include "tests/support/test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTest>

namespace {

// The QML files of the tree; build trees (where a CMakeCache.txt sits) hold
// copies of them and are passed over, as are hidden folders.
QStringList sourceQmlFiles(const QDir &source)
{
    QStringList files;
    QStringList folders{source.path()};
    while (!folders.isEmpty()) {
        const QDir dir(folders.takeFirst());
        if (dir.exists(QStringLiteral("CMakeCache.txt")))
            continue;
        for (const QFileInfo &entry : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
            if (entry.isDir())
                folders << entry.filePath();
            else if (entry.suffix() == QLatin1String("qml"))
                files << entry.filePath();
        }
    }
    return files;
}

// The resource files of the build's QML modules, so qmllint maps each
// source file to its module.
QStringList moduleResources(const QDir &build)
{
    QStringList resources;
    QDirIterator it(build.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString name = file.fileName();
        if (file.path().endsWith(QLatin1String("/.rcc")) && name.endsWith(QLatin1String(".qrc"))
            && (name.startsWith(QLatin1String("qmake_")) || name.contains(QLatin1String("_raw_qml_"))))
            resources << file.filePath();
    }
    resources.sort();
    return resources;
}

} // namespace

class TestQmlLint : public QObject
{
    Q_OBJECT

private slots:
    void everyQmlFileLintsClean()
    {
        const QDir source(QStringLiteral(LUMORA_SOURCE_DIR));
        const QDir build(QStringLiteral(LUMORA_BUILD_DIR));
        const QStringList files = sourceQmlFiles(source);
        QVERIFY2(files.size() > 10, "the QML files were not found beside the tests");
        const QStringList resources = moduleResources(build);
        QVERIFY2(!resources.isEmpty(), "the build's QML modules were not found");

        QStringList arguments{QStringLiteral("--bare"), QStringLiteral("-I"), build.filePath(QStringLiteral("qml")),
                              QStringLiteral("-I"), QLibraryInfo::path(QLibraryInfo::QmlImportsPath)};
        for (const QString &resource : resources)
            arguments << QStringLiteral("--resource") << resource;
        arguments << files;

        QProcess lint;
        lint.setWorkingDirectory(source.path());
        lint.setProcessChannelMode(QProcess::MergedChannels);
        lint.start(QStringLiteral(LUMORA_QMLLINT), arguments);
        QVERIFY2(lint.waitForFinished(120000), qPrintable(lint.errorString()));
        // The warnings with their source lines; qmllint's notes (unused
        // imports) do not count.
        QStringList warnings;
        bool inWarning = false;
        for (const QString &line : QString::fromUtf8(lint.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Warning:")))
                inWarning = true;
            else if (line.startsWith(QLatin1String("Info:")))
                inWarning = false;
            if (inWarning)
                warnings << line;
        }
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
                 qPrintable(QStringLiteral("qmllint ended with %1").arg(lint.exitCode())));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestQmlLint)
#include "tst_qmllint.moc"
