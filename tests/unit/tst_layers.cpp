// The shared machinery in core/ knows nothing of the features above it;
// only the wiring (the registry's fill and the route table) names them.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void coreIncludesNoFeatureOutsideTheWiring()
    {
        const QDir source(QStringLiteral(LUMORA_SOURCE_DIR));
        static const QRegularExpression upward(QStringLiteral("^\\s*#\\s*include\\s+\"((?:desktop/)?features/[^\"]+)\""),
                                               QRegularExpression::MultilineOption);
        const QStringList wiring{QStringLiteral("core/di/"), QStringLiteral("core/routes/")};
        QStringList found;
        int read = 0;
        QDirIterator it(source.filePath(QStringLiteral("core")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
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
        QVERIFY2(read > 0, "core/ not found beside the tests");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
