// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline: a Qt Quick window with one text, built and started the way
// lumora is (OpenGL scene graph, QQmlApplicationEngine).

#include "core/utils/first_frame_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    lumora::benchMark("main");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    lumora::benchMark("application-made");
    QQmlApplicationEngine engine;
    lumora::benchMark("engine-made");
    engine.loadData(R"(
        import QtQuick
        Window { width: 1200; height: 800; visible: true
                 Text { anchors.centerIn: parent; text: "منصة لومورا" } })");
    lumora::benchMark("window-loaded");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    lumora::probeFirstFrame(window);
    return app.exec();
}
