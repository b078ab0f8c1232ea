// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The layers: the shared machinery in core/ knows nothing of the features
// above it, and the shared records and data sources in features/ know
// nothing of the desktop screens; only the wiring (the registry's fill and
// the route table) names them all.

#include "tests/support/test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void includesPointDown_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("above");
        QTest::addColumn<QStringList>("wiring");
        QTest::newRow("core") << QStringLiteral("core") << QStringLiteral("(?:desktop/)?features/")
                              << QStringList{QStringLiteral("core/di/"), QStringLiteral("core/routes/")};
        QTest::newRow("features") << QStringLiteral("features") << QStringLiteral("desktop/") << QStringList{};
    }
    void includesPointDown()
    {
        QFETCH(QString, layer);
        QFETCH(QString, above);
        QFETCH(QStringList, wiring);
        const QDir source(QStringLiteral(LUMORA_SOURCE_DIR));
        const QRegularExpression upward(QStringLiteral("^\\s*#\\s*include\\s+\"(%1[^\"]+)\"").arg(above),
                                        QRegularExpression::MultilineOption);
        QStringList found;
        int read = 0;
        QDirIterator it(source.filePath(layer), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = source.relativeFilePath(it.next());
            if (std::any_of(wiring.cbegin(), wiring.cend(), [&](const QString &w) { return path.startsWith(w); }))
                continue;
            QFile file(source.filePath(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++read;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = upward.globalMatch(text); match.hasNext();)
                found << path + QStringLiteral(" includes ") + match.next().captured(1);
        }
        QVERIFY2(read > 0, qPrintable(layer + QStringLiteral("/ not found beside the tests")));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
