// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/remote_datasource.h"

namespace lumora {

// Helpers around a request: errorText() turns a caught exception into text, conditionalHeaders()
// turns a kept answer into request headers, and isUnauthenticated() recognises a refused session
// by its JSON message.
QString errorText(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("An unknown error occurred");
}

} // namespace lumora

namespace lumora {

RestApiService::Headers conditionalHeaders(const std::optional<ResponseCache::Entry> &entry)
{
    RestApiService::Headers headers;
    // An empty validator is left out; without an entry the list stays empty and the request is a
    // plain GET.
    if (entry && !entry->etag.isEmpty())
        headers.append({"If-None-Match", entry->etag});
    if (entry && !entry->lastModified.isEmpty())
        headers.append({"If-Modified-Since", entry->lastModified});
    return headers;
}

bool isUnauthenticated(const ApiResponse &response)
{
    if (response.statusCode < 400 || response.statusCode > 499)
        return false;
    // With an error code passed in, a body that is not JSON gives false instead of an exception.
    boost::json::error_code ec;
    const boost::json::value body = boost::json::parse(response.body.toStdString(), ec);
    const boost::json::value *message = !ec && body.is_object() ? body.get_object().if_contains("message") : nullptr;
    return message && message->is_string()
        && std::string_view(message->get_string()).find("Unauthenticated") != std::string_view::npos;
}

} // namespace lumora
