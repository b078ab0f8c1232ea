// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace lumora {

// Answers at least this long (bytes of the body, then characters of its
// text) become text and records off the UI thread: converting, parsing and
// building them would cost the window frames.
inline constexpr qsizetype kDecodeInlineLimit = 128 * 1024;

// The raw answer of the REST server: any status, the body as text, and the
// validators a later request can send back to ask whether it changed.
struct ApiResponse {
    int statusCode = 0;
    QString body;
    QByteArray etag; // "ETag", as sent
    QByteArray lastModified; // "Last-Modified", as sent
};

} // namespace lumora
