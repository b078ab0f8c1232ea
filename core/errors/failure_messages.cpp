// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/errors/failure_messages.h"

#include "core/localization.h"

namespace lumora {

const QString &noInternetConnection()
{
    static const QString text = Localization::instance().tr(QStringLiteral("noInternet"));
    return text;
}

} // namespace lumora
