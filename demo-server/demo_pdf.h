// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumora::demo {

// A one-page PDF of plain text lines in Helvetica: the lesson documents
// the client downloads. The standard PDF fonts cover Latin-1 only, so any
// other character is written as "?".
class DemoPdf
{
public:
    static QByteArray document(const QString &title, const QStringList &lines);
};

} // namespace lumora::demo
