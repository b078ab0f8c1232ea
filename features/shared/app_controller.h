// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/country_code.h"
#include "core/controller.h"

#include <qcoro/qcorotask.h>

namespace lumora {

class Connectivity;
class SharedRemoteDatasources;

// Application-wide values: whether the platform is in review (asked once
// per run) and a country with its dial code.
class AppController : public lumora::Controller
{
    Q_OBJECT
    Q_PROPERTY(CountryEnum country READ country WRITE setCountry NOTIFY countryChanged)
    Q_PROPERTY(QString dialCode READ dialCode NOTIFY countryCodeChanged)
    Q_PROPERTY(bool isReviewing READ isReviewing NOTIFY isReviewingChanged)
public:
    enum class CountryEnum { jordan, iraq };
    Q_ENUM(CountryEnum)

    explicit AppController(Connectivity *connectivity, QObject *parent = nullptr);

    void onInit() override;

    CountryEnum country() const { return m_country; }
    void setCountry(CountryEnum country);
    const CountryCode &countryCode() const { return m_countryCode; }
    QString dialCode() const { return m_countryCode.dialCode; }
    bool isReviewing() const { return m_isReviewing; }

    // Sets the review flag from the server's answer.
    QCoro::Task<> fetchIsReviewing();

    static CountryCode countryCodeOf(CountryEnum country);

signals:
    void countryChanged();
    void countryCodeChanged();
    void isReviewingChanged();

private:
    void setIsReviewing(bool value);

    SharedRemoteDatasources *m_datasource;
    CountryEnum m_country = CountryEnum::jordan;
    CountryCode m_countryCode{QStringLiteral("+962")};
    bool m_isReviewing = false;
};

using CountryEnum = AppController::CountryEnum;

} // namespace lumora
