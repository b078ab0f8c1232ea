// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace lumora {

// Compiles the pages a student is likely to open next, on the QML engine's
// loader thread, once the page holding it has drawn its first frame. The
// engine keeps a compiled page while a component refers to it, so opening
// one later only creates its objects: the first opening of a page no longer
// pays for reading and linking its files and its imports on the UI thread.
class PageWarmer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Pages::Page values.
    Q_PROPERTY(QList<int> pages READ pages WRITE setPages NOTIFY pagesChanged)

public:
    explicit PageWarmer(QObject *parent = nullptr);
    ~PageWarmer() override;

    QList<int> pages() const { return m_pages; }
    void setPages(const QList<int> &pages);

    // Starts compiling (once each page); needs the engine of a QML object.
    void warm();
    // The components asked for, by page order (tests look at their status).
    const std::vector<std::unique_ptr<QQmlComponent>> &components() const { return m_components; }

    void classBegin() override { }
    void componentComplete() override;

signals:
    void pagesChanged();

private:
    QList<int> m_pages;
    std::vector<std::unique_ptr<QQmlComponent>> m_components;
    bool m_warmed = false;
};

} // namespace lumora
