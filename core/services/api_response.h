#pragma once

#include <QString>

namespace lumora {

// The raw answer of the REST server: any status, the body as text.
struct ApiResponse {
    int statusCode = 0;
    QString body;
};

} // namespace lumora
