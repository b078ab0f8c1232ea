// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>

namespace lumora {

// The session token of a sign-in ("login") answer: `data` and `token` may
// be missing or null, but when present they must be an object and a text
// (otherwise a DecodingError). Shared by the sign-in and lumora --check-server.
std::optional<QString> loginTokenOf(const boost::json::value &body);

} // namespace lumora
