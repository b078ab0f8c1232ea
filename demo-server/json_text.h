// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json/value.hpp>

#include <string>

namespace lumora::demo {

// JSON text with reals in their shortest decimal form ("21.25", "49.0"),
// so answers read like a web server's rather than "2.125E1"; a real always
// keeps a decimal point, so it stays a real for the client.
std::string toJsonText(const boost::json::value &value);

} // namespace lumora::demo
