// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/app_themes.h"

#include "config/app_light_colors.h"

namespace lumora {

namespace {

// Gives the light theme its fixed colours and text roles, and looks the roles up. buildLightTheme
// starts from default-made structs and sets their fields one by one; lightTheme keeps the single
// result until the process ends, so references into it stay valid that long. textRole turns a name
// into an optional enum value, lets TextTheme::role choose the entry and copies it into a map.
// Colours go through argb because QColor::fromRgba keeps the alpha byte, which the QColor(QRgb)
// constructor ignores.
QColor argb(QRgb value) { return QColor::fromRgba(value); }

constexpr QRgb kGrey = 0xFF868686;
// Black at alpha 0xDD, 221 of 255 or about 87% opaque, so a little of the background shows through
// the text.
constexpr QRgb kDarkText = 0xDD000000;

ThemeData buildLightTheme()
{
    ThemeData theme;
    theme.light = true;

    ColorScheme &c = theme.colorScheme;
    c.primary = AppLightColors::primaryColor;
    c.onPrimary = argb(0xFFFFFFFF);
    c.secondary = AppLightColors::secondaryColor;
    c.onSecondary = argb(0xFF000000);
    c.error = argb(0xFFFF0000);
    c.onError = argb(0xFFFFFFFF);
    c.surface = argb(0xFFEEF1FF);
    c.onSurface = argb(0xFFFFFFFF);
    c.primaryContainer = argb(0xFFE1E1E1);
    c.secondaryContainer = argb(0xFFA5A5A5);
    c.onSecondaryContainer = argb(0xFFF3F3F3);
    c.tertiary = argb(0xFF71C31F);
    c.tertiaryContainer = argb(0xFF868686);
    c.onTertiaryContainer = argb(0xFFFFFFFF);
    c.shadow = argb(0x0FFF4F4F);
    c.inverseSurface = argb(0xFF242424);
    c.inversePrimary = argb(0xFFF5F5F5);
    c.background = argb(0xFFFFFFFF);
    c.onBackground = argb(0xFF000000);

    TextTheme &t = theme.textTheme;
    // The braces fill size, weight and colour in the order TextRole declares them, so its fields
    // cannot be reordered without changing these lines.
    t.labelSmall = {6, 400, argb(kGrey)};
    t.labelMedium = {9, 400, argb(kGrey)};
    t.labelLarge = {10, 400, argb(kGrey)};
    t.bodySmall = {11, 400, argb(kGrey)};
    t.bodyMedium = {12, 400, argb(kDarkText)};
    t.bodyLarge = {13, 400, argb(kDarkText)};
    t.titleSmall = {14, 400, argb(kGrey)};
    t.titleMedium = {15, 400, argb(kGrey)};
    t.titleLarge = {16, 500, argb(kDarkText)};
    t.displayLarge = {18, 600, argb(kDarkText)};
    t.displayMedium = {16, 700, argb(kGrey)};
    t.headlineSmall = {17, 600, argb(kDarkText)};
    t.headlineMedium = {22, 700, argb(kDarkText)};
    t.headlineLarge = {28, 600, argb(kDarkText)};

    theme.primaryColor = AppLightColors::primaryColor;
    theme.unselectedToggleColor = AppLightColors::primaryColor;
    theme.scaffoldBackgroundColor = argb(0xFFFFFFFF);
    theme.shadowColor = argb(0xFFE1E1E1);
    theme.toolbarIconColor = argb(0xFF000000);
    theme.fontFamily = QStringLiteral("Cairo");
    theme.letterSpacing = 0;
    return theme;
}

} // namespace

const TextRole &TextTheme::role(std::optional<TextThemeStyleEnum> style) const
{
    if (!style)
        return displayMedium;
    switch (*style) {
    case TextThemeStyleEnum::labelSmall: return labelSmall;
    case TextThemeStyleEnum::labelMedium: return labelMedium;
    case TextThemeStyleEnum::labelLarge: return labelLarge;
    case TextThemeStyleEnum::bodySmall: return bodySmall;
    case TextThemeStyleEnum::bodyMedium: return bodyMedium;
    case TextThemeStyleEnum::bodyLarge: return bodyLarge;
    case TextThemeStyleEnum::titleSmall: return titleSmall;
    case TextThemeStyleEnum::titleMedium: return titleMedium;
    case TextThemeStyleEnum::titleLarge: return titleLarge;
    case TextThemeStyleEnum::headlineSmall: return headlineSmall;
    case TextThemeStyleEnum::headlineMedium: return headlineMedium;
    case TextThemeStyleEnum::headlineLarge: return headlineLarge;
    case TextThemeStyleEnum::displayLarge: return displayLarge;
    }
    // Reached only by a value that has no case above, such as a new enumerator not yet added to
    // the switch.
    return displayMedium;
}

const ThemeData &AppThemes::lightTheme()
{
    // C++ runs the initialiser of a local static once, even when several threads make the first
    // call together.
    static const ThemeData theme = buildLightTheme();
    return theme;
}

QVariantMap AppThemes::textRole(const QString &name) const
{
    // "titleLarge" gives size 16, weight 500 and kDarkText. The match is case-sensitive, so
    // "TitleLarge" yields no value and gets display medium: 16, 700, kGrey.
    const TextRole &role = lightTheme().textTheme.role(textThemeStyleFromName(name));
    return {
        {QStringLiteral("size"), role.size},
        {QStringLiteral("weight"), role.weight},
        {QStringLiteral("color"), role.color},
    };
}

} // namespace lumora
