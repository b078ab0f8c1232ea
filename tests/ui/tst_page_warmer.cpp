// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell compiles the pages it opens ahead of time: each must compile on
// its own, off the UI thread, or its first opening pays for it after all.
#include "core/main.h"
#include "core/routes/page_warmer.h"
#include "core/routes/pages.h"
#include "tests/support/test_main.h"

#include <QQmlApplicationEngine>
#include <QtTest>

using namespace lumora;

class TestPageWarmer : public QObject
{
    Q_OBJECT
private slots:
    void warmedPagesCompile()
    {
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.loadData("import QtQuick\nimport Lumora\n"
                        "PageWarmer { pages: [Pages.MyCourses, Pages.CourseVideos, Pages.Blog, Pages.BlogDetails] }\n",
                        QUrl(QStringLiteral("qrc:/tst_page_warmer/Warmer.qml")));
        auto *warmer = qobject_cast<PageWarmer *>(engine.rootObjects().value(0));
        QVERIFY(warmer);
        QTRY_COMPARE(int(warmer->components().size()), 4);
        for (const auto &component : warmer->components()) {
            QTRY_VERIFY_WITH_TIMEOUT(!component->isLoading(), 20000);
            QVERIFY2(component->isReady(),
                     qPrintable(component->url().toString() + QLatin1Char(' ') + component->errorString()));
        }
        // Once only.
        warmer->warm();
        QCOMPARE(int(warmer->components().size()), 4);
    }
};

LUMORA_TEST_MAIN(TestPageWarmer)
#include "tst_page_warmer.moc"
