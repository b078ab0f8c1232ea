// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The form checks shared by the sign-in and recovery screens. Each gives
// the looked-up error text, or nothing when the value is valid. Lengths are
// counted in UTF-16 code units, as QString counts them.
namespace GeneralValidations {

std::optional<QString> isNotEmpty(const QString &value);
std::optional<QString> passwordValidator(const std::optional<QString> &value);
// An empty confirmation is invalid without a message: the error text is
// empty, which is not the same as no error.
std::optional<QString> confirmPasswordValidator(const std::optional<QString> &value, const QString &password);

} // namespace GeneralValidations

// The same checks for QML: undefined means valid, a text (possibly empty)
// is the error to show.
class GeneralValidationsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GeneralValidations)
    QML_SINGLETON
public:
    static GeneralValidationsQml *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE QVariant isNotEmpty(const QString &value) const;
    Q_INVOKABLE QVariant passwordValidator(const QString &value) const;
    Q_INVOKABLE QVariant confirmPasswordValidator(const QString &value, const QString &password) const;

private:
    struct Token {};
public:
    explicit GeneralValidationsQml(Token) {}
};

} // namespace lumora
