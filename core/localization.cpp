// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/localization.h"

#include "core/utils/logging.h"

#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtDebug>

namespace lumora {

// Keeps one string table and its locale in memory for C++ and QML. Both init() and setLocale() end
// in apply(), which replaces the table, sets the layout direction and then signals a changed
// locale. tr() reads that table, and applies the start locale itself when nothing was applied
// before.
static const char *kSavedLocaleKey = "locale";

Localization &Localization::instance()
{
    static Localization localization{Token{}};
    return localization;
}

Localization *Localization::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QHash<QString, QString> Localization::loadTable(const QString &locale)
{
    QHash<QString, QString> table;
    QFile file(QStringLiteral(":/Lumora/assets/translations/%1.json").arg(locale));
    // A missing or malformed file gives an empty table, so tr() then shows the labels themselves.
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcStartup).noquote() << "No string table for" << locale;
        return table;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCInfo(lcStartup).noquote() << "The" << locale << "string table is unreadable:" << error.errorString();
        return table;
    }
    const QJsonObject object = document.object();
    // A value that is not a string becomes empty text, which tr() returns instead of the label.
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

void Localization::init()
{
    // The choice is kept by the localization facility itself, beside the
    // program's other preferences, not in the settings store.
    QSettings settings;
    QString saved = settings.value(QLatin1String(kSavedLocaleKey)).toString();
    // No saved value, or one outside the supported list, falls back to "ar".
    apply(supportedLocales.contains(saved) ? saved : startLocale);
}

void Localization::setLocale(const QString &locale)
{
    // An unsupported locale changes neither the saved choice nor the table.
    if (!supportedLocales.contains(locale))
        return;
    QSettings().setValue(QLatin1String(kSavedLocaleKey), locale);
    apply(locale);
}

void Localization::apply(const QString &locale)
{
    m_table = loadTable(locale);
    // Compared before m_locale is overwritten; the signal goes out last, so its handlers already
    // read the new table and direction.
    const bool changed = m_locale != locale;
    m_locale = locale;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    if (changed)
        emit localeChanged();
}

QString Localization::tr(const QString &label) const
{
    if (m_locale.isEmpty())
        const_cast<Localization *>(this)->apply(startLocale);
    auto it = m_table.constFind(label);
    return it == m_table.constEnd() ? label : *it;
}

} // namespace lumora
