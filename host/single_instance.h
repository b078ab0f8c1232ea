// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/deep_link_source.h"

#include <QLocalServer>
#include <QStringList>

namespace lumora {

// One running client per user. A second launch hands its links to the first
// over a local socket and exits; the first delivers them as deep links.
class SingleInstance : public DeepLinkSource
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);

    // True when another instance took the links; this process should exit.
    bool handOver(const QStringList &links);
    // Becomes the running instance.
    bool listen();

private:
    QString m_name;
    QLocalServer m_server;
};

} // namespace lumora
