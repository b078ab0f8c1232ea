// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// client-host: the `lumora` program. It creates the application and hands
// the native services to the core, which does everything else.

#include "core/main.h"
#include "core/utils/allocator.h"
#include "core/utils/first_frame_probe.h"
#include "core/utils/logging.h"
#include "features/shared/server_check.h"
#include "host/linux_connectivity.h"
#include "host/media_check_process.h"
#include "host/screen_saver_inhibitor.h"
#include "host/single_instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <cstring>
#include <optional>
#include <qcoro/qcorotask.h>

namespace {

// Commands that print and exit need no display: they run on the offscreen
// platform, so they also work over ssh or in a CI job. (The options of the
// check are errors without it, and errors print too.)
bool printsOnly(int argc, char *argv[])
{
    static const char *const options[] = {"--check-server", "--phone", "--password", "--country-code", "--timeout-ms",
                                          "--version", "-v", "--help", "-h", "--help-all", "-?"};
    for (int i = 1; i < argc; ++i) {
        const char *end = std::strchr(argv[i], '=');
        const size_t length = end ? size_t(end - argv[i]) : std::strlen(argv[i]);
        for (const char *option : options)
            if (std::strlen(option) == length && std::strncmp(argv[i], option, length) == 0)
                return true;
    }
    return false;
}

QtMessageHandler defaultHandler = nullptr;

// The check's report is the output; the client's diagnostic lines would
// only bury it. Warnings still pass.
void warningsOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        defaultHandler(type, context, message);
}

int checkServer(QGuiApplication &app, lumora::AppConfig config)
{
    if (config.check.password == QLatin1String("-")) {
        QTextStream in(stdin);
        config.check.password = in.readLine();
    }
    defaultHandler = qInstallMessageHandler(warningsOnly);
    lumora::AppConfig::setCurrent(config);
    lumora::ServerCheck check(config.check, [](const QString &line) {
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    });
    std::optional<int> exitCode;
    QCoro::connect(check.run(), &app, [&](int code) {
        exitCode = code;
        app.quit();
    });
    if (!exitCode)
        app.exec();
    return exitCode.value_or(1);
}

// An installed program keeps the QML modules that are plugins in a folder
// beside its library; the engine reads QML_IMPORT_PATH when it is made.
void addInstalledQmlModules()
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/" LUMORA_QML_DIR_FROM_BIN));
    if (!dir.exists())
        return;
    QByteArray paths = QFile::encodeName(dir.canonicalPath());
    if (const QByteArray before = qgetenv("QML_IMPORT_PATH"); !before.isEmpty())
        paths += QDir::listSeparator().toLatin1() + before;
    qputenv("QML_IMPORT_PATH", paths);
}

} // namespace

int main(int argc, char *argv[])
{
    lumora::shareAllocatorArenas();
    lumora::useDiagnosticLinePattern();
    lumora::benchMark("main");
    // The child of the media check: no window, no Qt application.
    if (argc == 2 && std::strcmp(argv[1], lumora::MediaCheckProcess::probeOption) == 0)
        return lumora::MediaCheckProcess::runProbe();
    lumora::prepareWindowSurfaces();
    if (printsOnly(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("lumora"));
    QGuiApplication::setApplicationName(QStringLiteral("lumora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    lumora::benchMark("application-made");

    lumora::AppConfig config;
    QString message;
    bool isError = false;
    if (!lumora::AppConfig::load(app.arguments(), QProcessEnvironment::systemEnvironment(),
                                 lumora::AppConfig::defaultConfigPath(), config, &message, &isError)) {
        if (!message.endsWith(QLatin1Char('\n')))
            message += QLatin1Char('\n');
        std::fputs(qPrintable(message), isError ? stderr : stdout);
        return isError ? 2 : 0;
    }
    if (config.check.requested)
        return checkServer(app, config);

    // LUMORA_INSTANCE lets tests and demos run beside a user's own client.
    lumora::SingleInstance instance(qEnvironmentVariable("LUMORA_INSTANCE", QStringLiteral("lumora-")
                                                                               + qEnvironmentVariable("USER", QStringLiteral("user"))));
    if (instance.handOver(config.links))
        return 0;
    instance.listen();
    for (const QString &link : config.links)
        instance.deliver(QUrl(link));

    addInstalledQmlModules();
    lumora::ScreenSaverInhibitor keepAwake;
    lumora::LinuxConnectivity connectivity;
    lumora::MediaCheckProcess mediaCheck(QCoreApplication::applicationFilePath());
    lumora::PlatformServices services;
    services.keepAwake = &keepAwake;
    services.mediaCheck = &mediaCheck;
    lumora::benchMark("services-made");
    services.deepLinks = &instance;
    services.connectivity = &connectivity;
    return lumora::runClient(app, config, services);
}
