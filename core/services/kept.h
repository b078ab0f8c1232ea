// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace lumora {

// Where a cached operation hands the answer kept from an earlier load, at
// once, before the fresh one is asked for.
template<class T> using Kept = std::function<void(const T &)>;

} // namespace lumora
