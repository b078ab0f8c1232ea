// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/text_theme_style_enum.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace lumora {

enum class TextDecoration { none, underline, overline, lineThrough };

// What a CustomTextWidget is given; absent inputs come from the text role.
struct TextStyleInputs {
    std::optional<qreal> fontSize;          // font units
    std::optional<int> fontWeight;          // 100-900
    std::optional<QColor> color;
    TextDecoration decoration = TextDecoration::none;
    std::optional<QColor> decorationColor;
    std::optional<qreal> decorationThickness;
    std::optional<TextThemeStyleEnum> style;
};

// The resolved style. fontSize stays in font units; the view multiplies it
// by the font factor and sets it in pixels, so the system's text-size
// setting never changes it. decorationThickness is a multiple of the
// typeface's own line thickness.
struct TextStyle {
    qreal fontSize = 0;
    int fontWeight = 400;
    QColor color;
    TextDecoration decoration = TextDecoration::none;
    QColor decorationColor;
    qreal decorationThickness = 1.5;
    qreal letterSpacing = 0;
    QString fontFamily;
};

// The style rules of the one text control (CustomTextWidget.qml).
struct CustomTextWidget {
    static constexpr qreal defaultDecorationThickness = 1.5;

    static TextStyle _buildTextStyle(const TextStyleInputs &inputs);

    // "none", "underline", "overline", "lineThrough" (also "line-through").
    static std::optional<TextDecoration> decorationFromName(QStringView name);
    static QString decorationName(TextDecoration decoration);
};

} // namespace lumora
