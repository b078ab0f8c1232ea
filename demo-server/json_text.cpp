// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "json_text.h"

#include <boost/json/serialize.hpp>

#include <charconv>
#include <cmath>

namespace lumora::demo {

namespace {

// Writes a Boost.JSON value as compact JSON text. toJsonText starts an empty string, and append
// walks the value depth first, adding each piece to that one string and calling itself for array
// elements and object members. Doubles go through appendReal, which sets their form. The call
// depth follows the nesting of the value.
void appendReal(std::string &out, double value)
{
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double.
    // That is far below 64 characters, so the result needs no error check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    out += text;
    // 49.0 comes out of to_chars as "49" and becomes "49.0". A form with an exponent, such as
    // "1e+20", is already a real and stays as it is.
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

void append(std::string &out, const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        out += "null";
        break;
    case boost::json::kind::bool_:
        out += value.get_bool() ? "true" : "false";
        break;
    case boost::json::kind::int64:
        out += std::to_string(value.get_int64());
        break;
    case boost::json::kind::uint64:
        out += std::to_string(value.get_uint64());
        break;
    case boost::json::kind::double_:
        appendReal(out, value.get_double());
        break;
    case boost::json::kind::string:
        // Boost adds the quotes and escapes; keys below go the same way.
        out += boost::json::serialize(value.get_string());
        break;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto &element : value.get_array()) {
            if (!first)
                out += ',';
            first = false;
            append(out, element);
        }
        out += ']';
        break;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto &member : value.get_object()) {
            if (!first)
                out += ',';
            first = false;
            out += boost::json::serialize(boost::json::string_view(member.key()));
            out += ':';
            append(out, member.value());
        }
        out += '}';
        break;
    }
    }
}

} // namespace

std::string toJsonText(const boost::json::value &value)
{
    std::string out;
    append(out, value);
    return out;
}

} // namespace lumora::demo
