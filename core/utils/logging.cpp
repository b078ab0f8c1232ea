// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/logging.h"

namespace lumora {

// Defines the logging categories that the rest of the program logs through, and sets the pattern
// of the printed lines.
Q_LOGGING_CATEGORY(lcNet, "lumora.net")
Q_LOGGING_CATEGORY(lcSession, "lumora.session")
Q_LOGGING_CATEGORY(lcStartup, "lumora.startup")
Q_LOGGING_CATEGORY(lcUi, "lumora.ui")
Q_LOGGING_CATEGORY(lcHome, "lumora.home")
Q_LOGGING_CATEGORY(lcCourses, "lumora.courses")
Q_LOGGING_CATEGORY(lcPlayer, "lumora.player")
Q_LOGGING_CATEGORY(lcBlog, "lumora.blog")

void useDiagnosticLinePattern()
{
    // The pattern is process-wide, so it also shapes messages logged without a category.
    qSetMessagePattern(QStringLiteral("%{message}"));
}

} // namespace lumora
