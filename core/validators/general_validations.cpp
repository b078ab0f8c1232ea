// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/validators/general_validations.h"

#include "core/localization.h"

#include <QJSEngine>

namespace lumora {

namespace GeneralValidations {

// Checks form text and hands the outcome to C++ and QML callers. Each check returns an optional:
// an engaged value is the localized error, nullopt means the text passed. The QML singleton
// forwards to the same checks and turns the optional into a QVariant, so both sides share one set
// of rules.
static QString text(const char *key)
{
    return Localization::instance().tr(QLatin1String(key));
}

std::optional<QString> isNotEmpty(const QString &value)
{
    if (value.isEmpty())
        return text("cantBeEmpty");
    return std::nullopt;
}

std::optional<QString> passwordValidator(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return text("PasswordIsRequired");
    // Tested after the empty case, so an empty field gets the "required" text and not the length
    // one. Seven units fail, eight pass, spaces counted.
    if (value->size() < 8)
        return text("PasswordMustbeAtLeast8Characters");
    return std::nullopt;
}

std::optional<QString> confirmPasswordValidator(const std::optional<QString> &value, const QString &password)
{
    // An engaged optional holding an empty text, which toQml passes on as a string and not as
    // undefined.
    if (!value || value->isEmpty())
        return QString();
    // White space at either end is ignored on both sides: "abcd1234 " matches "abcd1234".
    if (value->trimmed() != password.trimmed())
        return text("passwordDoesntMatch");
    return std::nullopt;
}

} // namespace GeneralValidations

GeneralValidationsQml *GeneralValidationsQml::create(QQmlEngine *, QJSEngine *)
{
    static GeneralValidationsQml instance{Token{}};
    // The instance is static, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

static QVariant toQml(const std::optional<QString> &error)
{
    return error ? QVariant(*error) : QVariant();
}

QVariant GeneralValidationsQml::isNotEmpty(const QString &value) const
{
    return toQml(GeneralValidations::isNotEmpty(value));
}

QVariant GeneralValidationsQml::passwordValidator(const QString &value) const
{
    return toQml(GeneralValidations::passwordValidator(value));
}

QVariant GeneralValidationsQml::confirmPasswordValidator(const QString &value, const QString &password) const
{
    return toQml(GeneralValidations::confirmPasswordValidator(value, password));
}

} // namespace lumora
