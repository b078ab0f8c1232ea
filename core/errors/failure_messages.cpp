#include "core/errors/failure_messages.h"

#include "core/localization.h"

namespace lumora {

const QString &noInternetConnection()
{
    static const QString text = Localization::instance().tr(QStringLiteral("noInternet"));
    return text;
}

} // namespace lumora
