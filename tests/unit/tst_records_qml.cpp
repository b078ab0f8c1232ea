// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What QML delegates read from the records: the gadget views seen from a
// QML binding, and a purchase handed back from QML to C++ whole, as the
// course videos route receives it.
#include "features/courses/course_view.h"
#include "features/courses/notification_view.h"
#include "features/courses/purchase_course_view.h"
#include "tests/support/test_data.h"
#include "tests/support/test_main.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;
namespace json = boost::json;

// Puts the record views into a live QML engine and checks what bindings read from them. Each test
// builds a model from JSON, wraps it in its view, hands that to load() as an initial property of a
// small probe object and reads the probe's properties back in C++. Receiver is the end of the way
// back: it keeps the last value that QML passes to take(), so the test can examine it after the
// call.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Stays invalid until take() is called, so a call that never arrives fails the type check in
    // purchaseCard().
    QVariant received;
    Q_INVOKABLE void take(const QVariant &argument) { received = argument; }
};

class TestRecordsQml : public QObject
{
    Q_OBJECT
private:
    // Compiles the QML text from memory; the address merely gives it a name and a base. The
    // properties are set as part of creation, so the bindings find their records when they are
    // first evaluated. The caller owns the returned object and must check it for null.
    std::unique_ptr<QObject> load(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &properties)
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/tst_records_qml/Probe.qml")));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        // A null result says nothing about the cause, so the QML errors are logged before the
        // caller's check fails.
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }

private slots:
    void purchaseCard()
    {
        const PurchaseCourseModel purchase = PurchaseCourseModel::fromJson(
            json::parse(testData(QStringLiteral("purchase.json")).toStdString())
                .as_object());
        // Engine and receiver are declared before the probe and so are destroyed after it; the
        // probe must not outlive either.
        QQmlEngine engine;
        Receiver receiver;
        // Has to be set before open() runs, which looks the name up in this context. The engine
        // does not take ownership, so the receiver can live on the stack.
        engine.rootContext()->setContextProperty(QStringLiteral("receiver"), &receiver);
        auto probe = load(engine, R"(
            import QtQml
            QtObject {
                property var purchase
                property var empty
                readonly property string title: purchase.course.title
                readonly property string image: purchase.course.image
                readonly property real duration: purchase.course.duration
                readonly property string teacher: purchase.course.teacherName
                readonly property var courseId: purchase.course.id
                readonly property string emptyTitle: empty.course.title
                readonly property real emptyDuration: empty.course.duration
                readonly property bool emptyHasCourse: empty.course.valid
                function open() { receiver.take(purchase.argument) }
            })",
                          {{QStringLiteral("purchase"), QVariant::fromValue(PurchaseCourseView(purchase))},
                           {QStringLiteral("empty"), QVariant::fromValue(PurchaseCourseView(PurchaseCourseModel()))}});
        QVERIFY(probe);
        QCOMPARE(probe->property("title").toString(), QStringLiteral("الفيزياء للصف الثالث"));
        QCOMPARE(probe->property("image").toString(), QStringLiteral("/store/c/2014.jpg"));
        QCOMPARE(probe->property("duration").toInt(), 5400); // whole seconds
        QCOMPARE(probe->property("teacher").toString(), QStringLiteral("أحمد سمير"));
        QCOMPARE(probe->property("courseId").toInt(), 2014);
        // A purchase without a course shows an empty title and 0 seconds.
        QCOMPARE(probe->property("emptyTitle").toString(), QString());
        QCOMPARE(probe->property("emptyDuration").toInt(), 0);
        // The course of an empty purchase can still be read without an error; valid is what tells
        // it from a real course whose title is empty.
        QCOMPARE(probe->property("emptyHasCourse").toBool(), false);

        // The probe lives in this thread, so the call runs at once and the receiver is filled
        // before the next line.
        QMetaObject::invokeMethod(probe.get(), "open");
        // The value must come back as the C++ model itself, not as a script object. Comparing the
        // serialized JSON then covers every field that toJson() writes, without listing them.
        QVERIFY(receiver.received.canConvert<PurchaseCourseModel>());
        QCOMPARE(json::serialize(receiver.received.value<PurchaseCourseModel>().toJson()),
                 json::serialize(purchase.toJson()));
    }

    // Fields missing from the input read as an empty title and time 0. Give every row an id, since
    // the test dereferences it.
    void notificationEntry_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("createdAt");
        QTest::newRow("unread") << R"({"id":42,"title":"درس جديد","status":"unread","created_at":1704196800})" << false
                                << true << QStringLiteral("درس جديد") << 1704196800.0;
        QTest::newRow("read") << R"({"id":41,"status":"read"})" << true << false << QString() << 0.0;
        // Without a status both flags are false, so unread must not be worked out as the opposite
        // of read.
        QTest::newRow("no status") << R"({"id":43})" << false << false << QString() << 0.0;
    }

    void notificationEntry()
    {
        QFETCH(QString, input);
        QFETCH(bool, read);
        QFETCH(bool, unread);
        QFETCH(QString, title);
        QFETCH(double, createdAt);
        // as_object() throws if a row's text is not a JSON object, so a mistyped row fails before
        // any QML is loaded.
        const NotificationModel n = NotificationModel::fromJson(json::parse(input.toStdString()).as_object());
        QQmlEngine engine;
        auto probe = load(engine, R"(
            import QtQml
            QtObject {
                property var notification
                readonly property bool read: notification.read
                readonly property bool unread: notification.unread
                readonly property string title: notification.title
                readonly property real createdAt: notification.createdAt
                readonly property var notificationId: notification.id
            })",
                          {{QStringLiteral("notification"), QVariant::fromValue(NotificationView(n))}});
        QVERIFY(probe);
        QCOMPARE(probe->property("read").toBool(), read);
        QCOMPARE(probe->property("unread").toBool(), unread);
        QCOMPARE(probe->property("title").toString(), title);
        QCOMPARE(probe->property("createdAt").toDouble(), createdAt);
        // The id went through a var property, which keeps it as a number; it is read back at 64
        // bits to compare with the model's own value.
        QCOMPARE(probe->property("notificationId").toLongLong(), *n.id);
    }
};

LUMORA_TEST_MAIN(TestRecordsQml)
#include "tst_records_qml.moc"
