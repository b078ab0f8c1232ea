// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The date and hour of an instant (milliseconds since 1970-01-01 00:00 UTC),
// taken in UTC, as "d MMM y  hh:mm": day without leading zero, the
// language's abbreviated month, full year, two spaces, the 12-hour clock
// (01-12) and minutes, no AM/PM marker; digits and month names of `locale`.
QString timeStampToDateHour(qint64 milliseconds, const QLocale &locale);
// The same in the current language of the string tables.
QString timeStampToDateHour(qint64 milliseconds);

// The date of an instant (milliseconds since 1970-01-01 00:00 UTC), taken in
// UTC, as "d MMM y" with the digits and month names of `locale`.
QString timeStampToDate(qint64 milliseconds, const QLocale &locale);
// The same in the current language of the string tables.
QString timeStampToDate(qint64 milliseconds);

// The date helpers for views.
class DateUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DateUtils *create(QQmlEngine *, QJSEngine *);

    // A JavaScript number holds every millisecond count we meet.
    Q_INVOKABLE QString timeStampToDateHour(double milliseconds) const;
    Q_INVOKABLE QString timeStampToDate(double milliseconds) const;

private:
    struct Token {};
public:
    explicit DateUtils(Token) {}
};

} // namespace lumora
