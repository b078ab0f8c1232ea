// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/keep_awake.h"

namespace lumora {

// Keeps the display awake through the freedesktop ScreenSaver service.
class ScreenSaverInhibitor : public KeepAwake
{
    Q_OBJECT
public:
    using KeepAwake::KeepAwake;
    QCoro::Task<bool> enable(QString *reason) override;

private:
    uint m_cookie = 0;
};

} // namespace lumora
