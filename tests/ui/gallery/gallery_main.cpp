// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows every common control on one page, laid out as the application lays
// them out (right to left for Arabic). Options: --ltr, --shot FILE (save a
// picture after a moment and quit), --toast TEXT (show an error toast).
#include "core/localization.h"
#include "core/main.h"
#include "core/utils/design_units.h"
#include "core/utils/toast_utils.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("ltr"), QStringLiteral("Left to right (English).")});
    parser.addOption({QStringLiteral("toast"), QStringLiteral("Show an error toast at start."), QStringLiteral("text")});
    parser.addOption({QStringLiteral("shot"), QStringLiteral("Save a picture and quit."), QStringLiteral("file")});
    parser.process(app);
    // The locale choice is saved by Localization; keep it out of the real home.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());

    lumora::loadFonts();
    lumora::Localization::instance().init();
    if (parser.isSet(QStringLiteral("ltr")))
        lumora::Localization::instance().setLocale(QStringLiteral("en"));

    QQmlApplicationEngine engine;
    lumora::prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (parser.isSet(QStringLiteral("toast"))) {
        const QString text = parser.value(QStringLiteral("toast"));
        QTimer::singleShot(300, [text] { lumora::ToastUtils::showError(text); });
    }
    if (parser.isSet(QStringLiteral("shot")) && window) {
        const QString file = parser.value(QStringLiteral("shot"));
        QTimer::singleShot(2500, window, [window, file] {
            window->grabWindow().save(file);
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
