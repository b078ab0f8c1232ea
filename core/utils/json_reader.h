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
    // Any value; its text form parsed as a real. Missing or null reads "0".
    double realParsed(std::string_view key) const;
    // A JSON string.
    std::optional<QString> text(std::string_view key) const;
    // A JSON boolean.
    std::optional<bool> flag(std::string_view key) const;
    // Any value, unchanged.
    std::optional<boost::json::value> any(std::string_view key) const;
    // Any value, in its text form (see jsonToText).
    std::optional<QString> anyAsText(std::string_view key) const;
    // A JSON object.
    std::optional<boost::json::object> object(std::string_view key) const;
    // A JSON object decoded as a record.
    template<class R> std::optional<R> record(std::string_view key) const
    {
        auto o = object(key);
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

    [[noreturn]] void fail(std::string_view key, const char *expected, const boost::json::value &got) const;

private:
    const boost::json::value *find(std::string_view key) const;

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
    JsonWriter &put(std::string_view key, const std::optional<boost::json::value> &v);
    JsonWriter &put(std::string_view key, double v);
    JsonWriter &put(std::string_view key, boost::json::value v);
    template<class R> JsonWriter &putRecord(std::string_view key, const std::optional<R> &r)
    {
        return put(key, r ? boost::json::value(r->toJson()) : boost::json::value(nullptr));
    }
    template<class R> JsonWriter &putList(std::string_view key, const std::optional<QList<R>> &list)
    {
        if (!list)
            return put(key, boost::json::value(nullptr));
        boost::json::array a;
        for (const R &r : *list)
            a.push_back(r.toJson());
        return put(key, boost::json::value(std::move(a)));
    }
    boost::json::object take() { return std::move(m_object); }

private:
    boost::json::object m_object;
};

} // namespace lumora
