// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/features/home/purchased_courses_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class SharedCoursesController;

// The free courses page's view of the catalogue: each free course as a
// purchase built on the client, in the course order, for the course cards
// and the course videos route.
class FreeCoursesPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::PurchasedCoursesListModel *purchases READ purchases CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    // Follows the registered SharedCoursesController.
    explicit FreeCoursesPage(QObject *parent = nullptr);

    PurchasedCoursesListModel *purchases() { return &m_purchases; }
    bool loading() const;

    // The page opens: load the free courses when none are held.
    Q_INVOKABLE void open();

signals:
    void loadingChanged();

private:
    void refresh();

    QPointer<SharedCoursesController> m_catalogue;
    PurchasedCoursesListModel m_purchases;
};

} // namespace lumora
