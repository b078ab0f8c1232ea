#include "core/utils/date_utils.h"

#include "core/localization.h"

#include <QDateTime>
#include <QJSEngine>
#include <QTimeZone>

#include <cmath>

namespace lumora {

QString timeStampToDateHour(qint64 milliseconds, const QLocale &locale)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc());
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    // Qt's own "hh" is the 24-hour clock unless an AM/PM marker is present,
    // so the hour of the 12-hour clock is written by hand.
    const int hour = at.time().hour() % 12 == 0 ? 12 : at.time().hour() % 12;
    const auto twoDigits = [&numbers](int value) {
        return numbers.toString(value).rightJustified(2, numbers.zeroDigit().front());
    };
    return numbers.toString(at.date().day()) + QLatin1Char(' ')
        + locale.monthName(at.date().month(), QLocale::ShortFormat) + QLatin1Char(' ')
        + numbers.toString(at.date().year()) + QStringLiteral("  ")
        + twoDigits(hour) + QLatin1Char(':') + twoDigits(at.time().minute());
}

QString timeStampToDateHour(qint64 milliseconds)
{
    QString language = Localization::instance().locale();
    if (language.isEmpty())
        language = Localization::startLocale;
    return timeStampToDateHour(milliseconds, QLocale(language));
}

DateUtils *DateUtils::create(QQmlEngine *, QJSEngine *)
{
    static DateUtils utils{Token{}};
    QJSEngine::setObjectOwnership(&utils, QJSEngine::CppOwnership);
    return &utils;
}

QString DateUtils::timeStampToDateHour(double milliseconds) const
{
    if (!std::isfinite(milliseconds))
        milliseconds = 0;
    return lumora::timeStampToDateHour(qint64(milliseconds));
}

} // namespace lumora
