// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace lumora {

// Which text role a CustomTextWidget starts from. No value means display
// medium, which therefore has no entry of its own.
enum class TextThemeStyleEnum {
    labelSmall,
    labelMedium,
    labelLarge,
    bodySmall,
    bodyMedium,
    bodyLarge,
    titleSmall,
    titleMedium,
    titleLarge,
    headlineSmall,
    headlineMedium,
    headlineLarge,
    displayLarge,
};

// QML passes the role by its name ("titleLarge"); an empty or unknown name
// gives no value.
std::optional<TextThemeStyleEnum> textThemeStyleFromName(QStringView name);
QString textThemeStyleName(TextThemeStyleEnum style);

} // namespace lumora
