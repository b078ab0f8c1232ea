// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "core/errors/failure.h"
#include "core/errors/failure_messages.h"
#include "core/services/api_response.h"

#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace lumora {

// A response body that is not JSON (an HTML error page, nothing at all).
class ResponseFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Turns a response of the REST client into a record, a list of records or
// a Failure. Synchronous; errors of decoding (a body that is not JSON, a
// field of the wrong type) are raised for the data source's guard.
class ApiResponseHandler
{
public:
    // What an "Unauthenticated" answer runs: the wiring sets it to the
    // session's sign-out. Without one such an answer only fails.
    static void setSignOut(std::function<void()> signOut);

    // A record at the dotted `jsonPath` ("data.user"), or at the top when
    // no path is given. A 4xx whose "message" contains "Unauthenticated"
    // signs the user out first.
    template<class T, class Decoder>
    static Result<T> handleSingleResponse(const ApiResponse &response, Decoder &&decoder,
                                          const std::optional<QString> &jsonPath = std::nullopt)
    {
        const boost::json::value body = decodeJson(response);
        if (!isSuccess(response.statusCode))
            return singleFailure(response.statusCode, body);
        const boost::json::value *payload = &body;
        if (jsonPath && body.is_object())
            payload = _getNestedJsonValue(body, *jsonPath);
        if (!payload || !payload->is_object())
            return ParsingFailure(FailureMessages::expectedObject);
        return Result<T>(T(decoder(payload->get_object())));
    }

    // A list of records at the dotted `path` (used when the body is an
    // object). Every element must be an object.
    template<class T, class Decoder>
    static Result<QList<T>> handleListResponse(const ApiResponse &response, Decoder &&decoder, const QString &path)
    {
        const boost::json::value body = decodeJson(response);
        if (!isSuccess(response.statusCode))
            return listFailure(response.statusCode, body);
        const boost::json::value *payload = body.is_object() ? _getNestedJsonValue(body, path) : &body;
        if (!payload || !payload->is_array())
            return ParsingFailure(FailureMessages::expectedList);
        QList<T> list;
        list.reserve(qsizetype(payload->get_array().size()));
        for (const boost::json::value &element : payload->get_array()) {
            if (!element.is_object())
                throw ResponseFormatError(std::string("Expected a list of objects, found ")
                                          + elementKind(element) + " in the list");
            list.append(T(decoder(element.get_object())));
        }
        return Result<QList<T>>(std::move(list));
    }

    // The value at a dotted path, or null when a part is missing or passes
    // through something that is not an object. An empty part is the empty key.
    static const boost::json::value *_getNestedJsonValue(const boost::json::value &object, const QString &path);

    // How deep an answer may nest before it is refused.
    static constexpr std::size_t maxJsonDepth = 1000;
    // The body as JSON; raises ResponseFormatError when it is not JSON.
    static boost::json::value decodeJson(const ApiResponse &response);
    // "message", else "error", else `fallback`. Values that are not text
    // are passed over.
    static QString serverMessage(const boost::json::value &body, const QString &fallback);
    static bool isSuccess(int status) { return status >= 200 && status <= 299; }
    // The failure of an answer outside 200-299, by its status group, with
    // the server's message; no sign-out (that is the single records' alone).
    static Failure listFailure(int status, const boost::json::value &body);

private:
    static Failure singleFailure(int status, const boost::json::value &body);
    static const char *elementKind(const boost::json::value &value);
};

} // namespace lumora
