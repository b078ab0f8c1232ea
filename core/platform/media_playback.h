// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace lumora {

// Checks that the video player's native side is present: libmpv with the
// client API the player needs and every library it depends on. Returns
// false with the reason otherwise. Maps libmpv's whole dependency tree
// (some 40 MiB and a few hundred ms) for the time of the check.
bool probeMediaPlayback(QString *error);

// Where start-up runs that check. The host runs it in a child process, so
// the client maps none of those libraries before the first lesson plays.
class MediaCheck : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Completes with false and the reason when the player cannot work.
    virtual QCoro::Task<bool> check(QString *error) = 0;
};

} // namespace lumora
