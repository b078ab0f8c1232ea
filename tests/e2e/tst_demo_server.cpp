// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs lumora-demo-server as a separate process on a free loopback port and
// talks to it the way the client does: the same headers, paths and bodies.

#include "tests/support/demo_server_process.h"
#include "tests/support/test_main.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <optional>
#include <utility>

namespace js = boost::json;

namespace {

// Tests a server's HTTP answers from the outside. Each check builds its requests with send() or
// fetch(), finish() waits for the reply and turns it into an Answer, and the assertions read the
// JSON through at() and textAt() or hold whole records against the schema tables with
// checkRecord() and checkList(). Most slots share one server process, so what one changes the
// later ones see: read marks, comments and a changed password stay. Qt Test runs the slots in the
// order they are declared, and some rely on it, above all the final search of the collected log.
const QByteArray kDemoServerKey = "e2e-key-7d41";
const QByteArray kJordanPassword = "Amman@2024";
// Valid on a freshly started server. oneTimeCodeFlow() replaces it on the shared process, so slots
// after that one must be ready for a refused sign-in.
const QByteArray kIraqPassword = "Baghdad@2024";

// The length is passed along because a string_view need not end in a NUL byte.
QString qs(js::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// ---- the record shapes the client decodes ------------------------------------

enum Kind : unsigned {
    // One bit per JSON type, so that a field can allow several types at once and checkRecord() can
    // test them with a single AND.
    Int = 1,
    Real = 2,
    Text = 4,
    Bool = 8,
    Object = 16,
    Array = 32,
    // 1 | 2 = 3. A price written as 10 parses as an integer and 10.5 as a double, so a field that
    // may hold either needs both bits.
    Number = Int | Real,
    Flag = Text | Bool,
    // Has the bits of all six types set, so the field only has to be present.
    Any = 0xff,
};

// Field points to a Schema and Schema holds Fields, so one of the two has to be declared ahead of
// its definition.
struct Schema;
// One expected key of a record. The defaults below make it a required key whose contents are not
// looked into.
struct Field {
    const char *key;
    unsigned kinds;
    // The schema for an object value, or for each element of an array value. When null, only the
    // outer JSON type is checked.
    const Schema *nested = nullptr;
    bool optional = false; // the server may leave the key out
};
// A record shape as a table. The name only appears in the message for a value that is not an
// object; other problems are reported by path.
struct Schema {
    const char *name;
    std::vector<Field> fields;
};

const Schema kUserGroup{"UserGroup", {{"id", Int}, {"name", Text}, {"status", Text}, {"commission", Int}, {"discount", Int}}};
// Nested schemas are stored by address and read only when a check runs.
const Schema kUser{"UserModel",
                   {{"id", Int}, {"full_name", Text}, {"role_name", Text}, {"bio", Text}, {"offline", Any},
                    {"email", Text, nullptr, true}, {"offline_message", Text}, {"verified", Any}, {"rate", Any},
                    {"avatar", Text}, {"meeting_status", Text}, {"user_group", Object, &kUserGroup},
                    {"address", Text}}};
const Schema kCan{"Can", {{"pin", Flag}, {"resolve", Flag}, {"update", Flag}, {"view", Flag}}};
const Schema kSales{"Sales", {{"count", Any}, {"amount", Any}}};
const Schema kRateType{"RateType",
                       {{"content_quality", Number}, {"instructor_skills", Number}, {"purchase_worth", Number},
                        {"support_quality", Number}}};
const Schema kOffer{"ActiveSpecialOffer",
                    {{"id", Int}, {"creator_id", Int}, {"webinar_id", Int}, {"bundle_id", Any}, {"subscribe_id", Any},
                     {"registration_package_id", Int}, {"name", Flag}, {"percent", Int}, {"status", Flag},
                     {"created_at", Int}, {"from_date", Int}, {"to_date", Int}}};
const Schema kTranslation{"Translations",
                          {{"id", Int}, {"offline_bank_specification_id", Int}, {"locale", Flag}, {"title", Flag},
                           {"name", Flag, nullptr, true}}};
const Schema kBadge{"Badge",
                    {{"id", Int}, {"icon", Flag}, {"color", Flag}, {"background", Flag}, {"start_at", Int},
                     {"end_at", Int}, {"enable", Int}, {"created_at", Int}, {"title", Flag},
                     {"translations", Array, &kTranslation}}};
const Schema kCustomBadge{"CustomBadges",
                          {{"id", Int}, {"product_badge_id", Int}, {"targetable_id", Int}, {"targetable_type", Flag},
                           {"badge", Object, &kBadge}}};
// Int fields refuse fractions where Number fields take them: a discount_percent of 12.5 would be
// reported, a price of 12.5 would not. The category may be a plain text or an object, and since it
// has no nested schema the object's keys are not checked.
const Schema kCourse{
    "CourseModel",
    {{"thumbnail", Flag}, {"image", Flag}, {"auth", Flag}, {"can", Object, &kCan}, {"can_view_error", Any},
     {"id", Int}, {"status", Flag}, {"label", Flag}, {"title", Flag}, {"description", Flag}, {"type", Flag},
     {"link", Flag}, {"access_days", Int}, {"sales_count_number", Int}, {"live_webinar_status", Flag},
     {"auth_has_bought", Flag}, {"sales", Object, &kSales}, {"is_favorite", Flag}, {"expired", Flag},
     {"expire_on", Int}, {"price_string", Flag}, {"best_ticket_string", Flag}, {"price", Number}, {"tax", Int},
     {"tax_with_discount", Int}, {"best_ticket_price", Any}, {"discount_percent", Int}, {"course_page_tax", Int},
     {"price_with_discount", Number}, {"discount_amount", Int}, {"active_special_offer", Object, &kOffer},
     {"duration", Number}, {"teacher", Object, &kUser}, {"students_count", Int}, {"rate", Any},
     {"rate_type", Object, &kRateType}, {"created_at", Number}, {"start_date", Int}, {"purchased_at", Int},
     {"reviews_count", Int}, {"points", Int}, {"progress", Number}, {"progress_percent", Number},
     {"category", Text | Object}, {"capacity", Int}, {"reserved_meeting", Flag},
     {"reserved_meeting_user_time_zone", Flag}, {"isPrivate", Int}, {"lessons", Int},
     {"translations", Array, &kTranslation}, {"badges", Array, &kCustomBadge}}};
// The webinar and the bundle are both checked as courses. Both keys must be there, but either may
// be null, as null is accepted for every field.
const Schema kPurchase{
    "PurchaseCourseModel",
    {{"id", Int}, {"seller_id", Int}, {"buyer_id", Int}, {"order_id", Int}, {"webinar_id", Int}, {"bundle_id", Int},
     {"meeting_id", Int}, {"meeting_time_id", Int}, {"subscribe_id", Int}, {"ticket_id", Int}, {"promotion_id", Int},
     {"product_order_id", Int}, {"registration_package_id", Int}, {"installment_payment_id", Int}, {"gift_id", Int},
     {"payment_method", Flag}, {"type", Flag}, {"amount", Flag}, {"tax", Flag}, {"commission", Flag},
     {"discount", Flag}, {"total_amount", Flag}, {"product_delivery_fee", Int | Text}, {"manual_added", Int},
     {"access_to_purchased_item", Int}, {"created_at", Int}, {"refund_at", Int}, {"expired", Flag},
     {"expired_at", Int}, {"webinar", Object, &kCourse}, {"bundle", Object, &kCourse}}};
const Schema kPackage{"Datum",
                      {{"id", Int}, {"description", Flag}, {"price", Number}, {"image", Flag}, {"status", Flag},
                       {"name", Flag}, {"how_much_webinar_can_select", Int}, {"type", Flag}}};
const Schema kNotification{"NotificationModel",
                           {{"id", Int}, {"title", Text}, {"message", Text}, {"type", Text}, {"status", Text},
                            {"created_at", Int}}};
extern const Schema kContentItem;
// The shape is recursive: sub_items holds records of this same schema. The initialiser may take
// the address of the object it is building because nothing reads through that pointer until a
// check runs.
const Schema kContentItem{
    "ContentItem",
    {{"can", Object, &kCan}, {"can_view_error", Any}, {"auth_has_read", Bool}, {"type", Text}, {"created_at", Int},
     {"link", Text}, {"id", Int}, {"title", Text}, {"file_type", Text}, {"storage", Text}, {"volume", Text},
     {"video_link", Text}, {"downloadable", Int}, {"time", Int}, {"question_count", Int}, {"date", Int},
     {"summary", Text}, {"access_after_day", Int}, {"check_previous_parts", Int}, {"status", Text},
     {"sub_items", Array, &kContentItem}}};
const Schema kChapter{"ContentModel",
                      {{"type", Text}, {"id", Int}, {"title", Text}, {"topics_count", Int}, {"created_at", Int},
                       {"check_all_contents_pass", Int}, {"items", Array, &kContentItem}}};
// Carries no comments list of its own, so checking the blog inside a comment ends here instead of
// going round in a circle.
const Schema kBlogShort{"Blog",
                        {{"id", Int}, {"title", Text}, {"image", Text}, {"description", Text}, {"created_at", Int},
                         {"author", Object, &kUser, true}, {"comment_count", Int}, {"category", Text}}};
// Replies and comments spell their time key create_at, while the other records use created_at. The
// two must not be unified here, since keys are compared exactly.
const Schema kReply{"Replies",
                    {{"id", Int}, {"comment_user_type", Text}, {"user", Object, &kUser}, {"create_at", Int},
                     {"comment", Text}}};
const Schema kComment{"Comments",
                      {{"id", Int}, {"status", Text}, {"comment_user_type", Text}, {"create_at", Int},
                       {"comment", Text}, {"blog", Object, &kBlogShort}, {"user", Object, &kUser},
                       {"replies", Array, &kReply}}};
const Schema kArticle{"BlogModel",
                      {{"id", Int}, {"title", Text}, {"image", Text}, {"description", Text}, {"content", Text},
                       {"created_at", Int}, {"locale", Text}, {"author", Object, &kUser, true}, {"comment_count", Int},
                       {"comments", Array, &kComment}, {"category", Text}, {"badges", Array, &kCustomBadge}}};
const Schema kCategory{"BasicModel", {{"id", Int}, {"title", Text}}};

// Gives exactly one Kind bit, or 0 for null. As 0 matches no mask, not even Any, checkRecord() has
// to let nulls through before it calls this.
unsigned kindOf(const js::value &value)
{
    switch (value.kind()) {
    case js::kind::int64:
    // Boost.JSON uses uint64 only for integers too large for int64, so both count as Int.
    case js::kind::uint64: return Int;
    case js::kind::double_: return Real;
    case js::kind::string: return Text;
    case js::kind::bool_: return Bool;
    case js::kind::object: return Object;
    case js::kind::array: return Array;
    default: return 0;
    }
}

// Every key of the schema present (null allowed), of an allowed JSON type,
// nested records checked in turn. Problems are collected as "path: text".
void checkRecord(const js::value &value, const Schema &schema, const QString &path, QStringList &problems)
{
    // A null field is accepted further down, but a null in the place of a whole record, such as a
    // list element, ends up here and is reported.
    if (!value.is_object()) {
        problems << QStringLiteral("%1: %2 is not an object").arg(path, QLatin1String(schema.name));
        return;
    }
    const js::object &object = value.get_object();
    // Walks the schema and not the object, so keys the schema does not know are ignored and the
    // server may add new ones without failing the check.
    for (const Field &field : schema.fields) {
        // The path grows with the nesting, for example "courses@0[3].teacher.user_group.id", so a
        // problem can be traced to a single value.
        const QString at = path + QLatin1Char('.') + QLatin1String(field.key);
        const js::value *v = object.if_contains(field.key);
        if (!v) {
            if (!field.optional)
                problems << at + QStringLiteral(": missing");
            continue;
        }
        // Null passes for required fields too; only leaving the key out counts as missing.
        if (v->is_null())
            continue;
        // The number 5 gives Int, and 1 & Number (3) is 1, which passes. The text "5" gives Text,
        // and 4 & 3 is 0, which is reported.
        if (!(kindOf(*v) & field.kinds)) {
            // The offending value is cut to 40 characters, as it may be a whole nested object.
            problems << at + QStringLiteral(": wrong JSON type ") + QString::fromStdString(js::serialize(*v)).left(40);
            continue;
        }
        // The type was matched against the mask above, so a nested schema is applied to whichever
        // of the two shapes the value has: an object here, an array below.
        if (field.nested && v->is_object())
            checkRecord(*v, *field.nested, at, problems);
        if (field.nested && v->is_array()) {
            int i = 0;
            for (const js::value &element : v->get_array())
                checkRecord(element, *field.nested, QStringLiteral("%1[%2]").arg(at).arg(i++), problems);
        }
    }
}

// Takes a pointer so that the result of at() can be handed over unchecked: a missing list is noted
// as a problem instead of being dereferenced. An empty list passes, so callers that need entries
// must check for them separately.
void checkList(const js::value *list, const Schema &schema, const QString &path, QStringList &problems)
{
    if (!list || !list->is_array()) {
        problems << path + QStringLiteral(": not a list");
        return;
    }
    int i = 0;
    for (const js::value &element : list->get_array())
        checkRecord(element, schema, QStringLiteral("%1[%2]").arg(path).arg(i++), problems);
}

// Follows object keys from the root; arrays cannot be indexed this way. Gives nullptr when a key
// is missing or a step is not an object, but a JSON null at the end of the path is returned as a
// value. The result points into root and must not outlive it, so the answer of a request has to be
// kept in a variable if the pointer is used in a later statement.
const js::value *at(const js::value &root, std::initializer_list<const char *> keys)
{
    const js::value *v = &root;
    for (const char *key : keys) {
        // Tested before each step and not after the last one, so the value finally reached may be
        // of any type.
        if (!v->is_object())
            return nullptr;
        v = v->get_object().if_contains(key);
        if (!v)
            return nullptr;
    }
    return v;
}

// Missing, null, non-text and empty values all come back as an empty string. A check that must
// tell them apart has to use at().
QString textAt(const js::value &root, std::initializer_list<const char *> keys)
{
    const js::value *v = at(root, keys);
    return v && v->is_string() ? qs(v->get_string()) : QString();
}

// What every course of a catalogue answer must satisfy.
enum Rule { Free, BestSellers, BestRated, Newest, Discounted, Upcoming, Physics, AnyCourse };

} // namespace

// Qt Test calls initTestCase() before the other slots and cleanupTestCase() after them. A slot
// whose name ends in _data fills the table for the slot of the same name, which then runs once per
// row and reads its values with QFETCH.
class TestDemoServer : public QObject
{
    Q_OBJECT

private:
    // What finish() keeps of a reply once the reply itself is gone. The status is 0 when no HTTP
    // answer came, and json stays null unless the body was declared as JSON and could be parsed.
    struct Answer {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        js::value json;
        QByteArray etag;
    };

