// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"

namespace lumora {

class HiveServices;

// The theme mode read from the store at start. The window always shows the
// light theme; this value is kept for whoever asks.
class ThemeController : public lumora::Controller
{
    Q_OBJECT
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themeModeChanged)
public:
    enum class ThemeMode { light, dark };
    Q_ENUM(ThemeMode)

    // Looks up HiveServices in the registry.
    explicit ThemeController(QObject *parent = nullptr);

    void onInit() override;

    ThemeMode themeMode() const { return m_themeMode; }
    bool isDark() const { return m_themeMode == ThemeMode::dark; }

signals:
    void themeModeChanged();

private:
    void setThemeMode(ThemeMode mode);

    HiveServices *m_hive;
    ThemeMode m_themeMode = ThemeMode::light;
};

} // namespace lumora
