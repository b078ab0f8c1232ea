// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A record's JSON form as one table: each field's key, member and, where
// the member's type does not say it, how it is read. The table is read and
// written in its own order, so decoding errors name the first bad key and
// the written keys keep their order.
//
//   const auto kFields = std::tuple{
//       field("id", &Blog::id),                        // by the member's type
//       field("price", &CourseModel::price, &JsonReader::integerTruncated),
//       field("teacherList", &CourseModel::teacherList).notWritten(),
//       checked("email", &JsonReader::text),           // checked, not kept
//   };
//   Blog Blog::fromJson(const boost::json::object &json) { return readRecord<Blog>(json, "Blog", kFields); }
//
// Read by the member's type: std::optional<qint64> an integer, <QString> a
// string, <bool> a boolean, <double> a number, <boost::json::value> any
// value, <QList<R>> an array of records, <R> a record. A member without
// std::optional takes its type's empty value when the key is missing or null.
// Written: values as they are (absent ones as null); records and lists only
// when present; a list member that is no std::optional always.

#include "core/utils/json_reader.h"

#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace lumora {

namespace json_fields_detail {

template<class T> struct Optional : std::false_type {
    using Value = T;
};
template<class T> struct Optional<std::optional<T>> : std::true_type {
    using Value = T;
};
template<class T> struct List : std::false_type {
};
template<class T> struct List<QList<T>> : std::true_type {
    using Element = T;
};

// The read that the member's type implies.
template<class Member>
std::optional<typename Optional<Member>::Value> readByType(const JsonReader &r, std::string_view key)
{
    using T = typename Optional<Member>::Value;
    if constexpr (std::is_same_v<T, qint64>)
        return r.integer(key);
    else if constexpr (std::is_same_v<T, QString>)
        return r.text(key);
    else if constexpr (std::is_same_v<T, bool>)
        return r.flag(key);
    else if constexpr (std::is_same_v<T, double>)
        return r.real(key);
    else if constexpr (std::is_same_v<T, boost::json::value>)
        return r.any(key);
    else if constexpr (List<T>::value)
        return r.list<typename List<T>::Element>(key);
    else
        return r.record<T>(key);
}

struct ByType { };
struct NotRead { };

} // namespace json_fields_detail

template<class Record, class Member, class Read> struct JsonField {
    std::string_view key;
    Member Record::*member;
    Read read;
    bool written = true;
    bool nullWhenAbsent = false;

    // Decoded, never written back.
    constexpr JsonField notWritten() const
    {
        JsonField f = *this;
        f.written = false;
        return f;
    }
    // A record written as null when absent, where the key must be there.
    constexpr JsonField writtenNullWhenAbsent() const
    {
        JsonField f = *this;
        f.nullWhenAbsent = true;
        return f;
    }

    void readInto(const JsonReader &r, Record &out) const
    {
        using namespace json_fields_detail;
        if constexpr (std::is_same_v<Read, NotRead>) {
            return;
        } else {
            auto value = [&] {
                if constexpr (std::is_same_v<Read, ByType>)
                    return readByType<Member>(r, key);
                else
                    return std::invoke(read, r, key);
            }();
            using Got = decltype(value);
            if constexpr (!Optional<Member>::value && Optional<Got>::value)
                out.*member = std::move(value).value_or(Member());
            else
                out.*member = std::move(value);
        }
    }

    void writeFrom(JsonWriter &w, const Record &in) const
    {
        using namespace json_fields_detail;
        if (!written)
            return;
        const Member &value = in.*member;
        using T = typename Optional<Member>::Value;
        if constexpr (List<Member>::value)
            w.putList(key, value);
        else if constexpr (Optional<Member>::value && List<T>::value)
            w.putListIfPresent(key, value);
        else if constexpr (Optional<Member>::value
                           && std::is_class_v<
                               T> && !std::is_same_v<T, QString> && !std::is_same_v<T, boost::json::value>) {
            if (nullWhenAbsent)
                w.putRecord(key, value);
            else
                w.putRecordIfPresent(key, value);
        } else
            w.put(key, value);
    }
};

// A key whose value is checked like the others but not kept.
template<class Read> struct JsonCheck {
    std::string_view key;
    Read read;

    template<class Record> void readInto(const JsonReader &r, Record &) const { (void)std::invoke(read, r, key); }
    template<class Record> void writeFrom(JsonWriter &, const Record &) const { }
};

template<class Record, class Member> constexpr auto field(std::string_view key, Member Record::*member)
{
    return JsonField<Record, Member, json_fields_detail::ByType>{key, member, {}};
}

// `read` is called as read(reader, key): a JsonReader member such as
// &JsonReader::integerTruncated, or a function of its own.
template<class Record, class Member, class Read>
constexpr auto field(std::string_view key, Member Record::*member, Read read)
{
    return JsonField<Record, Member, Read>{key, member, read};
}

// Client state kept with the record: written, never read from an answer.
template<class Record, class Member> constexpr auto writtenOnly(std::string_view key, Member Record::*member)
{
    return JsonField<Record, Member, json_fields_detail::NotRead>{key, member, {}};
}

template<class Read> constexpr auto checked(std::string_view key, Read read)
{
    return JsonCheck<Read>{key, read};
}

// A lenient list of records (see JsonReader::objectsIn).
template<class R>
inline constexpr auto objectsIn = [](const JsonReader &r, std::string_view key) { return r.objectsIn<R>(key); };

template<class Record, class Fields> void readFields(const JsonReader &r, Record &out, const Fields &fields)
{
    std::apply([&](const auto &...f) { (f.readInto(r, out), ...); }, fields);
}

template<class Record, class Fields> void writeFields(JsonWriter &w, const Record &in, const Fields &fields)
{
    std::apply([&](const auto &...f) { (f.writeFrom(w, in), ...); }, fields);
}

// `name` names the record in decoding errors.
template<class Record, class Fields>
Record readRecord(const boost::json::object &json, const char *name, const Fields &fields)
{
    const JsonReader r(json, name);
    Record out;
    readFields(r, out, fields);
    return out;
}

template<class Record, class Fields> boost::json::object writeRecord(const Record &in, const Fields &fields)
{
    JsonWriter w;
    writeFields(w, in, fields);
    return w.take();
}

} // namespace lumora
