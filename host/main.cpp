// client-host: the `lumora` program. It creates the application and hands
// the native services to the core, which does everything else.

#include "core/main.h"
#include "host/linux_connectivity.h"
#include "host/screen_saver_inhibitor.h"
#include "host/single_instance.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QUrl>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The video item draws through OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("lumora"));
    QGuiApplication::setApplicationName(QStringLiteral("lumora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumora"));

    lumora::AppConfig config;
    QString message;
    bool isError = false;
    if (!lumora::AppConfig::load(app.arguments(), QProcessEnvironment::systemEnvironment(),
                                 lumora::AppConfig::defaultConfigPath(), config, &message, &isError)) {
        std::fputs(qPrintable(message), isError ? stderr : stdout);
        return isError ? 2 : 0;
    }

    // LUMORA_INSTANCE lets tests and demos run beside a user's own client.
    lumora::SingleInstance instance(qEnvironmentVariable("LUMORA_INSTANCE", QStringLiteral("lumora-")
                                                                               + qEnvironmentVariable("USER", QStringLiteral("user"))));
    if (instance.handOver(config.links))
        return 0;
    instance.listen();
    for (const QString &link : config.links)
        instance.deliver(QUrl(link));

    lumora::ScreenSaverInhibitor keepAwake;
    lumora::LinuxConnectivity connectivity;
    lumora::PlatformServices services;
    services.keepAwake = &keepAwake;
    services.deepLinks = &instance;
    services.connectivity = &connectivity;
    return lumora::runClient(app, config, services);
}
