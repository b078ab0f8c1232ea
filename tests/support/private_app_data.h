// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace lumora::test {

// QStandardPaths' test folders are named after the application, so two runs
// of one test at once (from two worktrees, say) would share what the player
// keeps and empty each other's. This process gets a name of its own; its
// data folder starts empty and goes with the application.
inline void usePrivateAppData()
{
    QCoreApplication::setApplicationName(
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationName()).arg(QCoreApplication::applicationPid()));
    QStandardPaths::setTestModeEnabled(true);
    const auto remove = [] {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    };
    remove();
    qAddPostRoutine(remove);
}

} // namespace lumora::test
