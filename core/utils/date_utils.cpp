// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/date_utils.h"

#include "core/localization.h"

#include <QDateTime>
#include <QJSEngine>
#include <QTimeZone>

#include <cmath>

namespace lumora {

namespace {

// The language is asked for on every call, so a later change shows in the next text; the start
// locale stands in while none is set.
QLocale currentLocale()
{
    QString language = Localization::instance().locale();
    if (language.isEmpty())
        language = Localization::startLocale;
    return QLocale(language);
}

// With grouping left on, an English year would read "2,026".
QLocale withoutGrouping(const QLocale &locale)
{
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers;
}

// Converting NaN or an infinity to an integer is undefined in C++, so both become 0, the start of
// 1970. Fractions are cut towards zero.
qint64 finiteMilliseconds(double milliseconds)
{
    return std::isfinite(milliseconds) ? qint64(milliseconds) : 0;
}

} // namespace

QString timeStampToDate(qint64 milliseconds, const QLocale &locale)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc()).date();
    const QLocale numbers = withoutGrouping(locale);
    return numbers.toString(day.day()) + QLatin1Char(' ') + locale.monthName(day.month(), QLocale::ShortFormat)
        + QLatin1Char(' ') + numbers.toString(day.year());
}

QString timeStampToDate(qint64 milliseconds)
{
    return timeStampToDate(milliseconds, currentLocale());
}

// Hours 0 and 12 are both written as 12. In English, 54300000 (15:05 UTC) gives "1 Jan 1970
// 03:05".
QString timeStampToDateHour(qint64 milliseconds, const QLocale &locale)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc());
    const QLocale numbers = withoutGrouping(locale);
    // Qt's own "hh" is the 24-hour clock unless an AM/PM marker is present,
    // so the hour of the 12-hour clock is written by hand.
    const int hour = at.time().hour() % 12 == 0 ? 12 : at.time().hour() % 12;
    // Pads with the locale's own zero, so that a language with other digits does not get a Latin 0
    // in front.
    const auto twoDigits = [&numbers](int value) {
        return numbers.toString(value).rightJustified(2, numbers.zeroDigit().front());
    };
    return timeStampToDate(milliseconds, locale) + QStringLiteral("  ") + twoDigits(hour) + QLatin1Char(':') + twoDigits(at.time().minute());
}

QString timeStampToDateHour(qint64 milliseconds)
{
    return timeStampToDateHour(milliseconds, currentLocale());
}

DateUtils *DateUtils::create(QQmlEngine *, QJSEngine *)
{
    // One static object serves every caller. C++ ownership keeps the QML engine from deleting it,
    // which would be undefined for an object that was not made with new.
    static DateUtils utils{Token{}};
    QJSEngine::setObjectOwnership(&utils, QJSEngine::CppOwnership);
    return &utils;
}

QString DateUtils::timeStampToDateHour(double milliseconds) const
{
    // The qualifier is needed: the bare name would find this member first, and the call would
    // recurse without end.
    return lumora::timeStampToDateHour(finiteMilliseconds(milliseconds));
}

QString DateUtils::timeStampToDate(double milliseconds) const
{
    return lumora::timeStampToDate(finiteMilliseconds(milliseconds));
}

} // namespace lumora
