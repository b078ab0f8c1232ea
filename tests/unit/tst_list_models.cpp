// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every list model the views show keeps Qt's model contract through what
// its owner does to it: filling, replacing with more, fewer and none, and
// (the blog) appending pages. The course models, which need their
// controller, run the same tester in tst_course_videos.

#include "config/countries_list.h"
#include "desktop/features/auth/country_list_model.h"
#include "desktop/features/home/instructors_list_model.h"
#include "desktop/features/home/notifications_list_model.h"
#include "desktop/features/home/purchased_courses_list_model.h"
#include "features/blogs/blog_list_models.h"
#include "tests/support/test_main.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <boost/json.hpp>

using namespace lumora;

namespace {

template <class Record>
QList<Record> records(int count, const char *shape)
{
    QList<Record> list;
    for (int i = 1; i <= count; ++i) {
        std::string text(shape);
        for (auto at = text.find("ID"); at != std::string::npos; at = text.find("ID"))
            text.replace(at, 2, std::to_string(i));
        list << Record::fromJson(boost::json::parse(text).as_object());
    }
    return list;
}

// Fills, grows, shrinks and empties a model through `set`, reading every
// role of every row on the way (the tester checks the rest).
template <class Model, class Record>
void sweep(Model &model, void (Model::*set)(const QList<Record> &), const char *shape)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int size : {3, 5, 1, 0, 2}) {
        (model.*set)(records<Record>(size, shape));
        QCOMPARE(model.rowCount(), size);
        QCOMPARE(model.property("count").toInt(), size);
        const auto roles = model.roleNames();
        for (int row = 0; row < size; ++row)
            for (auto it = roles.cbegin(); it != roles.cend(); ++it)
                model.index(row).data(it.key());
    }
}

} // namespace

class TestListModels : public QObject
{
    Q_OBJECT

private slots:
    void recordModelsKeepTheContract()
    {
        PurchasedCoursesListModel purchases;
        sweep(purchases, &PurchasedCoursesListModel::setItems, R"({"id":ID,"webinar":{"id":ID,"title":"t"}})");
        NotificationsListModel notifications;
        sweep(notifications, &NotificationsListModel::setItems, R"({"id":ID,"title":"n","status":"unread"})");
        InstructorsListModel instructors;
        sweep(instructors, &InstructorsListModel::setItems, R"({"id":ID,"full_name":"m"})");
        CommentListModel comments;
        sweep(comments, &CommentListModel::setItems, R"({"id":ID,"comment":"c","create_at":1})");
    }

    void blogPagesAppendWithinTheContract()
    {
        BlogListModel blogs;
        QAbstractItemModelTester tester(&blogs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        blogs.append(records<BlogModel>(10, R"({"id":ID,"title":"b"})"));
        blogs.append({});
        blogs.append(records<BlogModel>(4, R"({"id":ID,"title":"b"})"));
        QCOMPARE(blogs.rowCount(), 14);
        QCOMPARE(blogs.property("count").toInt(), 14);
        for (int row = 0; row < blogs.rowCount(); ++row)
            blogs.index(row).data(BlogListModel::ArticleRole);
    }

    void countryModelKeepsTheContract()
    {
        CountryListModel countries;
        QAbstractItemModelTester tester(&countries, QAbstractItemModelTester::FailureReportingMode::QtTest);
        countries.setCountries(countriesList());
        countries.setPendingIsoCode(QStringLiteral("JO"));
        countries.setCountries({});
        countries.setCountries(countriesList());
        QVERIFY(countries.rowCount() > 0);
    }
};

LUMORA_TEST_MAIN(TestListModels)
#include "tst_list_models.moc"
