#include "core/utils/toast_utils.h"

#include <QtDebug>

namespace lumora {

// Placeholder until the toast queue lands.
void ToastUtils::showError(const QString &message) { qInfo().noquote() << "toast(error):" << message; }
void ToastUtils::showSuccess(const QString &message) { qInfo().noquote() << "toast(success):" << message; }

} // namespace lumora
