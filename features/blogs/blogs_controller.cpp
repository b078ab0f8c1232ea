// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/blogs_controller.h"

#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "features/blogs/blog_remote_datasource.h"

#include <QtDebug>

namespace lumora {

// Loads the blog list page by page, and the categories beside it, for QML to show. onReady starts
// both loads and turns on paging, onScrolled asks for a further page near the list's end, and
// onClose turns paging off and cancels the loads. m_isLoading is the state they share: getData
// holds it while a page is awaited, and onScrolled starts nothing while it is set. Without a
// datasource both loads end before changing anything.
BlogsController::BlogsController(QObject *parent)
    : Controller(parent), m_datasource(ServiceRegistry::instance().find<BlogRemoteDatasource>())
{
}

QVariantList BlogsController::categoriesList() const
{
    QVariantList out;
    for (const BasicModel &c : m_categories)
        out << QVariantMap{{QStringLiteral("id"), c.id ? QVariant(*c.id) : QVariant()},
                           {QStringLiteral("title"), c.title.value_or(QString())}};
    return out;
}

void BlogsController::setLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    emit isLoadingChanged();
}

QCoro::Task<> BlogsController::getData()
{
    // The controller can be deleted while the load is awaited. The QPointer then turns null, and
    // the check after the await returns before a member is touched.
    QPointer<BlogsController> self(this);
    if (!m_datasource)
        co_return;
    setLoading(true);
    // Taken before the await, because the kept page lengthens the list meanwhile. With 10 articles
    // held and 10 kept ones appended, the fresh page must go in from 10, not from 20.
    const int at = m_blogs.count();
    bool keptShown = false;
    const Result<QList<BlogModel>> page = co_await m_datasource->getBlog(at, [&](const QList<BlogModel> &kept) {
        // The page kept from an earlier load shows at once; loading stays
        // set, so no next page is asked for before this one is fresh.
        m_blogs.append(kept);
        // Without this flag the fresh page would be appended after the kept one and its articles
        // would appear twice.
        keptShown = true;
    });
    if (!self)
        co_return;
    // A failed page shows nothing: the list keeps what it holds.
    if (page.isFailure())
        qCInfo(lcBlog).noquote() << "Blog page not loaded:" << page.failure().message;
    else if (keptShown)
        m_blogs.replaceFrom(at, page.value());
    else
        m_blogs.append(page.value());
    setLoading(false);
}

QCoro::Task<> BlogsController::getCategories()
{
    QPointer<BlogsController> self(this);
    if (!m_datasource)
        co_return;
    const Result<QList<BasicModel>> received = co_await m_datasource->categories();
    if (!self)
        co_return;
    if (received.isFailure()) {
        qCInfo(lcBlog).noquote() << "Blog categories not loaded:" << received.failure().message;
        co_return;
    }
    // Reached only on success, so a failed reload leaves the earlier categories in place.
    m_categories = received.value();
    emit categoriesChanged();
}

void BlogsController::onScrolled(qreal distanceToEnd)
{
    // The comparison is strict: 199 left to scroll asks for a page, 200 does not.
    if (m_listening && distanceToEnd < pagingDistance && !m_isLoading)
        QCoro::connect(getData(), this, [] {});
}

void BlogsController::onReady()
{
    QCoro::connect(getCategories(), this, [] {});
    QCoro::connect(getData(), this, [] {});
    m_listening = true;
}

void BlogsController::onClose()
{
    // Cleared before cancelling, so a scroll report set off by the cancelled loads cannot start
    // another page.
    m_listening = false;
    if (m_datasource)
        m_datasource->cancelLoads();
}

} // namespace lumora
