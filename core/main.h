#pragma once

#include "core/app_config.h"
#include "core/platform/platform_services.h"

class QGuiApplication;
class QQmlApplicationEngine;

namespace lumora {

// The entry of client-core: opens the window with the launch content, runs
// the start-up steps, shows the application root and runs the event loop.
// Returns the program's exit code.
int runClient(QGuiApplication &app, const AppConfig &config, const PlatformServices &services);

// Registers the bundled Cairo typeface and makes it the application font.
void loadFonts();
// Makes a QML engine that finds the Lumora modules.
void prepareEngine(QQmlApplicationEngine &engine);

} // namespace lumora
