// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The string tables ("ar", "en") and the current locale. A label that is no
// key of the current table is shown unchanged.
class Localization : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY localeChanged)
public:
    static inline const QStringList supportedLocales{QStringLiteral("ar"), QStringLiteral("en")};
    static inline const QString startLocale = QStringLiteral("ar");

    static Localization &instance();
    static Localization *create(QQmlEngine *, QJSEngine *);

    // Loads the saved choice of locale (if any) and its table.
    void init();

    QString locale() const { return m_locale; }
    bool rightToLeft() const { return m_locale == QLatin1String("ar"); }
    // Switches the locale and saves the choice across runs.
    Q_INVOKABLE void setLocale(const QString &locale);

    Q_INVOKABLE QString tr(const QString &label) const;
    // A bare string literal would pick QObject's static tr() and come back
    // untranslated: pass a QString (QStringLiteral) instead.
    QString tr(const char *label) const = delete;
    bool hasKey(const QString &key) const { return m_table.contains(key); }

    // The keys of one bundled table; tests compare the two tables.
    static QHash<QString, QString> loadTable(const QString &locale);

signals:
    void localeChanged();

private:
    struct Token {};
public:
    explicit Localization(Token) {}
private:
    void apply(const QString &locale);

    QString m_locale;
    QHash<QString, QString> m_table;
};

} // namespace lumora
