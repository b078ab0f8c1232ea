// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/routes/page_warmer.h"

#include "core/routes/pages.h"
#include "core/service_registry.h"

#include <QQmlEngine>

namespace lumora {

PageWarmer::PageWarmer(QObject *parent) : QObject(parent)
{
}

PageWarmer::~PageWarmer() = default;

void PageWarmer::setPages(const QList<int> &pages)
{
    if (pages == m_pages)
        return;
    m_pages = pages;
    emit pagesChanged();
}

void PageWarmer::componentComplete()
{
    // After the first frame: the page that holds this shows first.
    ServiceRegistry::instance().afterNextFrame(this, [this] { warm(); });
}

void PageWarmer::warm()
{
    QQmlEngine *engine = qmlEngine(this);
    if (m_warmed || !engine)
        return;
    m_warmed = true;
    for (int page : std::as_const(m_pages))
        m_components.push_back(
            std::make_unique<QQmlComponent>(engine, Pages::url(Pages::Page(page)), QQmlComponent::Asynchronous));
}

} // namespace lumora
