// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/home/d_nav_controller.h"

namespace lumora {

// Holds the index of the chosen entry and derives page and text from it on each read, so a single
// signal serves all three properties. Indexes are not range-checked.
void DNavController::selectItem(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

DNavController::Page DNavController::pageOf(int index)
{
    switch (index) {
    case 0:
        return HomePage;
    case 1:
        return NotificationsPage;
    default:
        return TextPage;
    }
}

QString DNavController::pageTextOf(int index)
{
    if (index == 0 || index == 1)
        return {};
    // Index 2 gives "3rd"; 3 or -1 gives "Unknown Screen".
    return index == 2 ? QStringLiteral("3rd") : QStringLiteral("Unknown Screen");
}

} // namespace lumora
