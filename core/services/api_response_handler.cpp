// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/api_response_handler.h"

#include "core/utils/json_reader.h"

namespace lumora {

namespace json = boost::json;

// Decodes a server answer's body and sorts failed answers into Failure types. The response
// templates call decodeJson first, then either walk the parsed tree with _getNestedJsonValue or
// pass it to singleFailure or listFailure, both of which take their text from serverMessage. The
// sign-out hook is the one piece of shared state, and singleFailure alone runs it. The pointer
// returned by the path walk points into the caller's tree and is valid only while that tree lives.
const json::value *ApiResponseHandler::_getNestedJsonValue(const json::value &object, const QString &path)
{
    const json::value *current = &object;
    for (const QString &part : path.split(QLatin1Char('.'))) {
        if (!current->is_object())
            return nullptr;
        current = current->get_object().if_contains(part.toStdString());
        if (!current)
            return nullptr;
    }
    return current;
}

json::value ApiResponseHandler::decodeJson(const ApiResponse &response)
{
    // Must outlive the parse: the string_view handed to the parser points into these bytes.
    const QByteArray utf8 = response.body.toUtf8();
    boost::system::error_code ec;
    // Boost's default of 32 levels rejects valid answers; the records stop
    // hostile nesting themselves.
    json::parse_options options;
    options.max_depth = maxJsonDepth;
    json::value value = json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), ec, {}, options);
    if (ec)
        throw ResponseFormatError("The server's answer (status " + std::to_string(response.statusCode)
                                  + ") is not valid JSON: " + ec.message());
    return value;
}

// An empty string still counts as text and is returned instead of the fallback; {"message": 5,
// "error": "Busy"} yields "Busy".
QString ApiResponseHandler::serverMessage(const json::value &body, const QString &fallback)
{
    if (!body.is_object())
        return fallback;
    for (const char *key : {"message", "error"}) {
        const json::value *v = body.get_object().if_contains(key);
        if (v && v->is_string())
            return jsonString(v->get_string());
    }
    return fallback;
}

static std::function<void()> &signOutHook()
{
    static std::function<void()> hook;
    return hook;
}

void ApiResponseHandler::setSignOut(std::function<void()> signOut)
{
    signOutHook() = std::move(signOut);
}

Failure ApiResponseHandler::singleFailure(int status, const json::value &body)
{
    if (status >= 400 && status <= 499) {
        const QString message = serverMessage(body, FailureMessages::validation);
        // Looked up again because `message` may hold the "error" text or the fallback, neither of
        // which may trigger a sign-out.
        const json::value *raw = body.is_object() ? body.get_object().if_contains("message") : nullptr;
        if (raw && raw->is_string() && jsonString(raw->get_string()).contains(QLatin1String("Unauthenticated"))) {
            if (signOutHook())
                signOutHook()();
            return AuthFailure(message);
        }
        return ValidationFailure(message);
    }
    return listFailure(status, body);
}

// A 404 becomes ValidationFailure and a 503 ServerFailure; a 302 fits neither range and ends as
// UnknownFailure.
Failure ApiResponseHandler::listFailure(int status, const json::value &body)
{
    if (status >= 400 && status <= 499)
        return ValidationFailure(serverMessage(body, FailureMessages::validation));
    if (status >= 500 && status <= 599)
        return ServerFailure(serverMessage(body, FailureMessages::server));
    return UnknownFailure(serverMessage(body, FailureMessages::unknown));
}

const char *ApiResponseHandler::elementKind(const json::value &value)
{
    return jsonKindName(value);
}

} // namespace lumora
