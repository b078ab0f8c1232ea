// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// The diagnostic log's areas. QT_LOGGING_RULES picks them, e.g.
// QT_LOGGING_RULES="lumora.*=false;lumora.net=true" keeps the requests only.
// Every category is on by default and the lines carry no category or level
// (main sets the message pattern); no line ever holds a secret.
namespace lumora {

Q_DECLARE_LOGGING_CATEGORY(lcNet) // lumora.net: requests, connectivity
Q_DECLARE_LOGGING_CATEGORY(lcSession) // lumora.session: sign-in, profile, settings and credential store
Q_DECLARE_LOGGING_CATEGORY(lcStartup) // lumora.startup: start-up, fonts, string tables, single instance
Q_DECLARE_LOGGING_CATEGORY(lcUi) // lumora.ui: controls, pictures, navigation, toasts, theme
Q_DECLARE_LOGGING_CATEGORY(lcHome) // lumora.home: purchases, notifications, the shell's actions
Q_DECLARE_LOGGING_CATEGORY(lcCourses) // lumora.courses: course screens and their lessons
Q_DECLARE_LOGGING_CATEGORY(lcPlayer) // lumora.player: the lesson video player
Q_DECLARE_LOGGING_CATEGORY(lcBlog) // lumora.blog: articles and comments

// The pattern of the diagnostic lines: the message alone, as with Qt's
// default lines of no category (QT_MESSAGE_PATTERN still wins).
void useDiagnosticLinePattern();

} // namespace lumora
