// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace lumora {

// Creates folders and writes files restricted to their owner. A folder that already exists has its
// permissions narrowed as well, but parents created on the way keep their defaults. Files go
// through QSaveFile, so the target changes only at commit.
bool makePrivateDir(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool writePrivateFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
#ifdef Q_OS_UNIX
    ::fchmod(file.handle(), S_IRUSR | S_IWUSR);
#else
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    // A short write, as on a full disk, drops the temporary file and leaves the earlier target
    // untouched.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace lumora
