// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/app_config.h"
#include "core/platform/platform_services.h"

#include <qcoro/qcorotask.h>

class QGuiApplication;
class QQmlApplicationEngine;
class QQuickWindow;

namespace lumora {

// The entry of client-core: opens the window with the launch content, runs
// the start-up steps, shows the application root and runs the event loop.
// Returns the program's exit code.
int runClient(QGuiApplication &app, const AppConfig &config, const PlatformServices &services);

class App;

// The start-up steps after the window exists: keep awake, localization,
// title and minimum size, media playback, window size, documents directory,
// the registry, then the root. Completes with 0, or the exit code when
// start-up must end.
QCoro::Task<int> startUp(QQuickWindow *window, PlatformServices services, App **root);

// After the event loop: lets a sign-in or sign-out that is still being
// written to the credential store finish (a bounded wait).
void finishBeforeExit();

// Registers the bundled Cairo typeface and makes it the application font.
void loadFonts();
// Makes a QML engine that finds the Lumora modules.
void prepareEngine(QQmlApplicationEngine &engine);
// Before the application object: every Qt Quick window draws through
// OpenGL (the video item needs it) on a surface without depth or stencil
// buffer. Clips must then stay upright rectangles: a clip under a rotation
// would not clip.
void prepareWindowSurfaces();

} // namespace lumora
