// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/toast_utils.h"

#include "core/localization.h"
#include "core/utils/logging.h"
#include "core/widgets/toast_queue.h"

#include <QtDebug>

namespace lumora {

namespace {

// Translates error and success messages, logs them and hands them to the toast queue.
const QString kUnauthorized = QStringLiteral("auth.unauthorized");
const QString kInvalidCredentials = QStringLiteral("Invalidcredentials,pleasecheckyourphoneNumberorpassword");

void log(const char *kind, const QString &text)
{
    // The two-argument arg fills both places in one pass, so a "%1" inside the message stays as it
    // is.
    qCInfo(lcUi).noquote() << QStringLiteral("Toast (%1): %2").arg(QLatin1String(kind), text);
}

} // namespace

void ToastUtils::showError(const QString &message)
{
    const Localization &strings = Localization::instance();
    // The unauthorized key is replaced by the wrong-credentials string, already translated; the
    // outer tr returns text that is no key unchanged.
    const QString text = strings.tr(message == kUnauthorized ? strings.tr(kInvalidCredentials) : message);
    ToastQueue &toasts = ToastQueue::instance();
    // Dismissal is scheduled before show, so it is meant for the toast already up and not for the
    // new one.
    if (toasts.isShowing())
        toasts.scheduleDismissal();
    log("error", text);
    toasts.show(ToastQueue::ErrorToast, text);
}

void ToastUtils::showSuccess(const QString &message)
{
    const QString text = Localization::instance().tr(message);
    ToastQueue &toasts = ToastQueue::instance();
    if (toasts.size() > 0)
        toasts.scheduleDismissal();
    log("success", text);
    toasts.show(ToastQueue::SuccessToast, text);
}

} // namespace lumora
