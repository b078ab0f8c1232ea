// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One supported country. Every field may be absent; QML reads an absent
// field as an empty text.
struct Country {
    Q_GADGET
    QML_VALUE_TYPE(country)
    Q_PROPERTY(QString name READ nameText)
    Q_PROPERTY(QString arabicName READ arabicNameText)
    Q_PROPERTY(QString dialCode READ dialCodeText)
    Q_PROPERTY(QString isoCode READ isoCodeText)
    Q_PROPERTY(QString flag READ flagText)
    // The flag drawn for the country ("qrc:/..." of an SVG), empty when we
    // have none; the emoji in `flag` is not drawn on every desktop.
    Q_PROPERTY(QString flagImage READ flagImage)

public:
    std::optional<QString> name;        // English name
    std::optional<QString> arabicName;
    std::optional<QString> dialCode;    // digits only, no plus sign
    std::optional<QString> isoCode;     // ISO 3166-1 alpha-2
    std::optional<QString> flag;        // two regional-indicator characters

    QString nameText() const { return name.value_or(QString()); }
    QString arabicNameText() const { return arabicName.value_or(QString()); }
    QString dialCodeText() const { return dialCode.value_or(QString()); }
    QString isoCodeText() const { return isoCode.value_or(QString()); }
    QString flagText() const { return flag.value_or(QString()); }
    QString flagImage() const;

    // The name to show: Arabic for the language code "ar", English otherwise.
    QString displayName(const QString &languageCode) const;

    bool operator==(const Country &) const = default;
};

} // namespace lumora

Q_DECLARE_METATYPE(lumora::Country)
