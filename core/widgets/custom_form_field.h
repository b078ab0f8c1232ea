// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJSValue>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <optional>

namespace lumora {

// One input filter: turns the text a person typed or pasted into the text
// the field accepts. `previous` is the field's text before the edit.
struct InputFilter {
    std::function<QString(const QString &text, const QString &previous)> apply;
};

// The input filtering of CustomFormField.qml.
//
// From QML, `inputFilters` is a list whose entries are:
//   /regex/ or "pattern"   keep only the parts that match (allow-list),
//   { deny: /regex/ }      drop the parts that match,
//   { maxLength: n }       keep the first n UTF-16 units,
//   function(text, previous) -> text   anything else.
// An entry of another shape is skipped with one diagnostic line.
struct CustomFormField {
    static InputFilter digitsOnly();                       // the ASCII digits 0-9
    static InputFilter allow(const QRegularExpression &pattern);
    static InputFilter deny(const QRegularExpression &pattern);
    static InputFilter maxLength(int length);

    // `inputFilters` when given (even an empty list) replaces the digits-only
    // filter; otherwise digits-only applies when `digitsOnly` is set.
    static QString applyInputFilters(const QString &text, const QString &previous, bool digitsOnly,
                                     const std::optional<QList<InputFilter>> &inputFilters);

    // Reads the QML list; undefined or null means "not given".
    static std::optional<QList<InputFilter>> filtersFromJs(const QJSValue &list);
};

} // namespace lumora
