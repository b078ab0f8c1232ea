// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

namespace lumora::demo {

// lumora.demo: the server's log (requests, one-time codes, reports). Its
// lines carry no category (main sets the pattern).
Q_DECLARE_LOGGING_CATEGORY(lcDemo)

} // namespace lumora::demo
