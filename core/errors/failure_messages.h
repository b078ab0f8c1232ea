// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace lumora {

// The fixed texts of failures that carry no message from the server.
namespace FailureMessages {
inline const QString validation = QStringLiteral("Validation error occurred");
inline const QString server = QStringLiteral("Server error occurred");
inline const QString unknown = QStringLiteral("An unknown error occurred");
inline const QString expectedObject
    = QStringLiteral("Expected a Map<String, dynamic> but received something else or null");
inline const QString expectedList = QStringLiteral("Expected a list but received something else");
} // namespace FailureMessages

// The message of NetworkFailure: the string-table text of "noInternet",
// looked up at its first use and kept for the run.
const QString &noInternetConnection();

} // namespace lumora
