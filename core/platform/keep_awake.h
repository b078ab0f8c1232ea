// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

namespace lumora {

// Keeps the display awake for the whole run.
class KeepAwake : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Completes with false (and a reason) where the platform has no such
    // facility; the run goes on.
    virtual QCoro::Task<bool> enable(QString *reason) = 0;

    // The facility the host handed to start-up, for the video player's full
    // screen; null before start-up and in tests that set none.
    static KeepAwake *current();
    static void setCurrent(KeepAwake *keepAwake);
};

} // namespace lumora