    // The process most slots talk to. Slots that need other options start one of their own and
    // point m_base at it for a while.
    QProcess m_server;
    // Everything m_server wrote to standard error so far. It is never cleared: loggedCode()
    // searches it for codes and logHoldsNoSecrets() for secrets.
    QByteArray m_log;
    // Has no slash at the end; the paths appended to it bring their own.
    QString m_base; // http://127.0.0.1:PORT
    QNetworkAccessManager m_network;
    // Every token signIn() obtained, including those from the extra processes, kept for the search
    // at the end of the run.
    QList<QByteArray> m_tokens;

    // Sends one API request and waits for its answer. Any method other than GET is posted, and for
    // GET the body is ignored. Passing nullopt as apiKey leaves the key header out altogether.
    Answer send(const QByteArray &method, const QString &path, const QByteArray &token = {},
                const QByteArray &body = "null", std::optional<QByteArray> apiKey = kDemoServerKey,
                const QByteArray &ifNoneMatch = {})
    {
        // The path may carry a query, which is parsed as part of the URL, so reserved characters
        // in it must already be percent-encoded by the caller.
        QNetworkRequest request(QUrl(m_base + QStringLiteral("/api/development/") + path));
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Accept", "application/json");
        // An empty token is sent as the word null, so an empty result from signIn() can be passed
        // on and simply makes a signed-out request.
        request.setRawHeader("Authorization", "Bearer " + (token.isEmpty() ? QByteArray("null") : token));
        request.setRawHeader("x-locale", "ar");
        if (apiKey)
            request.setRawHeader("x-api-key", *apiKey);
        if (!ifNoneMatch.isEmpty())
            request.setRawHeader("If-None-Match", ifNoneMatch);
        QNetworkReply *reply = method == "GET" ? m_network.get(request) : m_network.post(request, body);
        return finish(reply);
    }

