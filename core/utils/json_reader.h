// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace lumora {

// Raised when a record meets a value of the wrong JSON type. Its text names
// the record and the key: "UserModel.full_name: expected text, got number".
class DecodingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The name of a JSON value's kind as the decoding errors spell it.
const char *jsonKindName(const boost::json::value &value);
// A value's text form: strings unchanged, booleans "true"/"false", integers
// in decimal, reals in their shortest form with ".0" kept for whole numbers
// (4.0 -> "4.0", 4.5 -> "4.5"), null "null", arrays and objects as JSON.
QString jsonToText(const boost::json::value &value);
QString jsonString(const boost::json::string &s);
boost::json::string toJsonString(const QString &text);

// Reads the fields of one record from a JSON object, enforcing the type of
// each key. A key that is missing or null gives no value (std::nullopt);
// a present value of another type throws DecodingError.
class JsonReader
{
public:
    JsonReader(const boost::json::object &object, const char *record) : m_object(object), m_record(record) {}

    const boost::json::object &object() const { return m_object; }
    // Missing or null.
    bool isAbsent(std::string_view key) const;

    // A JSON integer (a real is refused).
    std::optional<qint64> integer(std::string_view key) const;
    // A JSON integer or real; a real is truncated toward zero.
    std::optional<qint64> integerTruncated(std::string_view key) const;
    // A JSON integer or real, kept as it is.
    std::optional<boost::json::value> number(std::string_view key) const;
    // A JSON integer or real, stored as a real.
    std::optional<double> real(std::string_view key) const;
    // Any value; its text form parsed as a real. Missing or null reads "0".
    // A text that is no finite number fails.
    double realParsed(std::string_view key) const;
    // Any value; its text form parsed as a decimal integer. Missing or null
    // reads "0"; a text that is no integer (e.g. "12.5", "abc") gives no value.
    std::optional<qint64> integerParsed(std::string_view key) const;
    // A JSON string.
    std::optional<QString> text(std::string_view key) const;
    // A JSON boolean.
    std::optional<bool> flag(std::string_view key) const;
    // Any value, unchanged.
    std::optional<boost::json::value> any(std::string_view key) const;
    // Any value, in its text form (see jsonToText).
    std::optional<QString> anyAsText(std::string_view key) const;
    // A JSON string, or an object whose member `member` (text or null) is
    // taken; e.g. a category given by name or as {"slug": ...}.
    std::optional<QString> textOrMember(std::string_view key, std::string_view member) const;
    // A JSON object.
    std::optional<boost::json::object> object(std::string_view key) const;
    // A JSON object decoded as a record.
    template<class R> std::optional<R> record(std::string_view key) const
    {
        const boost::json::object *o = objectRef(key);
        if (!o)
            return std::nullopt;
        return R::fromJson(*o);
    }
    // A JSON array whose elements are all objects, decoded in order.
    template<class R> std::optional<QList<R>> list(std::string_view key) const
    {
        const boost::json::value *v = find(key);
        if (!v || v->is_null())
            return std::nullopt;
        if (!v->is_array())
            fail(key, "array", *v);
        QList<R> out;
        out.reserve(qsizetype(v->as_array().size()));
        for (const boost::json::value &element : v->as_array()) {
            if (!element.is_object())
                fail(key, "array of objects", element);
            out.append(R::fromJson(element.as_object()));
        }
        return out;
    }

    // A lenient list: when the key holds an array, its object elements are
    // decoded in order and every other element is skipped; anything else
    // (missing, null, not an array) gives an empty list.
    template<class R> QList<R> objectsIn(std::string_view key) const
    {
        return objectsIn<R>(key, [](const boost::json::object &o) { return R::fromJson(o); });
    }

    // The same, each object element handed to `decode`.
    template<class R, class Decode> QList<R> objectsIn(std::string_view key, Decode decode) const
    {
        QList<R> out;
        const boost::json::value *v = find(key);
        if (!v || !v->is_array())
            return out;
        for (const boost::json::value &element : v->as_array()) {
            if (element.is_object())
                out.append(decode(element.as_object()));
        }
        return out;
    }

    [[noreturn]] void fail(std::string_view key, const char *expected, const boost::json::value &got) const;

private:
    const boost::json::value *find(std::string_view key) const;
    // Like object(), without copying; nullptr when missing or null.
    const boost::json::object *objectRef(std::string_view key) const;

    const boost::json::object &m_object;
    const char *m_record;
};

// Builds a record's JSON in a fixed key order; absent values become null.
class JsonWriter
{
public:
    JsonWriter &put(std::string_view key, const std::optional<qint64> &v);
    JsonWriter &put(std::string_view key, const std::optional<QString> &v);
    JsonWriter &put(std::string_view key, const std::optional<bool> &v);
    JsonWriter &put(std::string_view key, const std::optional<double> &v);
    JsonWriter &put(std::string_view key, const std::optional<boost::json::value> &v);
    // Fields that always hold a value. The exact overloads keep an integer
    // from being written as a real (or a flag as a number).
    JsonWriter &put(std::string_view key, qint64 v);
    JsonWriter &put(std::string_view key, int v) { return put(key, qint64(v)); }
    JsonWriter &put(std::string_view key, bool v);
    JsonWriter &put(std::string_view key, const QString &v);
    JsonWriter &put(std::string_view key, const char *v) = delete;
    JsonWriter &put(std::string_view key, double v);
    JsonWriter &put(std::string_view key, boost::json::value v);
    template<class R> JsonWriter &putRecord(std::string_view key, const std::optional<R> &r)
    {
        return put(key, r ? boost::json::value(r->toJson()) : boost::json::value(nullptr));
    }
    // The key is written only when the record is present.
    template<class R> JsonWriter &putRecordIfPresent(std::string_view key, const std::optional<R> &r)
    {
        if (r)
            put(key, boost::json::value(r->toJson()));
        return *this;
    }
    // The key is written only when the list is present (an empty list too).
    template<class R> JsonWriter &putListIfPresent(std::string_view key, const std::optional<QList<R>> &list)
    {
        if (list)
            putList(key, *list);
        return *this;
    }
    template<class R> JsonWriter &putList(std::string_view key, const QList<R> &list)
    {
        boost::json::array a;
        a.reserve(size_t(list.size()));
        for (const R &r : list)
            a.push_back(r.toJson());
        return put(key, boost::json::value(std::move(a)));
    }
    template<class R> JsonWriter &putList(std::string_view key, const std::optional<QList<R>> &list)
    {
        if (!list)
            return put(key, boost::json::value(nullptr));
        return putList(key, *list);
    }
    boost::json::object take() { return std::move(m_object); }

private:
    boost::json::object m_object;
};

} // namespace lumora
