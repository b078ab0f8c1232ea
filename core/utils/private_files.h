// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace lumora {

// Folders and files of this user alone (0700 / 0600), for what the client
// keeps of an account on disk.
bool makePrivateDir(const QString &path);
// Written atomically; readable and writable by the owner only from the
// first byte on.
bool writePrivateFile(const QString &path, const QByteArray &data);

} // namespace lumora