    // Gets a full address outside the API, with neither key nor token, so an answer of 200 shows
    // that the address needs none of them.
    Answer fetch(const QUrl &url, const QByteArray &referer = {})
    {
        QNetworkRequest request(url);
        if (!referer.isEmpty())
            request.setRawHeader("Referer", referer);
        return finish(m_network.get(request));
    }

    // Waits in a local event loop, during which the server's log output is read into m_log as
    // well. It takes over the reply and disposes of it, so callers must not touch the reply
    // afterwards.
    Answer finish(QNetworkReply *reply)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // A reply that is already finished will not emit the signal again, and waiting for it
        // would use up the full 15 seconds.
        if (!reply->isFinished() && !finished.wait(15000))
            qWarning("no answer within 15 s");
        Answer answer;
        // Without an HTTP answer the attribute is an invalid QVariant, which converts to 0, so
        // every status comparison fails instead of passing by accident.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = reply->readAll();
        answer.etag = reply->rawHeader("ETag");
        // Compared by its beginning because the type may be followed by a charset.
        if (answer.contentType.startsWith("application/json")) {
            boost::system::error_code ec;
            // This overload reports bad input through ec and does not throw; the value is then
            // null, and at() finds nothing in it.
            answer.json = js::parse(js::string_view(answer.body.constData(), std::size_t(answer.body.size())), ec);
            if (ec)
                qWarning("answer is not JSON: %s", answer.body.left(200).constData());
        }
        // Frees the reply when control is back in the event loop. The body and headers have been
        // copied out by now.
        reply->deleteLater();
        return answer;
    }

    // Returns the token, or an empty array when the sign-in is refused, so callers use it to test
    // refusals too. The values go into the JSON text unescaped and must not contain quotes or
    // backslashes.
    QByteArray signIn(const char *phone, const char *countryCode, const QByteArray &password)
    {
        const QByteArray body = QByteArray("{\"username\":\"") + phone + "\",\"password\":\"" + password
            + "\",\"country_code\":\"" + countryCode + "\"}";
        const Answer answer = send("POST", QStringLiteral("login"), {}, body);
        const QByteArray token = textAt(answer.json, {"data", "token"}).toUtf8();
        // An empty entry has to stay out of the list: every text contains the empty one, so
        // logHoldsNoSecrets() would fail on it.
        if (!token.isEmpty())
            m_tokens << token;
        return token;
    }

    // The last one-time code the server logged for a phone number.
    QString loggedCode(const QString &phone)
    {
        // The number is escaped because its leading plus sign is a quantifier in a pattern. The
        // newline at the end keeps a line that has arrived only in part from matching.
        const QRegularExpression line(QStringLiteral("one-time code for %1: (\\d{5})\\n")
                                          .arg(QRegularExpression::escape(phone)));
        QString code;
        auto it = line.globalMatch(QString::fromUtf8(m_log));
        // Runs through all matches so that the newest code wins when several were requested.
        while (it.hasNext())
            code = it.next().captured(1);
        return code;
    }

    // Returns the address the server listens on. Callers treat an empty result as a failed start.
    static QString start(QProcess &server, const QStringList &extra = {})
    {
        return lumora::test::startDemoServer(server, kDemoServerKey, extra);
    }

    static void stop(QProcess &server) { lumora::test::stopDemoServer(server); }

private slots:
    void initTestCase()
    {
        // Switches QStandardPaths to its test locations, so that nothing this process looks up
        // there touches the user's own directories.
        QStandardPaths::setTestModeEnabled(true);
        // Connected ahead of the start, so that the first lines of the log are not missed.
        connect(&m_server, &QProcess::readyReadStandardError, this,
                [this] { m_log += m_server.readAllStandardError(); });
        m_base = start(m_server);
        // When this fails Qt Test runs none of the test slots, so they need not check the address
        // again.
        QVERIFY(!m_base.isEmpty());
    }

    void cleanupTestCase() { stop(m_server); }

    // With a sessions file a sign-in outlives the process, a sign-out too,
    // and the file holds no token.
    void sessionsSurviveARestart()
    {
        // Removes itself and the sessions file when the slot ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sessions.json"));
        const QStringList extra{QStringLiteral("--sessions-file"), file};
        const QString mine = m_base; // send() talks to m_base
        QProcess first;
        m_base = start(first, extra);
        QVERIFY(!m_base.isEmpty());
        const QByteArray kept = signIn("791234567", "962", kJordanPassword);
        const QByteArray dropped = signIn("7701234567", "964", kIraqPassword);
        // Only one of the two sessions is ended, so that the restart can show both outcomes.
        QCOMPARE(send("POST", QStringLiteral("logout"), dropped).status, 200);
        // The process is stopped before the file is read, so the contents are final, and they are
        // what the second process starts from.
        stop(first);

        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(!kept.isEmpty() && !text.contains(kept));
        // Masks out the two read bits of interest and expects none of them to be set; the owner's
        // bits do not matter here.
        QCOMPARE(saved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        QProcess second;
        // Started with the same arguments and so with the same sessions file.
        m_base = start(second, extra);
        QVERIFY(!m_base.isEmpty());
        // Both statuses are fetched first and compared only after m_base is back on the shared
        // server. A failing QCOMPARE leaves the slot at once, and the slots after it would
        // otherwise talk to a stopped process.
        const int keptStatus = send("GET", QStringLiteral("panel/profile-setting"), kept).status;
        const int droppedStatus = send("GET", QStringLiteral("panel/profile-setting"), dropped).status;
        stop(second);
        m_base = mine;
        QCOMPARE(keptStatus, 200);
        QCOMPARE(droppedStatus, 401);
    }

    void apiKeyIsChecked_data()
    {
        QTest::addColumn<bool>("sendKey");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("status");
        QTest::newRow("right key") << true << kDemoServerKey << 200;
        // The server was started with another key, so this one must no longer work.
        QTest::newRow("the default key") << true << QByteArray("lumora-demo-key") << 401;
        QTest::newRow("empty key") << true << QByteArray() << 401;
        QTest::newRow("no key") << false << QByteArray() << 401;
    }

    void apiKeyIsChecked()
    {
        QFETCH(bool, sendKey);
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        // The table has no way to hold an absent value, so sendKey decides whether send() gets the
        // value or nullopt.
        const std::optional<QByteArray> key = sendKey ? std::optional<QByteArray>(value) : std::nullopt;
        for (const QString &path : {QStringLiteral("is-in-review"), QStringLiteral("courses?offset=0&limit=10"),
                                    QStringLiteral("panel/profile-setting")}) {
            const Answer answer = send("GET", path, {}, {}, key);
            // With the right key the first two paths answer 200, but panel/profile-setting still
            // lacks a token and stays at 401. With a bad key all three are 401.
            const int expected = status == 200 && path.startsWith(QLatin1String("panel/")) ? 401 : status;
            QCOMPARE(answer.status, expected);
            QVERIFY(answer.json.is_object());
            // Looks at the row's status and not at the answer's. With the right key the profile
            // path is refused as well, and there the word ruled out below is the correct message.
            if (status == 401) {
                // A key problem must not read as a lost session, or the
                // client would sign its user out.
                QVERIFY(!textAt(answer.json, {"message"}).isEmpty());
                QVERIFY(!textAt(answer.json, {"message"}).contains(QLatin1String("Unauthenticated")));
            }
        }
        const Answer review = send("GET", QStringLiteral("is-in-review"), {}, {}, key);
        if (status == 200) {
            const js::value *flag = at(review.json, {"data", "is_reviewing"});
            // The type is tested before get_bool(), which may only be called on a boolean.
            QVERIFY(flag && flag->is_bool() && !flag->get_bool());
        }
    }

    void userEndpointsNeedAToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // send() ignores the body for GET, so these rows leave it empty. The POST rows carry
        // well-formed bodies, which leaves the missing session as the reason for the refusal.
        QTest::newRow("profile") << QByteArray("GET") << QStringLiteral("panel/profile-setting") << QByteArray();
        QTest::newRow("logout") << QByteArray("POST") << QStringLiteral("logout") << QByteArray("null");
        QTest::newRow("purchases") << QByteArray("GET") << QStringLiteral("panel/webinars/purchases") << QByteArray();
        QTest::newRow("notifications") << QByteArray("GET") << QStringLiteral("panel/notifications") << QByteArray();
        QTest::newRow("seen") << QByteArray("POST") << QStringLiteral("panel/notifications/3/seen") << QByteArray("null");
        QTest::newRow("content") << QByteArray("GET") << QStringLiteral("courses/1/content") << QByteArray();
        QTest::newRow("toggle") << QByteArray("POST") << QStringLiteral("courses/1/toggle")
                                << QByteArray(R"({"item":"file_id","item_id":"1001","status":true})");
        QTest::newRow("comment") << QByteArray("POST") << QStringLiteral("panel/comments")
                                 << QByteArray(R"({"item_id":1,"item_name":"blog","comment":"x","reply_id":null})");
        QTest::newRow("report") << QByteArray("POST") << QStringLiteral("panel/comments/1/report")
                                << QByteArray(R"({"message":"x"})");
    }

