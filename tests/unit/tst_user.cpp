// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The user record: decoding rules, the "any value as text" fields, the
// group, failing types, and the key order of toJson.

#include "core/utils/json_reader.h"
#include "features/auth/user_model.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace lumora;

namespace {

// Checks how user JSON is decoded into UserModel and UserGroup and written back. The helpers turn
// bytes into a Boost.JSON object and an object back into bytes, so the tests can compare whole
// documents as text. The tests cover a full record, an empty one, fields that accept any value as
// text, and types that must raise DecodingError.
boost::json::object parse(const QByteArray &json)
{
    return boost::json::parse(json.toStdString()).as_object();
}

// Boost.JSON serialises keys in the order they were inserted, so comparing this text also checks
// the key order of toJson.
QByteArray text(const boost::json::object &o)
{
    return QByteArray::fromStdString(boost::json::serialize(o));
}

} // namespace

class TestUser : public QObject
{
    Q_OBJECT

private slots:
    void fullRecordRoundTrip()
    {
        // Contains a flag, an integer and a real for the "any value" fields, a null, and an
        // "email" that the output must not repeat.
        const QByteArray in = R"({"id":7,"full_name":"أحمد علي","role_name":"user","bio":"طالب","offline":false,)"
                              R"("email":"a@b.c","offline_message":null,"verified":1,"rate":4.5,)"
                              R"("avatar":"https://x/a.png","meeting_status":"no","address":"عمّان",)"
                              R"("user_group":{"id":2,"name":"G","status":"active","commission":10,"discount":0}})";
        const UserModel user = UserModel::fromJson(parse(in));
        QCOMPARE(user.id, 7);
        QCOMPARE(user.fullName, QStringLiteral("أحمد علي"));
        QCOMPARE(user.offline, QStringLiteral("false"));
        QCOMPARE(user.verified, QStringLiteral("1"));
        QCOMPARE(user.rate, QStringLiteral("4.5"));
        QCOMPARE(user.offlineMessage, std::nullopt);
        QCOMPARE(user.userGroup->commission, 10);

        // Every key but "email" comes back, in the fixed order; "any value"
        // fields come back as their text.
        const QByteArray expected
            = R"({"id":7,"full_name":"أحمد علي","role_name":"user","bio":"طالب","offline":"false",)"
              R"("offline_message":null,"verified":"1","rate":"4.5","avatar":"https://x/a.png",)"
              R"("meeting_status":"no","user_group":{"id":2,"name":"G","status":"active","commission":10,)"
              R"("discount":0},"address":"عمّان"})";
        QCOMPARE(text(user.toJson()), expected);
        // The written form differs from the input, with "false" where false stood, but decoding it
        // again must give an equal record. As "email" is gone from it, equality cannot depend on
        // that key.
        QCOMPARE(UserModel::fromJson(user.toJson()), user);
    }

    void emptyRecordWritesNullsAndNoGroup_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::newRow("no keys") << QByteArray("{}");
        // A null must decode like a missing key, so both rows share one expected output.
        QTest::newRow("all null") << QByteArray(R"({"id":null,"offline":null,"user_group":null,"email":null})");
    }
    void emptyRecordWritesNullsAndNoGroup()
    {
        QFETCH(QByteArray, in);
        // Missing values are written as null, except "user_group", whose key is left out
        // altogether.
        QCOMPARE(text(UserModel::fromJson(parse(in)).toJson()),
                 QByteArray(R"({"id":null,"full_name":null,"role_name":null,"bio":null,"offline":null,)"
                            R"("offline_message":null,"verified":null,"rate":null,"avatar":null,)"
                            R"("meeting_status":null,"address":null})"));
    }

    void anyValueAsText_data()
    {
        // Raw JSON that is pasted behind the key, so the text row has to bring its own quotes.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("true");
        QTest::newRow("1") << QByteArray("1") << QStringLiteral("1");
        QTest::newRow("4.5") << QByteArray("4.5") << QStringLiteral("4.5");
        QTest::newRow("text") << QByteArray(R"("online")") << QStringLiteral("online");
        // An object is kept as its compact JSON text.
        QTest::newRow("object") << QByteArray(R"({"a":1})") << QStringLiteral(R"({"a":1})");
    }
    void anyValueAsText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        for (const char *key : {"offline", "verified", "rate"}) {
            // For the first key and the first row this builds {"offline":true}.
            const UserModel u = UserModel::fromJson(parse("{\"" + QByteArray(key) + "\":" + value + "}"));
            // The branches are members of the same type, so the reference binds to the chosen
            // field of u without a copy.
            const auto &field = qstrcmp(key, "offline") == 0 ? u.offline : qstrcmp(key, "verified") == 0 ? u.verified : u.rate;
            QCOMPARE(field, text);
        }
    }

    void wrongTypesFail_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QString>("error");
        QTest::newRow("number as full_name") << QByteArray(R"({"full_name":5})")
                                             << "UserModel.full_name: expected text, got number";
        QTest::newRow("text as id") << QByteArray(R"({"id":"7"})") << "UserModel.id: expected integer, got text";
        // The parser reads 7.0 as a real. It is refused although its value is whole, so the JSON
        // type decides and not the number.
        QTest::newRow("real as id") << QByteArray(R"({"id":7.0})") << "UserModel.id: expected integer, got number";
        // "email" is type-checked on decoding even though toJson does not write it.
        QTest::newRow("number as email") << QByteArray(R"({"email":5})") << "UserModel.email: expected text, got number";
        QTest::newRow("flag as avatar") << QByteArray(R"({"avatar":true})") << "UserModel.avatar: expected text, got flag";
        QTest::newRow("text as group") << QByteArray(R"({"user_group":"g"})")
                                       << "UserModel.user_group: expected object, got text";
        // Errors inside the group name UserGroup and its field, not the path through UserModel.
        QTest::newRow("real as commission") << QByteArray(R"({"user_group":{"commission":2.5}})")
                                            << "UserGroup.commission: expected integer, got number";
        QTest::newRow("number as group name") << QByteArray(R"({"user_group":{"name":1}})")
                                              << "UserGroup.name: expected text, got number";
    }
    void wrongTypesFail()
    {
        QFETCH(QByteArray, in);
        QFETCH(QString, error);
        try {
            UserModel::fromJson(parse(in));
            // Reached when decoding did not throw; without it a wrongly accepted value would pass
            // the test.
            QFAIL("decoded a value of the wrong type");
        } catch (const DecodingError &e) {
            // The full message is compared, so the type name, the field and the words for both
            // types are all fixed by these rows.
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }

    void groupOrder()
    {
        // The keys arrive as "discount", "id" and must leave in the fixed order, with the three
        // absent ones as null. Unlike a missing group in a user, a missing field here keeps its
        // key.
        const UserGroup g = UserGroup::fromJson(parse(R"({"discount":5,"id":1})"));
        QCOMPARE(text(g.toJson()),
                 QByteArray(R"({"id":1,"name":null,"status":null,"commission":null,"discount":5})"));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestUser)
#include "tst_user.moc"
