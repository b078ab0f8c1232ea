// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/app_controller.h"

#include "features/shared/shared_remote_datasources.h"

#include <QPointer>

namespace lumora {

// Keeps the chosen country, the dial code that follows from it and the review flag, and signals
// only real changes. setCountry emits countryChanged, and the handler connected in onInit then
// derives the code, so a country set before onInit leaves the dial code as it was.
AppController::AppController(Connectivity *connectivity, QObject *parent)
    : Controller(parent), m_datasource(new SharedRemoteDatasources(connectivity, this))
{
}

CountryCode AppController::countryCodeOf(CountryEnum country)
{
    return {country == CountryEnum::jordan ? QStringLiteral("+962") : QStringLiteral("+964")};
}

void AppController::onInit()
{
    connect(this, &AppController::countryChanged, this, [this] {
        const CountryCode code = countryCodeOf(m_country);
        if (code == m_countryCode)
            return;
        m_countryCode = code;
        emit countryCodeChanged();
    });
    fetchIsReviewing();
}

void AppController::setCountry(CountryEnum country)
{
    if (m_country == country)
        return;
    m_country = country;
    emit countryChanged();
}

QCoro::Task<> AppController::fetchIsReviewing()
{
    // The controller may be destroyed while the request is pending; the pointer then reads null
    // and the answer is dropped.
    QPointer<AppController> self(this);
    SharedRemoteDatasources *datasource = m_datasource;
    const bool value = co_await datasource->isReviewing();
    if (self)
        self->setIsReviewing(value);
}

void AppController::setIsReviewing(bool value)
{
    if (m_isReviewing == value)
        return;
    m_isReviewing = value;
    emit isReviewingChanged();
}

} // namespace lumora
