// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace lumora {

// The raw answer of the REST server: any status, the body as text, and the
// validators a later request can send back to ask whether it changed.
struct ApiResponse {
    int statusCode = 0;
    QString body;
    QByteArray etag; // "ETag", as sent
    QByteArray lastModified; // "Last-Modified", as sent
};

} // namespace lumora
