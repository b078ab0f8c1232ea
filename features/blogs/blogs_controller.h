// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "features/blogs/basic_model.h"
#include "features/blogs/blog_list_models.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace lumora {

class BlogRemoteDatasource;

// The blog list's data: registered by the home card for the shell's route
// (it lives until sign-out), first page and categories loaded by its ready
// hook, further pages when the list is scrolled near its end.
class BlogsController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(lumora::BlogListModel *blogs READ blogs CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QVariantList categories READ categoriesList NOTIFY categoriesChanged)
public:
    // Within this distance of the end of the list, the next page is asked.
    static constexpr qreal pagingDistance = 200;

    // Looks up BlogRemoteDatasource in the registry.
    explicit BlogsController(QObject *parent = nullptr);

    BlogListModel *blogs() { return &m_blogs; }
    bool isLoading() const { return m_isLoading; }
    const QList<BasicModel> &categories() const { return m_categories; }
    QVariantList categoriesList() const;
    // Chosen by no screen; the page requests do not depend on it.
    std::optional<BasicModel> selectedCategory;

    // The next page, after the articles held.
    QCoro::Task<> getData();
    QCoro::Task<> getCategories();

    // The list's scroll position changed; `distanceToEnd` is what is left
    // to scroll. Ignored before the ready hook and after the close hook.
    Q_INVOKABLE void onScrolled(qreal distanceToEnd);

    void onReady() override;
    void onClose() override;

signals:
    void isLoadingChanged();
    void categoriesChanged();

private:
    void setLoading(bool value);

    QPointer<BlogRemoteDatasource> m_datasource;
    BlogListModel m_blogs;
    bool m_isLoading = false;
    bool m_listening = false;
    QList<BasicModel> m_categories;
};

} // namespace lumora
