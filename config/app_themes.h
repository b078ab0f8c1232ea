// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/text_theme_style_enum.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// Holds the theme's data as plain structs and offers it to QML through a singleton. ThemeData
// gathers a ColorScheme, a TextTheme and a few loose values; AppThemes has no data of its own, and
// its getters read the one ThemeData returned by lightTheme. A new colour for QML needs a field
// here, a value in buildLightTheme, and a getter with its Q_PROPERTY in AppThemes. A field left
// unset stays a default-made QColor, which is invalid. Since the properties are CONSTANT and have
// no change signal, the values must not change once QML has read them.
struct ColorScheme {
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor primaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    // Separate from ThemeData::shadowColor: the light theme gives this one alpha 0x0F, 15 of 255
    // or about 6%, while shadowColor is opaque grey.
    QColor shadow;
    QColor inverseSurface;
    QColor inversePrimary;
    // Set apart from ThemeData::scaffoldBackgroundColor; both are white in the light theme, but
    // changing one leaves the other as it is.
    QColor background;
    QColor onBackground;
};

// One text role: size in the theme's own units (CustomTextWidget scales it
// as font units), weight 100-900, colour.
struct TextRole {
    // Zero only marks a role that has not been filled in; the light theme sets a size for all of
    // its roles.
    qreal size = 0;
    int weight = 400;
    // Invalid until set, as a default-made QColor holds no colour.
    QColor color;
};

// The fourteen text roles. Thirteen have an enumerator in TextThemeStyleEnum; displayMedium has
// none and is what role() falls back to. A new role needs a field here, an enumerator, a case in
// role() and an entry in the name table, or its name will give display medium. The reference
// role() returns points into this object and must not outlive it.
struct TextTheme {
    TextRole labelSmall, labelMedium, labelLarge;
    TextRole bodySmall, bodyMedium, bodyLarge;
    TextRole titleSmall, titleMedium, titleLarge;
    TextRole displayLarge, displayMedium;
    TextRole headlineSmall, headlineMedium, headlineLarge;

    // The role a TextThemeStyleEnum names; no value is display medium.
    const TextRole &role(std::optional<TextThemeStyleEnum> style) const;
};

// One complete theme. The loose colours below repeat or add to colorScheme and are stored
// separately, so a change to the scheme does not reach them.
struct ThemeData {
    bool light = true;
    ColorScheme colorScheme;
    TextTheme textTheme;
    // AppThemes does not pass this to QML; its `primary` property reads colorScheme.primary, which
    // the light theme sets to the same brand colour.
    QColor primaryColor;            // also the colour of unselected toggles
    QColor unselectedToggleColor;
    QColor scaffoldBackgroundColor; // page background
    QColor shadowColor;
    QColor toolbarIconColor;
    QString fontFamily;             // every role is set in this typeface
    // Has no property in AppThemes, so QML cannot read it from there.
    qreal letterSpacing = 0;
};

// The application's theme. Only the light theme exists; QML reads its
// colour roles as constants (AppThemes.primary, AppThemes.onSurface, ...)
// and its text roles with AppThemes.textRole("titleLarge").
class AppThemes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLight READ isLight CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    Q_PROPERTY(QColor scaffoldBackgroundColor READ scaffoldBackgroundColor CONSTANT)
    Q_PROPERTY(QColor shadowColor READ shadowColor CONSTANT)
    Q_PROPERTY(QColor toolbarIconColor READ toolbarIconColor CONSTANT)
    Q_PROPERTY(QColor unselectedToggleColor READ unselectedToggleColor CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    // Built once, on first use.
    static const ThemeData &lightTheme();

    // The parent must keep its default: the QML engine makes the singleton itself and needs a
    // constructor it can call without arguments. Instances made for different engines still share
    // the same theme data.
    explicit AppThemes(QObject *parent = nullptr) : QObject(parent) {}

    // {size, weight, color} of a role by name ("labelSmall", ...,
    // "displayMedium"); an unknown name gives display medium.
    Q_INVOKABLE QVariantMap textRole(const QString &name) const;

    bool isLight() const { return lightTheme().light; }
    // The getters return copies, so a caller that alters its colour leaves the shared theme
    // untouched.
    QColor primary() const { return scheme().primary; }
    QColor onPrimary() const { return scheme().onPrimary; }
    QColor secondary() const { return scheme().secondary; }
    QColor onSecondary() const { return scheme().onSecondary; }
    QColor error() const { return scheme().error; }
    QColor onError() const { return scheme().onError; }
    QColor surface() const { return scheme().surface; }
    QColor onSurface() const { return scheme().onSurface; }
    QColor primaryContainer() const { return scheme().primaryContainer; }
    QColor secondaryContainer() const { return scheme().secondaryContainer; }
    QColor onSecondaryContainer() const { return scheme().onSecondaryContainer; }
    QColor tertiary() const { return scheme().tertiary; }
    QColor tertiaryContainer() const { return scheme().tertiaryContainer; }
    QColor onTertiaryContainer() const { return scheme().onTertiaryContainer; }
    QColor shadow() const { return scheme().shadow; }
    QColor inverseSurface() const { return scheme().inverseSurface; }
    QColor inversePrimary() const { return scheme().inversePrimary; }
    QColor background() const { return scheme().background; }
    QColor onBackground() const { return scheme().onBackground; }
    QColor scaffoldBackgroundColor() const { return lightTheme().scaffoldBackgroundColor; }
    QColor shadowColor() const { return lightTheme().shadowColor; }
    QColor toolbarIconColor() const { return lightTheme().toolbarIconColor; }
    QColor unselectedToggleColor() const { return lightTheme().unselectedToggleColor; }
    QString fontFamily() const { return lightTheme().fontFamily; }

private:
    // Makes the theme if no getter has done so yet; the reference stays valid because lightTheme's
    // object is static.
    static const ColorScheme &scheme() { return lightTheme().colorScheme; }
};

} // namespace lumora
