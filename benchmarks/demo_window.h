// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window benchmarks share: the demo server they measure against and
// the window they show their pages in.

#include "benchmarks/frame_timing.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/main.h"
#include "core/utils/allocator.h"
#include "core/utils/design_units.h"
#include "tests/support/demo_server_process.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>

namespace lumora::bench {

// Starts the demo server (`extra`: its data set) and points the client's
// settings at it; ends the run when it does not come up.
inline void startDemoServerOrFail(QProcess &server, const QString &apiKey, const QStringList &extra)
{
    server.setStandardErrorFile(QProcess::nullDevice());
    const QString base = test::startDemoServer(server, QStringLiteral(LUMORA_DEMO_SERVER), apiKey, extra);
    if (base.isEmpty()) {
        std::fprintf(stderr, "the demo server did not start\n");
        std::exit(1);
    }
    AppConfig config;
    config.apiBaseUrl = base + QStringLiteral("/api/development/");
    config.apiKey = apiKey;
    config.siteUrl = base;
    config.badgeIconBaseUrl = base + QStringLiteral("/store/badges/");
    AppConfig::setCurrent(config);
}

// The client's fonts, strings and design units at the benchmarks' window size.
inline void prepareClient()
{
    loadFonts();
    Localization::instance().init();
    DesignUnits::instance().setWindowSize(1400, 900);
}

// Shows the benchmark's window, as lumora's is (right to left, idle memory
// returned), with the page its `page` property names filling it; `body`
// adds the benchmark's own items (its yardsticks), with QtQuick,
// QtQuick.Controls, QtQuick.Window and Lumora imported. Ends the run when it
// does not show.
inline QQuickWindow *showWindowOrFail(QQmlApplicationEngine &engine, const char *body, const char *url)
{
    const QByteArray qml = QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Lumora
Window {
    id: root
    width: 1400
    height: 900
    visible: true
    color: "#FFFFFFFF"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    property url page
    Loader { objectName: "pageLoader"; anchors.fill: parent; source: root.page }
)") + body
        + "\n}\n";
    prepareEngine(engine);
    engine.loadData(qml, QUrl(QString::fromLatin1(url)));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        std::fprintf(stderr, "no window\n");
        std::exit(1);
    }
    exposeOrFail(window);
    returnFreedMemoryWhenIdle(window); // so the "idle" figures mean it
    return window;
}

} // namespace lumora::bench