    void userEndpointsNeedAToken()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // No token ("Bearer null", as the client sends it) and a token the
        // server never issued.
        for (const QByteArray &token : {QByteArray(), QByteArray("0123456789abcdef0123456789abcdef")}) {
            const Answer answer = send(method, path, token, body);
            QCOMPARE(answer.status, 401);
            // Compares the whole serialised object, so an extra key or a different wording fails
            // as well.
            QCOMPARE(QString::fromStdString(js::serialize(answer.json)),
                     QStringLiteral(R"({"message":"Unauthenticated."})"));
        }
    }

    // API answers carry an ETag; asked again with it, an unchanged answer is
    // 304 without a body, a changed one 200 with a new tag. The tag differs
    // between accounts.
    void validators()
    {
        const QByteArray token = signIn("791234567", "962", kJordanPassword);
        QVERIFY(!token.isEmpty());
        const QString path = QStringLiteral("panel/notifications");
        const Answer first = send("GET", path, token);
        QCOMPARE(first.status, 200);
        // The opening quote rules out a weak tag, which would start with W/. The size includes
        // both quotes, so at least seven characters must lie between them.
        QVERIFY(first.etag.startsWith('"') && first.etag.endsWith('"') && first.etag.size() > 8);
        // The body and key are spelled out with their default values only to reach the last
        // parameter.
        const Answer same = send("GET", path, token, "null", kDemoServerKey, first.etag);
        QCOMPARE(same.status, 304);
        QVERIFY(same.body.isEmpty());
        // A 304 has to repeat the tag, so that the client can go on using it.
        QCOMPARE(same.etag, first.etag);
        const Answer otherTag = send("GET", path, token, "null", kDemoServerKey, "\"stale\"");
        QCOMPARE(otherTag.status, 200);

        // Takes the first unread notification. Ids are not 0, so 0 stands for none found and is
        // refused below.
        qint64 id = 0;
        for (const js::value &n : at(first.json, {"data", "notifications"})->as_array())
            if (!id && n.at("status") == "unread")
                id = n.at("id").as_int64();
        QVERIFY(id);
        // Changes the state behind the answer. The mark stays on the shared server, so
        // signedInFlow() needs at least one further unread notification.
        QCOMPARE(send("POST", QStringLiteral("panel/notifications/%1/seen").arg(id), token).status, 200);
        // Sends the old tag again. A 304 here would leave the client showing the notification as
        // unread.
        const Answer changed = send("GET", path, token, "null", kDemoServerKey, first.etag);
        QCOMPARE(changed.status, 200);
        QVERIFY(changed.etag != first.etag);

        const QByteArray other = signIn("7701234567", "964", kIraqPassword);
        const Answer theirs = send("GET", QStringLiteral("panel/profile-setting"), other);
        const Answer mine = send("GET", QStringLiteral("panel/profile-setting"), token);
        QVERIFY(theirs.etag != mine.etag);
        // Asks for one account's profile with the tag of the other. Were this answered with 304, a
        // client that switched accounts could go on showing the previous user's data.
        QCOMPARE(send("GET", QStringLiteral("panel/profile-setting"), other, "null", kDemoServerKey, mine.etag).status, 200);
    }

    // Follows one session from a refused sign-in to the sign-out. It signs in for itself and ends
    // only its own token, so later slots are not affected.
    void signedInFlow()
    {
        // Wrong password: the client maps exactly this message to its own text.
        const Answer refused = send("POST", QStringLiteral("login"), {},
                                    R"({"username":"791234567","password":"wrong-password","country_code":"962"})");
        QCOMPARE(refused.status, 401);
        QCOMPARE(textAt(refused.json, {"message"}), QStringLiteral("auth.unauthorized"));
        // A refused sign-in must not carry a token, not even an empty one.
        QVERIFY(!at(refused.json, {"data", "token"}));
        // The right password with a different dial code is another person.
        QVERIFY(signIn("791234567", "964", kJordanPassword).isEmpty());

        // A leading zero, as people type local numbers, is fine.
        const QByteArray token = signIn("0791234567", "962", kJordanPassword);
        QVERIFY(!token.isEmpty());
        const Answer profile = send("GET", QStringLiteral("panel/profile-setting"), token);
        QCOMPARE(profile.status, 200);
        QCOMPARE(at(profile.json, {"data", "user", "id"})->as_int64(), 1);
        QCOMPARE(textAt(profile.json, {"data", "user", "full_name"}), QStringLiteral("ليان الخطيب"));

        const Answer purchases = send("GET", QStringLiteral("panel/webinars/purchases"), token);
        QCOMPARE(purchases.status, 200);
        // Refers into purchases, which therefore has to stay in scope for the loop.
        const js::array &list = at(purchases.json, {"data", "purchases"})->as_array();
        QVERIFY(list.size() >= 4 && list.size() <= 6);
        for (const js::value &p : list) {
            QVERIFY(!textAt(p, {"webinar", "title"}).isEmpty());
            QVERIFY(at(p, {"webinar", "duration"})->as_int64() > 0);
            // The slash matters: without it an address on port 80801 would also match a base
            // ending in 8080.
            QVERIFY(textAt(p, {"webinar", "image"}).startsWith(m_base + QLatin1Char('/')));
        }

        // Returns a copy of the list, because the answer it comes from is gone when the lambda
        // returns. Anything but a list becomes an empty array, which the size checks then catch.
        const auto notifications = [&] {
            const Answer answer = send("GET", QStringLiteral("panel/notifications"), token);
            const js::value *list = at(answer.json, {"data", "notifications"});
            return list && list->is_array() ? list->get_array() : js::array();
        };
        const js::array before = notifications();
        QVERIFY(before.size() >= 8);
        qint64 unreadId = 0;
        int read = 0;
        for (const js::value &n : before) {
            const QString status = textAt(n, {"status"});
            QVERIFY(status == QLatin1String("read") || status == QLatin1String("unread"));
            // Adds 1 for each notification that is read and 0 otherwise.
            read += status == QLatin1String("read");
            if (status == QLatin1String("unread") && !unreadId)
                unreadId = at(n, {"id"})->as_int64();
            QVERIFY(textAt(n, {"message"}).contains(QLatin1String("<p>")));
        }
        // Both states must occur in the sample data; without an unread entry the next step would
        // have nothing to mark.
        QVERIFY(read > 0 && unreadId > 0);

        const Answer seen = send("POST", QStringLiteral("panel/notifications/%1/seen").arg(unreadId), token);
        QCOMPARE(seen.status, 200);
        QVERIFY(at(seen.json, {"success"})->as_bool());
        const js::array after = notifications();
        // Marking as read changes an entry and must not remove it from the list.
        QCOMPARE(after.size(), before.size());
        for (const js::value &n : after)
            if (at(n, {"id"})->as_int64() == unreadId)
                QCOMPARE(textAt(n, {"status"}), QStringLiteral("read"));
        // Someone else's notification, and one that does not exist.
        for (const char *id : {"11", "999"}) {
            const Answer other = send("POST", QStringLiteral("panel/notifications/%1/seen").arg(id), token);
            // Both cases get the same answer, so it does not tell whether the id exists for
            // another user.
            QCOMPARE(other.status, 404);
            QCOMPARE(at(other.json, {"success"})->as_bool(), false);
        }

        QCOMPARE(send("POST", QStringLiteral("logout"), token).status, 200);
        // The token that worked at the start of this slot must be refused once it is signed out.
        QCOMPARE(send("GET", QStringLiteral("panel/profile-setting"), token).status, 401);
    }

    void oneTimeCodeFlow()
    {
        // The form the server logs. The request below sends " 07701234567 " with dial code 964:
        // the spaces go, the leading zero goes, and +964 is put in front, which gives this number.
        const QString phone = QStringLiteral("+9647701234567");
        const Answer sent = send("POST", QStringLiteral("send-otp"), {},
                                 R"({"mobile":" 07701234567 ","country_code":"964"})");
        QCOMPARE(sent.status, 200);
        // The log comes through a separate pipe and may arrive after the HTTP answer, so the code
        // is polled for and not read at once.
        QTRY_VERIFY_WITH_TIMEOUT(!loggedCode(phone).isEmpty(), 5000);
        const QString code = loggedCode(phone);

        // A number without an account gets the same answer and no code.
        const Answer unknown = send("POST", QStringLiteral("send-otp"), {},
                                    R"({"mobile":"7709999999","country_code":"964"})");
        QCOMPARE(unknown.status, 200);
        // Equal messages keep the answer from telling whether a number has an account.
        QCOMPARE(textAt(unknown.json, {"message"}), textAt(sent.json, {"message"}));

        // Tries one reset and returns the answer. The three texts are filled in by a single arg()
        // call, so a percent sign in one of them is not taken for another placeholder.
        const auto reset = [&](const QString &withCode, const QString &password, const QString &confirmation) {
            const QByteArray body = QStringLiteral(R"({"mobile":"7701234567","country_code":"964","password":"%1",)"
                                                   R"("password_confirmation":"%2","code":"%3"})")
                                        .arg(password, confirmation, withCode)
                                        .toUtf8();
            return send("POST", QStringLiteral("reset-password-mobile"), {}, body);
        };
        // The code is not known beforehand and might itself be 00000, in which case 11111 is the
        // wrong one.
        const QString wrong = code == QLatin1String("00000") ? QStringLiteral("11111") : QStringLiteral("00000");
        // One refusal each for a wrong code, a password that is too short and a confirmation that
        // differs in its last character.
        for (const auto &[c, p, confirm] :
             {std::tuple{wrong, QStringLiteral("Basra#2025x"), QStringLiteral("Basra#2025x")},
              std::tuple{code, QStringLiteral("short"), QStringLiteral("short")},
              std::tuple{code, QStringLiteral("Basra#2025x"), QStringLiteral("Basra#2025y")}}) {
            const Answer refused = reset(c, p, confirm);
            QCOMPARE(refused.status, 422);
            QVERIFY(!textAt(refused.json, {"message"}).isEmpty());
        }
        // Refusals for the password itself do not use the code up.
        QCOMPARE(reset(code, QStringLiteral("Basra#2025x"), QStringLiteral("Basra#2025x")).status, 200);
        // The same code with another valid password: the reset that succeeded has used it up.
        QCOMPARE(reset(code, QStringLiteral("Other#2025x"), QStringLiteral("Other#2025x")).status, 422);

        // Checks both sides of the change. The new password stays in force on the shared server,
        // which is why courseContentForTheScreen() tries both.
        QVERIFY(signIn("7701234567", "964", kIraqPassword).isEmpty());
        QVERIFY(!signIn("7701234567", "964", "Basra#2025x").isEmpty());

        // A code that is asked for again replaces the first one.
        send("POST", QStringLiteral("send-otp"), {}, R"({"mobile":"7701234567","country_code":"964"})");
        // Counts log lines over the whole run. It comes to 2 only because no other slot requests a
        // code for this number; a request added to an earlier slot would break the count.
        QTRY_VERIFY_WITH_TIMEOUT(m_log.count("one-time code for +9647701234567") == 2, 5000);
    }

    void catalogueQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("maxCount");
        // Holds a Rule as an int, which catalogueQueries() casts back.
        QTest::addColumn<int>("rule");
        QTest::newRow("free") << QStringLiteral("offset=0&limit=10&free=1") << 10 << int(Free);
        QTest::newRow("best sellers") << QStringLiteral("offset=0&limit=10&sort=bestsellers") << 10 << int(BestSellers);
        QTest::newRow("best rated") << QStringLiteral("offset=0&limit=10&sort=best_rates") << 10 << int(BestRated);
        QTest::newRow("newest") << QStringLiteral("offset=0&limit=10&sort=newest") << 10 << int(Newest);
        QTest::newRow("discounted") << QStringLiteral("offset=0&limit=10&discount=1") << 10 << int(Discounted);
        QTest::newRow("upcoming") << QStringLiteral("offset=0&limit=10&upcoming=1") << 10 << int(Upcoming);
        // %5B and %5D are the encoded square brackets, so the server sees
        // filter_option[0]=physics. The answer is checked by the Arabic category title, not by
        // this key.
        QTest::newRow("category filter") << QStringLiteral("offset=0&limit=10&filter_option%5B0%5D=physics") << 10
                                         << int(Physics);
        QTest::newRow("small page") << QStringLiteral("offset=0&limit=3") << 3 << int(AnyCourse);
    }

    void catalogueQueries()
    {
        QFETCH(QString, query);
        QFETCH(int, maxCount);
        QFETCH(int, rule);
        // Sent without a token, as the catalogue is open to signed-out users.
        const Answer answer = send("GET", QStringLiteral("courses?") + query);
        QCOMPARE(answer.status, 200);
        const js::array &list = at(answer.json, {"data"})->as_array();
        // Without this an empty answer would pass every rule, since the loop would not run.
        QVERIFY(!list.empty());
        QVERIFY(int(list.size()) <= maxCount);
        // Converts integers and doubles alike, as a price may be sent as either.
        const auto number = [](const js::value &c, const char *key) { return at(c, {key})->to_number<double>(); };
        // The course before the current one. It is null for the first, for which every ordering
        // rule holds.
        const js::value *previous = nullptr;
        for (const js::value &c : list) {
            bool holds = true;
            switch (Rule(rule)) {
            case Free: holds = number(c, "price") == 0; break;
            case BestSellers:
                // Ties are allowed: sales of 120, 120, 85 pass, while 85 followed by 120 fails.
                holds = !previous || number(*previous, "sales_count_number") >= number(c, "sales_count_number");
                break;
            case BestRated: holds = !previous || number(*previous, "rate") >= number(c, "rate"); break;
            case Newest: holds = !previous || number(*previous, "created_at") >= number(c, "created_at"); break;
            case Discounted:
                // Needs both: a percentage above zero and a reduced price that is really below the
                // full one.
                holds = number(c, "discount_percent") > 0 && number(c, "price_with_discount") < number(c, "price");
                break;
            // Course dates are seconds since the epoch, hence the comparison with seconds and not
            // milliseconds.
            case Upcoming: holds = number(c, "start_date") > QDateTime::currentSecsSinceEpoch(); break;
            case Physics: holds = textAt(c, {"category"}) == QStringLiteral("الفيزياء"); break;
            case AnyCourse: break;
            }
            // Names the course that broke the rule, as the row only names the query.
            QVERIFY2(holds, qPrintable(textAt(c, {"title"})));
            previous = &c;
        }
    }

    void cataloguePagesAndErrors()
    {
        // Holds the distinct ids while total counts every entry. If the two differ at the end,
        // some course was listed on more than one page.
        QSet<qint64> seen;
        qint64 total = 0;
        // Reads the offsets 0, 10, 20 and 30. With 12 courses the pages hold 10, 2, 0 and 0
        // entries, so pages past the end must still be lists.
        for (int offset = 0; offset < 40; offset += 10) {
            const Answer page = send("GET", QStringLiteral("courses?offset=%1&limit=10").arg(offset));
            const js::array &list = at(page.json, {"data"})->as_array();
            for (const js::value &c : list)
                seen.insert(at(c, {"id"})->as_int64());
            total += qint64(list.size());
        }
        QVERIFY(total >= 10 && total <= 14);
        QCOMPARE(qint64(seen.size()), total);

        const Answer bundles = send("GET", QStringLiteral("bundles?offset=0&limit=10"));
        QCOMPARE(bundles.status, 200);
        QVERIFY(!at(bundles.json, {"data", "bundles"})->as_array().empty());

        // A negative or non-numeric value and a limit of zero are refused, not silently replaced
        // by a default.
        for (const char *bad : {"offset=-1", "offset=x", "limit=0", "limit=ten"}) {
            const Answer refused = send("GET", QStringLiteral("courses?") + QLatin1String(bad));
            QCOMPARE(refused.status, 422);
            QVERIFY(!textAt(refused.json, {"message"}).isEmpty());
        }
    }

    void courseContentAndReadMarks()
    {
        const QByteArray token = signIn("791234567", "962", kJordanPassword);
        QVERIFY(!token.isEmpty());
        // Asks for a course's content as the signed-in student; the status depends on what this
        // account has bought.
        const auto content = [&](int course) { return send("GET", QStringLiteral("courses/%1/content").arg(course), token); };

        QCOMPARE(content(2).status, 200);   // free
        QCOMPARE(content(4).status, 403);   // not bought
        QCOMPARE(content(999).status, 404); // no such course
        // Kept for the rest of the slot, because the video pointer found below points into it.
        const Answer bought = content(5);
        QCOMPARE(bought.status, 200);

        // The first video anywhere in the tree, as the client picks it.
        std::function<const js::value *(const js::array &)> firstVideo = [&](const js::array &items) -> const js::value * {
            // Goes depth first and looks at an item before its sub-items, so the result is the
            // first video in reading order.
            for (const js::value &item : items) {
                if (textAt(item, {"file_type"}) == QLatin1String("video") && !textAt(item, {"video_link"}).isEmpty())
                    return &item;
                // Relies on every item having a sub_items list, even if it is empty.
                if (const js::value *found = firstVideo(at(item, {"sub_items"})->as_array()))
                    return found;
            }
            return nullptr;
        };
        const js::value *video = nullptr;
        for (const js::value &chapter : at(bought.json, {"data"})->as_array())
            if (!video)
                video = firstVideo(at(chapter, {"items"})->as_array());
        QVERIFY(video);
        const qint64 itemId = at(*video, {"id"})->as_int64();
        // The item has to start out unread, or the rise in progress below could not be seen. Slots
        // that run earlier must not mark it.
        QCOMPARE(at(*video, {"auth_has_read"})->as_bool(), false);

        // Reads the progress of course 5 from the purchases list, or -1 if the course is not in
        // it.
        const auto progress = [&]() -> qint64 {
            const Answer purchases = send("GET", QStringLiteral("panel/webinars/purchases"), token);
            for (const js::value &p : at(purchases.json, {"data", "purchases"})->as_array())
                if (at(p, {"webinar_id"})->as_int64() == 5)
                    return at(p, {"webinar", "progress_percent"})->as_int64();
            return -1;
        };
        const qint64 progressBefore = progress();
        // The id is sent as a text and the status as a bare JSON boolean. Only the HTTP status is
        // returned.
        const auto toggle = [&](const char *kind, qint64 id, bool status) {
            const QByteArray body = QStringLiteral(R"({"item":"%1","item_id":"%2","status":%3})")
                                        .arg(QLatin1String(kind)).arg(id).arg(status ? "true" : "false")
                                        .toUtf8();
            return send("POST", QStringLiteral("courses/5/toggle"), token, body).status;
        };
        QCOMPARE(toggle("file_id", itemId, true), 200);
        QVERIFY(progress() > progressBefore);
        // True if the item chosen above is marked as read anywhere below the given list. A
        // std::function is used because the lambda has to call itself.
        std::function<bool(const js::array &)> isRead = [&](const js::array &items) {
            for (const js::value &item : items)
                if ((at(item, {"id"})->as_int64() == itemId && at(item, {"auth_has_read"})->as_bool())
                    || isRead(at(item, {"sub_items"})->as_array()))
                    return true;
            return false;
        };
        bool found = false;
        const Answer after = content(5);
        for (const js::value &chapter : at(after.json, {"data"})->as_array())
            found = found || isRead(at(chapter, {"items"})->as_array());
        QVERIFY(found);
        // Takes the mark back, which leaves the shared server as it was and shows that the
        // progress returns to exactly the earlier value.
        QCOMPARE(toggle("file_id", itemId, false), 200);
        QCOMPARE(progress(), progressBefore);
        // The id exists, but as a file. The kind and the id have to match together.
        QCOMPARE(toggle("session_id", itemId, true), 404); // wrong kind for this item
        QCOMPARE(toggle("file_id", 424242, true), 404);
    }

    // What the course screen is shown with: three levels of text lessons,
    // a lesson without the read mark, a video without a link; and read
    // marks that belong to the student who set them.
    void courseContentForTheScreen()
    {
        const QByteArray jordan = signIn("791234567", "962", kJordanPassword);
        // The recovery test above has changed this account's password.
        QByteArray iraq = signIn("7701234567", "964", kIraqPassword);
        // Works in a full run, where the password has been changed, and also when this slot is run
        // by itself on a fresh server.
        if (iraq.isEmpty())
            iraq = signIn("7701234567", "964", "Basra#2025x");
        QVERIFY(!jordan.isEmpty() && !iraq.isEmpty());
        const Answer content = send("GET", QStringLiteral("courses/1/content"), jordan);
        QCOMPARE(content.status, 200);
        int deepest = 0;
        bool locked = false, noLink = false;
        std::function<void(const js::array &, int)> walk = [&](const js::array &items, int depth) {
            for (const js::value &item : items) {
                // Text lessons do not count towards the depth. Items directly in a chapter are at
                // depth 0, so the 3 expected below means that some other kind of item lies under
                // three parents.
                if (textAt(item, {"type"}) != QLatin1String("text_lesson"))
                    deepest = std::max(deepest, depth);
                // The flags are only ever switched on, so one matching item anywhere in the tree
                // is enough.
                locked = locked || !at(item, {"can", "view"})->as_bool();
                noLink = noLink
                    || (textAt(item, {"file_type"}) == QLatin1String("video") && textAt(item, {"video_link"}).isEmpty());
                walk(at(item, {"sub_items"})->as_array(), depth + 1);
            }
        };
        const js::array &chapters = at(content.json, {"data"})->as_array();
        QVERIFY(chapters.size() >= 2);
        for (const js::value &chapter : chapters)
            walk(at(chapter, {"items"})->as_array(), 0);
        QCOMPARE(deepest, 3);
        QVERIFY(locked);
        QVERIFY(noLink);

        // Course 2 is free: both may read it; a mark set by one is not the
        // other's.
        const auto firstItem = [&](const QByteArray &token) {
            const Answer a = send("GET", QStringLiteral("courses/2/content"), token);
            // Returned by value: the answer that holds the item is destroyed when the lambda
            // returns.
            return *at(at(a.json, {"data"})->as_array().at(0), {"items"})->as_array().begin();
        };
        const qint64 id = at(firstItem(jordan), {"id"})->as_int64();
        const QByteArray body = QStringLiteral(R"({"item":"file_id","item_id":"%1","status":true})").arg(id).toUtf8();
        QCOMPARE(send("POST", QStringLiteral("courses/2/toggle"), jordan, body).status, 200);
        QVERIFY(at(firstItem(jordan), {"auth_has_read"})->as_bool());
        // Same item, other account: the mark must not show here.
        QVERIFY(!at(firstItem(iraq), {"auth_has_read"})->as_bool());
        // Clears the mark again, so that the shared server keeps no trace of this slot.
        const QByteArray undo = QStringLiteral(R"({"item":"file_id","item_id":"%1","status":false})").arg(id).toUtf8();
        QCOMPARE(send("POST", QStringLiteral("courses/2/toggle"), jordan, undo).status, 200);
    }

    void blogAndComments()
    {
        const Answer first = send("GET", QStringLiteral("blogs?offset=0&limit=10"));
        QCOMPARE(first.status, 200);
        QVERIFY(at(first.json, {"success"})->as_bool());
        const js::array &page = at(first.json, {"data"})->as_array();
        QCOMPARE(page.size(), std::size_t(10));
        const Answer second = send("GET", QStringLiteral("blogs?offset=10&limit=10"));
        QVERIFY(!at(second.json, {"data"})->as_array().empty());
        // More than 25 articles, so the client pages at least three times.
        QCOMPARE(at(send("GET", QStringLiteral("blogs?offset=20&limit=10")).json, {"data"})->as_array().size(),
                 std::size_t(10));
        const Answer categories = send("GET", QStringLiteral("blogs/categories"));
        QVERIFY(at(categories.json, {"success"})->as_bool());

        // Find an article whose comment has a reply: the reply is also
        // listed as a comment of its own, as the platform does.
        qint64 articleId = 0, commentId = 0;
        for (const js::value &article : page) {
            // All comment ids of the article are gathered first, because a reply's own entry may
            // stand after the comment it answers.
            QSet<qint64> commentIds;
            for (const js::value &c : at(article, {"comments"})->as_array())
                commentIds.insert(at(c, {"id"})->as_int64());
            for (const js::value &c : at(article, {"comments"})->as_array())
                for (const js::value &r : at(c, {"replies"})->as_array())
                    if (commentIds.contains(at(r, {"id"})->as_int64()) && !articleId) {
                        // Only the first match is kept, so both ids belong to the same article.
                        articleId = at(article, {"id"})->as_int64();
                        commentId = at(c, {"id"})->as_int64();
                    }
        }
        QVERIFY(articleId && commentId);

        const QByteArray token = signIn("791234567", "962", kJordanPassword);
        // The text goes into the JSON unescaped. replyTo is raw JSON, either the word null or a
        // number, which is why callers pass it as bytes.
        const auto comment = [&](qint64 item, const QByteArray &text, const QByteArray &replyTo,
                                 const QByteArray &itemName = "blog") {
            return send("POST", QStringLiteral("panel/comments"), token,
                        "{\"item_id\":" + QByteArray::number(item) + ",\"item_name\":\"" + itemName
                            + "\",\"comment\":\"" + text + "\",\"reply_id\":" + replyTo + "}");
        };
        const Answer added = comment(articleId, "  شكراً على المقال  ", "null");
        QCOMPARE(added.status, 200);
        QVERIFY(at(added.json, {"success"})->as_bool());
        QVERIFY(!textAt(added.json, {"message"}).isEmpty());
        // Answers the comment found above, so the new reply has to turn up in that comment's
        // replies.
        const Answer reply = comment(articleId, "رد تجريبي", QByteArray::number(commentId));
        QCOMPARE(reply.status, 200);
        const qint64 replyId = at(reply.json, {"data", "id"})->as_int64();

        bool replyShown = false;
        // Fetched without a token: the reply must be visible to everyone at once.
        const Answer again = send("GET", QStringLiteral("blogs?offset=0&limit=10"));
        for (const js::value &article : at(again.json, {"data"})->as_array())
            for (const js::value &c : at(article, {"comments"})->as_array())
                for (const js::value &r : at(c, {"replies"})->as_array())
                    replyShown = replyShown
                        || (at(c, {"id"})->as_int64() == commentId && at(r, {"id"})->as_int64() == replyId
                            && textAt(r, {"comment"}) == QStringLiteral("رد تجريبي"));
        QVERIFY(replyShown);

        // Spaces around a text are accepted above, but a text of nothing else is refused as empty.
        QCOMPARE(comment(articleId, "   ", "null").status, 422);
        // Articles are the only kind accepted here, while an unknown article id on the next line
        // gives 404 and not 422.
        QCOMPARE(comment(articleId, "x", "null", "webinar").status, 422);
        QCOMPARE(comment(999, "x", "null").status, 404);

        const Answer report = send("POST", QStringLiteral("panel/comments/%1/report").arg(commentId), token,
                                   R"({"message":"محتوى غير لائق"})");
        QCOMPARE(report.status, 200);
        QVERIFY(at(report.json, {"success"})->as_bool());
        const Answer missing = send("POST", QStringLiteral("panel/comments/999999/report"), token, R"({"message":"x"})");
        QCOMPARE(missing.status, 404);
        QCOMPARE(at(missing.json, {"success"})->as_bool(), false);
    }

    void recordsHaveTheClientsTypes()
    {
        const QByteArray token = signIn("791234567", "962", kJordanPassword);
        // Collects the problems of every list and checks them once at the end, so a single run
        // shows all mismatches.
        QStringList problems;
        // Returns the JSON by value. In the calls below this temporary lives until the end of the
        // statement, which is long enough for the pointer that at() takes into it.
        const auto get = [&](const QString &path) { return send("GET", path, token).json; };

        checkRecord(*at(get(QStringLiteral("panel/profile-setting")), {"data", "user"}), kUser, "profile", problems);
        // Two pages cover the catalogue, which cataloguePagesAndErrors() limits to 14 courses.
        for (int offset : {0, 10})
            checkList(at(get(QStringLiteral("courses?offset=%1&limit=10").arg(offset)), {"data"}), kCourse,
                      QStringLiteral("courses@%1").arg(offset), problems);
        checkList(at(get(QStringLiteral("bundles?offset=0&limit=10&bundle=1")), {"data", "bundles"}), kCourse,
                  "bundles", problems);
        checkList(at(get(QStringLiteral("featured-courses")), {"data"}), kCourse, "featured", problems);
        checkList(at(get(QStringLiteral("pakages")), {"data"}), kPackage, "packages", problems);
        checkList(at(get(QStringLiteral("instructors")), {"data", "users"}), kUser, "instructors", problems);
        // Kept in a variable because the ids of the bought courses are read from it again below.
        const js::value purchases = get(QStringLiteral("panel/webinars/purchases"));
        checkList(at(purchases, {"data", "purchases"}), kPurchase, "purchases", problems);
        checkList(at(get(QStringLiteral("panel/notifications")), {"data", "notifications"}), kNotification,
                  "notifications", problems);
        // Starts with fixed ids and adds the bought courses. A course that appears twice is only
        // checked twice. Each must be open to this account, as a refusal has no list and is
        // reported as a problem.
        QList<qint64> courses{2, 6, 8, 10, 12};
        for (const js::value &p : at(purchases, {"data", "purchases"})->as_array())
            courses << at(p, {"webinar_id"})->as_int64();
        for (qint64 course : courses)
            checkList(at(get(QStringLiteral("courses/%1/content").arg(course)), {"data"}), kChapter,
                      QStringLiteral("content/%1").arg(course), problems);
        for (int offset : {0, 10, 20})
            checkList(at(get(QStringLiteral("blogs?offset=%1&limit=10").arg(offset)), {"data"}), kArticle,
                      QStringLiteral("blogs@%1").arg(offset), problems);
        checkList(at(get(QStringLiteral("blogs/categories")), {"data"}), kCategory, "categories", problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // --large: the long lists, every record still of the client's types,
    // the generated courses open with their lessons, the other account as
    // it was.
    void largeDataSet()
    {
        // A process of its own, since the data set is chosen at the start. Its accounts are fresh,
        // so the original passwords work here.
        QProcess large;
        const QString base = start(large, {QStringLiteral("--large")});
        QVERIFY(!base.isEmpty());
        // Points send() at the new server and keeps the old address in one step. The start was
        // checked before this, so a failed one leaves m_base untouched.
        const QString sampleBase = std::exchange(m_base, base);
        // Runs on every way out, including a failed check, so later slots find the shared server
        // again. It is declared after the process and therefore destroyed first, while the process
        // can still be stopped.
        const auto restore = qScopeGuard([&] {
            m_base = sampleBase;
            stop(large);
        });
        const QByteArray token = signIn("791234567", "962", kJordanPassword);
        QVERIFY(!token.isEmpty());
        const auto get = [&](const QString &path) { return send("GET", path, token).json; };
        QStringList problems;

        const js::value purchases = get(QStringLiteral("panel/webinars/purchases"));
        // Refers into purchases, as the lists below refer into their own answers; those variables
        // have to outlive them.
        const js::array &bought = at(purchases, {"data", "purchases"})->as_array();
        QCOMPARE(bought.size(), 200u);
        checkList(at(purchases, {"data", "purchases"}), kPurchase, "purchases", problems);
        QSet<qint64> courses;
        for (const js::value &p : bought)
            courses.insert(at(p, {"webinar_id"})->as_int64());
        // As many different courses as purchases, so no course was bought twice.
        QCOMPARE(courses.size(), qsizetype(200));
        // Newest first, the sample purchases ahead of the generated ones.
        for (std::size_t i = 1; i < bought.size(); ++i)
            QVERIFY(at(bought[i - 1], {"created_at"})->as_int64() >= at(bought[i], {"created_at"})->as_int64());

        const js::value notices = get(QStringLiteral("panel/notifications"));
        const js::array &list = at(notices, {"data", "notifications"})->as_array();
        QCOMPARE(list.size(), 1000u);
        checkList(at(notices, {"data", "notifications"}), kNotification, "notifications", problems);
        qint64 unread = 0;
        QSet<qint64> ids;
        for (const js::value &n : list) {
            // Counted from the entries themselves, to be compared with the number the server
            // reports.
            unread += textAt(n, {"status"}) == QLatin1String("unread");
            ids.insert(at(n, {"id"})->as_int64());
        }
        QCOMPARE(ids.size(), qsizetype(1000));
        // A wide band, so the exact mix of read and unread may change without breaking the test.
        QVERIFY(unread > 100 && unread < 900);
        QCOMPARE(at(notices, {"data", "unread_count"})->to_number<qint64>(), unread);

        const js::value teachers = get(QStringLiteral("instructors"));
        QCOMPARE(at(teachers, {"data", "users"})->as_array().size(), 100u);
        checkList(at(teachers, {"data", "users"}), kUser, "instructors", problems);

        // No limit is given, and the whole list of 200 has to come back in one answer.
        const js::value free = get(QStringLiteral("courses?offset=0&free=1"));
        QCOMPARE(at(free, {"data"})->as_array().size(), 200u);
        checkList(at(free, {"data"}), kCourse, "free", problems);
        // The catalogue's first page is still the sample one.
        const js::value first = get(QStringLiteral("courses?offset=0&limit=10"));
        for (const js::value &c : at(first, {"data"})->as_array())
            QVERIFY(at(c, {"id"})->as_int64() < 1000);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

        // A generated course opens with its lessons.
        const qint64 generated = at(bought.back(), {"webinar_id"})->as_int64();
        const Answer content = send("GET", QStringLiteral("courses/%1/content").arg(generated), token);
        QCOMPARE(content.status, 200);
        QVERIFY(!at(content.json, {"data"})->as_array().empty());

        // The size option must leave this account with its two purchases.
        const QByteArray iraq = signIn("7701234567", "964", kIraqPassword);
        QCOMPARE(at(send("GET", QStringLiteral("panel/webinars/purchases"), iraq).json, {"data", "purchases"})
                     ->as_array().size(),
                 2u);
    }

    void picturesAndDocuments()
    {
        const QByteArray token = signIn("791234567", "962", kJordanPassword);
        const js::value courses = send("GET", QStringLiteral("courses?offset=0&limit=10")).json;
        const js::value &course = at(courses, {"data"})->as_array().at(0);
        const js::value blogs = send("GET", QStringLiteral("blogs?offset=0&limit=10")).json;
        QString badgeIcon;
        // Any badge will do; the last one found is used.
        for (const js::value &article : at(blogs, {"data"})->as_array())
            for (const js::value &badge : at(article, {"badges"})->as_array())
                badgeIcon = textAt(badge, {"badge", "icon"});
        QVERIFY(!badgeIcon.isEmpty());
        // The first four are complete addresses as sent by the server. The badge icon is only a
        // file name and is put after the badges folder here.
        const QStringList pictures = {
            textAt(course, {"image"}),
            textAt(course, {"teacher", "avatar"}),
            textAt(at(blogs, {"data"})->as_array().at(0), {"image"}),
            textAt(at(send("GET", QStringLiteral("pakages")).json, {"data"})->as_array().at(0), {"image"}),
            m_base + QStringLiteral("/store/badges/") + badgeIcon,
        };
        for (const QString &address : pictures) {
            // Absolute addresses on this server.
            QVERIFY2(address.startsWith(m_base + QStringLiteral("/store/")), qPrintable(address));
            const Answer picture = fetch(QUrl(address));
            QCOMPARE(picture.status, 200);
            QCOMPARE(picture.contentType, QByteArray("image/svg+xml"));
            // Reads each picture to its end to see that the markup is well formed; what it draws
            // is not checked.
            QXmlStreamReader xml(picture.body);
            // atEnd() also becomes true on an error, so a broken file ends the loop and is
            // reported below.
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(address + QLatin1Char(' ') + xml.errorString()));
        }
        QCOMPARE(fetch(QUrl(m_base + QStringLiteral("/store/covers/424242.svg"))).status, 404);

        // Lesson documents and streams, addressed as the client forms them:
        // the site address followed by the item's link.
        QString pdf, stream;
        // Keeps the first PDF and the first video that have a link. Entries without one leave the
        // variable empty, and the search goes on.
        std::function<void(const js::array &)> walk = [&](const js::array &items) {
            for (const js::value &item : items) {
                const QString type = textAt(item, {"file_type"});
                if (type == QLatin1String("pdf") && pdf.isEmpty())
                    pdf = textAt(item, {"video_link"});
                if (type == QLatin1String("video") && stream.isEmpty())
                    stream = textAt(item, {"video_link"});
                walk(at(item, {"sub_items"})->as_array());
            }
        };
        const Answer content = send("GET", QStringLiteral("courses/1/content"), token);
        for (const js::value &chapter : at(content.json, {"data"})->as_array())
            walk(at(chapter, {"items"})->as_array());
        QVERIFY(pdf.startsWith(QLatin1Char('/')) && stream.startsWith(QLatin1Char('/')));
        // The second form puts two slashes in a row between address and link, and the server has
        // to accept both.
        for (const QString &site : {m_base, m_base + QLatin1Char('/')}) {
            const Answer document = fetch(QUrl(site + pdf));
            QCOMPARE(document.status, 200);
            QCOMPARE(document.contentType, QByteArray("application/pdf"));
            // Trimmed because a line break may follow the closing marker.
            QVERIFY(document.body.startsWith("%PDF-") && document.body.trimmed().endsWith("%%EOF"));
        }
        // Streams only for the site's own pages: the Referer must be the
        // address this server was reached at.
        const QByteArray site = m_base.toUtf8();
        const Answer playlist = fetch(QUrl(m_base + stream), site);
        // Ends the slot here when no clips exist, so the Referer checks below are then not run
        // either.
        if (playlist.status == 404)
            QSKIP("no lesson clips were made (ffmpeg missing at build time)");
        QCOMPARE(playlist.status, 200);
        QCOMPARE(playlist.contentType, QByteArray("application/vnd.apple.mpegurl"));
        QVERIFY(playlist.body.startsWith("#EXTM3U"));
        // The first lesson offers two qualities and two subtitle tracks; the
        // segments are in its first quality's playlist.
        QVERIFY(stream.endsWith(QLatin1String("/master.m3u8")));
        QCOMPARE(playlist.body.count("#EXT-X-STREAM-INF"), 2);
        QCOMPARE(playlist.body.count("TYPE=SUBTITLES"), 2);
        // resolved() replaces the last part of the address, so index.m3u8 is looked up in the
        // folder of master.m3u8.
        const QUrl variantUrl = QUrl(m_base + stream).resolved(QUrl(QStringLiteral("index.m3u8")));
        const Answer variant = fetch(variantUrl, site);
        QCOMPARE(variant.status, 200);
        const Answer subtitles = fetch(QUrl(m_base + stream).resolved(QUrl(QStringLiteral("subs_ar.vtt"))), site);
        QCOMPARE(subtitles.status, 200);
        QVERIFY(subtitles.body.startsWith("WEBVTT"));
        // Takes the first line of the playlist that names a .ts file.
        const QString segment = QString::fromLatin1(variant.body).split(QLatin1Char('\n')).filter(QStringLiteral(".ts")).value(0);
        const QUrl segmentUrl = variantUrl.resolved(QUrl(segment));
        // A Referer with a path after the site address is accepted too, as the page showing the
        // player has one.
        const Answer media = fetch(segmentUrl, site + "/course/1");
        QCOMPARE(media.status, 200);
        QCOMPARE(media.contentType, QByteArray("video/mp2t"));
        QVERIFY(media.body.size() > 1000);
        const QString port = QString::number(QUrl(m_base).port());
        // In turn: no Referer, another host, another port, another scheme, a user name in the
        // address, and text that is no address. Each must be refused for the playlist and for a
        // segment, as a segment can be requested directly.
        for (const QByteArray &referer : {QByteArray(), QByteArray("http://example.com/"),
                                          QByteArray("http://127.0.0.1:1"), QByteArray("https://127.0.0.1:") + port.toLatin1(),
                                          QByteArray("http://user@127.0.0.1:") + port.toLatin1(), QByteArray("not a url")}) {
            QCOMPARE(fetch(QUrl(m_base + stream), referer).status, 403);
            QCOMPARE(fetch(segmentUrl, referer).status, 403);
        }
        // Documents are not streams: no Referer needed.
        QCOMPARE(fetch(QUrl(m_base + pdf)).status, 200);
    }

    // Last: everything above has been logged by now.
    void logHoldsNoSecrets()
    {
        // These two lines prove that the log was really captured, query included. With an empty
        // log the search below would pass without showing anything.
        QVERIFY(m_log.contains("POST /api/development/login 200"));
        QVERIFY(m_log.contains("GET /api/development/courses?offset=0&limit=10&free=1 200"));
        QVERIFY(!m_tokens.isEmpty());
        // The tokens also include those issued by the extra processes. A failure prints the secret
        // that was found.
        for (const QByteArray &secret : QList<QByteArray>{kDemoServerKey, kJordanPassword, "Basra#2025x"} + m_tokens)
            QVERIFY2(!m_log.contains(secret), secret.constData());
    }
};

// The include that follows brings in the code moc generates for this class. A Q_OBJECT class
// declared in a .cpp file does not link without it.
LUMORA_TEST_GUILESS_MAIN(TestDemoServer)
#include "tst_demo_server.moc"
