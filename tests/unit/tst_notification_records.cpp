// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The notification record: a sample answer written back unchanged, missing
// keys, the type rules per key and copyWith.
#include "core/utils/json_reader.h"
#include "features/courses/notification_model.h"
#include "tests/support/json_text.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace lumora;
namespace json = boost::json;

using lumora::test::canonicalJson;
using lumora::test::serializedJson;

namespace {

// Notifications as the server lists them at data.notifications.
const char *const sample = R"([
  {"id": 41, "title": "تم تفعيل الدورة", "message": "<p>تم تفعيل <b>الفيزياء</b></p>", "type": "single",
   "status": "read", "created_at": 1704110400},
  {"id": 42, "title": "درس جديد", "message": "<p>أضيف درس <a href='/c/2014'>جديد</a></p>", "type": "course",
   "status": "unread", "created_at": 1704196800},
  {"id": 43, "title": "Payment received", "message": "Thanks", "type": "single", "status": "read", "created_at": 0},
  {"id": 44, "title": null, "message": null, "type": null, "status": "unread", "created_at": null}
])";

} // namespace

// Records are compared as serialized text, so a lost key, a changed type or a null turned into a
// value shows up as a difference.
class TestNotificationRecords : public QObject
{
    Q_OBJECT
private slots:
    void sampleWrittenBack()
    {
        const json::value list = json::parse(sample);
        for (const json::value &element : list.as_array()) {
            const NotificationModel n = NotificationModel::fromJson(element.as_object());
            // The sample holds a created_at of 0 and one of null, so the record has to keep zero
            // and no value apart.
            QCOMPARE(serializedJson(n.toJson()), serializedJson(element));
        }
    }

    void missingKeys()
    {
        // An empty object decodes without an error, and writing it back names all six keys with
        // null. A missing key and a null one therefore look the same after a round trip.
        const NotificationModel n = NotificationModel::fromJson({});
        QCOMPARE(serializedJson(n.toJson()),
                 QStringLiteral(R"({"id":null,"title":null,"message":null,"type":null,"status":null,"created_at":null})"));
        // A missing status is neither read nor unread: no mark, but a click
        // still marks it read.
        QVERIFY(!n.isRead());
        QVERIFY(!n.isUnread());
    }

    void wrongTypes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("error");
        QTest::newRow("id text") << R"({"id":"41"})" << "NotificationModel.id: expected integer, got text";
        // The parser reads 41.0 as a floating-point number, and it is refused although its value
        // is whole.
        QTest::newRow("id real") << R"({"id":41.0})" << "NotificationModel.id: expected integer, got number";
        QTest::newRow("title number") << R"({"title":7})" << "NotificationModel.title: expected text, got number";
        QTest::newRow("message array") << R"({"message":["a"]})" << "NotificationModel.message: expected text, got array";
        QTest::newRow("status flag") << R"({"status":true})" << "NotificationModel.status: expected text, got flag";
        QTest::newRow("created_at text") << R"({"created_at":"1704110400"})"
                                         << "NotificationModel.created_at: expected integer, got text";
        QTest::newRow("created_at real") << R"({"created_at":1704110400.5})"
                                         << "NotificationModel.created_at: expected integer, got number";
    }

    void wrongTypes()
    {
        QFETCH(QString, input);
        QFETCH(QString, error);
        // Stays empty when decoding throws nothing, so input that is wrongly accepted fails the
        // comparison at the end.
        QString actual;
        try {
            NotificationModel::fromJson(json::parse(input.toStdString()).as_object());
        } catch (const DecodingError &e) {
            actual = QString::fromUtf8(e.what());
        }
        QCOMPARE(actual, error);
    }

    void copyWithChangesOnlyStatus()
    {
        // Element 1 is notification 42, which is unread. It is copied out because the parsed list
        // is a temporary.
        const json::object source = json::parse(sample).as_array().at(1).as_object();
        const NotificationModel unread = NotificationModel::fromJson(source);
        const NotificationModel read = unread.copyWith(QStringLiteral("read"));

        QVERIFY(read.isRead() && !read.isUnread());
        QVERIFY(unread.isUnread()); // the original is left as it was
        json::object expected = source;
        // Assigning to a key that exists replaces its value in place, so the key order still
        // matches the record's output.
        expected["status"] = "read";
        QCOMPARE(serializedJson(read.toJson()), serializedJson(expected));
        // Turning the status back must give the source again, which shows that the other five
        // fields came through both copies.
        QCOMPARE(serializedJson(read.copyWith(QStringLiteral("unread")).toJson()), serializedJson(source));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestNotificationRecords)
#include "tst_notification_records.moc"
