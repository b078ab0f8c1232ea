// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/custom_text_widget.h"

#include "config/app_themes.h"

#include <QtGlobal>

namespace lumora {

// Resolves the inputs of a text control into a complete style and converts decoration names both
// ways. Each absent input is filled from a role of the light theme. With a font size given, that
// role is display medium and the `style` input has no effect, on weight and colour either. Letter
// spacing and family come from the theme in both cases.
TextStyle CustomTextWidget::_buildTextStyle(const TextStyleInputs &inputs)
{
    const TextTheme &roles = AppThemes::lightTheme().textTheme;
    // A given size always starts from display medium, whatever the role.
    const TextRole &base = inputs.fontSize ? roles.displayMedium : roles.role(inputs.style);

    TextStyle style;
    // A negative size becomes 0.
    style.fontSize = inputs.fontSize ? qMax<qreal>(0, *inputs.fontSize) : base.size;
    // The bounds hold for the role's weight as well: 50 gives 100, 1000 gives 900.
    style.fontWeight = qBound(100, inputs.fontWeight.value_or(base.weight), 900);
    style.color = inputs.color ? *inputs.color : base.color;
    style.decoration = inputs.decoration;
    // Falls back to the resolved colour, so the text colour has to be set first.
    style.decorationColor = inputs.decorationColor ? *inputs.decorationColor : style.color;
    style.decorationThickness = inputs.decorationThickness.value_or(defaultDecorationThickness);
    style.letterSpacing = AppThemes::lightTheme().letterSpacing;
    style.fontFamily = AppThemes::lightTheme().fontFamily;
    return style;
}

std::optional<TextDecoration> CustomTextWidget::decorationFromName(QStringView name)
{
    // An empty name is a valid "none"; an unknown one gives nullopt at the end, which lets the
    // caller tell the two apart.
    if (name.isEmpty() || name == u"none")
        return TextDecoration::none;
    if (name == u"underline")
        return TextDecoration::underline;
    if (name == u"overline")
        return TextDecoration::overline;
    if (name == u"lineThrough" || name == u"line-through")
        return TextDecoration::lineThrough;
    return std::nullopt;
}

QString CustomTextWidget::decorationName(TextDecoration decoration)
{
    switch (decoration) {
    case TextDecoration::none: return QStringLiteral("none");
    case TextDecoration::underline: return QStringLiteral("underline");
    case TextDecoration::overline: return QStringLiteral("overline");
    case TextDecoration::lineThrough: return QStringLiteral("lineThrough");
    }
    // Reached for a value outside the enumerators, which then reads as no decoration.
    return QStringLiteral("none");
}

} // namespace lumora
