// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/keep_awake.h"

namespace lumora {

namespace {
KeepAwake *currentKeepAwake = nullptr;
}

KeepAwake *KeepAwake::current()
{
    return currentKeepAwake;
}

void KeepAwake::setCurrent(KeepAwake *keepAwake)
{
    currentKeepAwake = keepAwake;
}

} // namespace lumora
