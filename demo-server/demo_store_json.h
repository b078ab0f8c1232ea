// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The JSON helpers of the demo store's files: reading the sample data and
// writing the answers' values.

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <string>
#include <string_view>

namespace lumora::demo {

namespace js = boost::json;

// Small helpers between Boost.JSON and Qt. The readers look a key up in an object and check its
// stored type before using it, so a missing key or a value of another type gives a fallback
// instead of an exception. The writers go the other way and choose the JSON type a Qt or C++ value
// gets. All text crosses between the two libraries as UTF-8.
inline std::string u8(const QString &text)
{
    return text.toStdString();
}

inline QString qs(js::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A missing key and a non-string value both give a null QString, which textOrNull turns back into
// JSON null.
inline QString textOf(const js::object &object, std::string_view key)
{
    const js::value *value = object.if_contains(key);
    return value && value->is_string() ? qs(value->get_string()) : QString();
}

// Reals are not converted: 5 is read as 5, but 5.0 is held as a double and gives the fallback.
inline qint64 intOf(const js::object &object, std::string_view key, qint64 fallback = 0)
{
    const js::value *value = object.if_contains(key);
    if (value && value->is_int64())
        return value->get_int64();
    if (value && value->is_uint64())
        return qint64(value->get_uint64());
    return fallback;
}

inline double numberOf(const js::object &object, std::string_view key, double fallback = 0)
{
    // Integers count too, so 49 is read as 49.0.
    const js::value *value = object.if_contains(key);
    if (value && value->is_number())
        return value->to_number<double>();
    return fallback;
}

// Only a JSON true counts; 1 or "true" gives false.
inline bool flagOf(const js::object &object, std::string_view key)
{
    const js::value *value = object.if_contains(key);
    return value && value->is_bool() && value->get_bool();
}

// The value under a key, or null when it is missing.
inline js::value valueOr(const js::object &object, std::string_view key, js::value fallback = nullptr)
{
    const js::value *value = object.if_contains(key);
    return value ? *value : fallback;
}

// Null and empty differ here: a null QString becomes JSON null, an empty one becomes "".
inline js::value textOrNull(const QString &text)
{
    if (text.isNull())
        return nullptr;
    return js::value(u8(text));
}

// Whole amounts as integers, others as reals.
inline js::value numberValue(double number)
{
    // 49.0 goes out as 49 and 21.25 stays a real. The size bound keeps the cast well inside qint64
    // and sends infinity to the real branch; NaN fails the first test.
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return js::value(qint64(number));
    return js::value(number);
}

inline QString amountText(double number)
{
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    // 21.5 is first written as "21.50", then loses its closing zero and reads "21.5".
    return QString::number(number, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$")));
}

// The result refers into the object, or to one shared empty array, so the object must outlive it.
// Callers can loop over it without a test for a missing key.
inline const js::array &arrayOf(const js::object &object, std::string_view key)
{
    static const js::array empty;
    const js::value *value = object.if_contains(key);
    return value && value->is_array() ? value->get_array() : empty;
}

} // namespace lumora::demo
