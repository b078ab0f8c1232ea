// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/text_theme_style_enum.h"

#include <array>
#include <utility>

namespace lumora {

namespace {

using Entry = std::pair<TextThemeStyleEnum, const char *>;
// Read in both directions, so names and values must each be unique. The size is fixed: one entry
// too many does not compile, but one too few leaves a last entry of labelSmall with a null text,
// which an empty name would then match.
constexpr std::array<Entry, 13> kNames{{
    {TextThemeStyleEnum::labelSmall, "labelSmall"},
    {TextThemeStyleEnum::labelMedium, "labelMedium"},
    {TextThemeStyleEnum::labelLarge, "labelLarge"},
    {TextThemeStyleEnum::bodySmall, "bodySmall"},
    {TextThemeStyleEnum::bodyMedium, "bodyMedium"},
    {TextThemeStyleEnum::bodyLarge, "bodyLarge"},
    {TextThemeStyleEnum::titleSmall, "titleSmall"},
    {TextThemeStyleEnum::titleMedium, "titleMedium"},
    {TextThemeStyleEnum::titleLarge, "titleLarge"},
    {TextThemeStyleEnum::headlineSmall, "headlineSmall"},
    {TextThemeStyleEnum::headlineMedium, "headlineMedium"},
    {TextThemeStyleEnum::headlineLarge, "headlineLarge"},
    {TextThemeStyleEnum::displayLarge, "displayLarge"},
}};

} // namespace

std::optional<TextThemeStyleEnum> textThemeStyleFromName(QStringView name)
{
    for (const auto &[style, text] : kNames) {
        // The whole name must match, including case.
        if (name == QLatin1String(text))
            return style;
    }
    return std::nullopt;
}

QString textThemeStyleName(TextThemeStyleEnum style)
{
    for (const auto &[value, text] : kNames) {
        if (value == style)
            return QString::fromLatin1(text);
    }
    // Only a value missing from the table gets here; the empty text turns back into no value in
    // textThemeStyleFromName.
    return {};
}

} // namespace lumora
