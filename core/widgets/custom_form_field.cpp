// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/custom_form_field.h"

#include "core/utils/logging.h"

#include <QtDebug>

namespace lumora {

namespace {

// Turns the filter list given in QML into C++ functions and runs a field's text through them.
// filtersFromJs builds the list by the shape of each entry, using the same factories C++ code can
// call; applyInputFilters then chains the filters or falls back to digits-only. The difference
// between no list and an empty list is kept all the way, because an empty list switches the
// fallback off.
QRegularExpression regexOf(const QJSValue &value)
{
    // Converted as a regular expression, so its flags are kept; toString() would give "/a/i" with
    // the slashes as part of the pattern.
    if (value.isRegExp())
        return value.toVariant().toRegularExpression();
    return QRegularExpression(value.toString());
}

} // namespace

InputFilter CustomFormField::digitsOnly()
{
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    return allow(digits);
}

InputFilter CustomFormField::allow(const QRegularExpression &pattern)
{
    // The pattern is captured by value, since the filter outlives this call. An invalid pattern
    // lets the text through unchanged, so the field stays usable.
    return {[pattern](const QString &text, const QString &) {
        if (!pattern.isValid())
            return text;
        QString kept;
        // The matches are joined in order: "a1b22" with [0-9] gives "122".
        auto it = pattern.globalMatch(text);
        while (it.hasNext())
            kept += it.next().captured(0);
        return kept;
    }};
}

InputFilter CustomFormField::deny(const QRegularExpression &pattern)
{
    return {[pattern](const QString &text, const QString &) {
        if (!pattern.isValid())
            return text;
        QString kept = text;
        return kept.remove(pattern);
    }};
}

InputFilter CustomFormField::maxLength(int length)
{
    return {[length](const QString &text, const QString &) {
        // A negative length means no limit; zero empties the text.
        return length >= 0 && text.size() > length ? text.left(length) : text;
    }};
}

QString CustomFormField::applyInputFilters(const QString &text, const QString &previous, bool digitsOnlyFlag,
                                           const std::optional<QList<InputFilter>> &inputFilters)
{
    if (inputFilters) {
        QString result = text;
        // Each filter works on the result of the one before, while `previous` stays the text
        // before the edit. Order matters: for "a1b2", maxLength 2 then digits gives "1", digits
        // then maxLength 2 gives "12".
        for (const InputFilter &filter : *inputFilters)
            result = filter.apply(result, previous);
        return result;
    }
    return digitsOnlyFlag ? digitsOnly().apply(text, previous) : text;
}

std::optional<QList<InputFilter>> CustomFormField::filtersFromJs(const QJSValue &list)
{
    if (list.isUndefined() || list.isNull())
        return std::nullopt;
    QList<InputFilter> filters;
    if (!list.isArray()) {
        qCInfo(lcUi).noquote() << "CustomFormField: inputFilters is not a list; no filter applied";
        // An empty list and not nullopt: the filters were given, so digits-only must not step in.
        return filters;
    }
    const int count = list.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i) {
        const QJSValue entry = list.property(quint32(i));
        // Regular expressions and functions are objects too, so they are tested before the object
        // shapes below.
        if (entry.isRegExp() || entry.isString()) {
            filters.append(allow(regexOf(entry)));
        } else if (entry.isCallable()) {
            filters.append({[entry](const QString &text, const QString &previous) {
                // The captured value is const inside the lambda and call() is not, hence the copy.
                QJSValue function = entry;
                const QJSValue result = function.call({QJSValue(text), QJSValue(previous)});
                // A script error or a result that is not a string keeps the text as it reached
                // this filter.
                if (result.isError() || !result.isString()) {
                    qCInfo(lcUi).noquote() << "CustomFormField: an input filter did not return a text; edit kept";
                    return text;
                }
                return result.toString();
            }});
        } else if (entry.isObject() && entry.hasProperty(QStringLiteral("deny"))) {
            filters.append(deny(regexOf(entry.property(QStringLiteral("deny")))));
        } else if (entry.isObject() && entry.hasProperty(QStringLiteral("maxLength"))) {
            filters.append(maxLength(entry.property(QStringLiteral("maxLength")).toInt()));
        } else {
            qCInfo(lcUi).noquote() << "CustomFormField: input filter" << i << "has an unknown shape; skipped";
        }
    }
    return filters;
}

} // namespace lumora
