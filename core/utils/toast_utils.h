#pragma once

#include <QString>

namespace lumora {

// Transient messages at the bottom of the window, one at a time.
struct ToastUtils {
    static void showError(const QString &message);
    static void showSuccess(const QString &message);
};

} // namespace lumora
