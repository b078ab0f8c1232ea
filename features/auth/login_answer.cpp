// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/auth/login_answer.h"

#include "core/utils/json_reader.h"

namespace lumora {

namespace json = boost::json;

// Walks from the body through "data" to "token" and separates two outcomes: a missing or null step
// gives none, a step of the wrong kind throws with its path in the message.
std::optional<QString> loginTokenOf(const json::value &body)
{
    if (!body.is_object())
        throw DecodingError(std::string("login answer: expected an object, got ") + jsonKindName(body));
    // A null "data" gives none, while a "data" holding a list throws.
    const json::value *data = body.get_object().if_contains("data");
    if (!data || data->is_null())
        return std::nullopt;
    if (!data->is_object())
        throw DecodingError(std::string("login answer.data: expected an object, got ") + jsonKindName(*data));
    const json::value *token = data->get_object().if_contains("token");
    if (!token || token->is_null())
        return std::nullopt;
    if (!token->is_string())
        throw DecodingError(std::string("login answer.data.token: expected text, got ") + jsonKindName(*token));
    // An empty text is still a token here, not none.
    return jsonString(token->get_string());
}

} // namespace lumora
