// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Course, purchase and package records: a realistic sample of each written
// back in full, the defaults of missing keys, and a table of the type rules
// per key.
#include "core/utils/json_reader.h"
#include "features/courses/course_model.h"
#include "features/courses/datum.h"
#include "features/courses/purchase_course_model.h"
#include "tests/support/json_text.h"
#include "tests/support/test_data.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::test;
namespace json = boost::json;

namespace {

// Decodes course, purchase and package JSON into records, writes them back and compares the
// resulting text, so reading and writing are checked together. Table rows carry raw JSON; the slot
// they feed runs fromJson() and then toJson(), and turns a DecodingError into a text that starts
// with "error: ". Expected JSON passes through canonicalJson() so that its layout in the source
// does not matter. Purchases embed a course, and their cases take the expected course from
// CourseModel itself, so they rely on the course cases for its details.
json::object object(const char *text)
{
    return json::parse(text).as_object();
}

// Passes the length along with the pointer, so the bytes need no terminator. The parsed object
// owns its data and does not refer back to the byte array, which may therefore be a temporary.
json::object object(const QByteArray &text)
{
    return json::parse(std::string_view(text.constData(), size_t(text.size()))).as_object();
}

// Mixes the forms a key may arrive in: reals under integer keys, numbers as text, nulls and nested
// records with keys left out. courseMissingKeys_data() also takes its list of keys from here, so a
// key added to this sample is tested as null too, and courseSampleWritten has to follow.
const char *const courseSample = R"({
  "thumbnail": "/store/t/2014.jpg",
  "image": "/store/c/2014.jpg",
  "auth": true,
  "can": {"view": true},
  "can_view_error": null,
  "id": 2014,
  "status": "active",
  "label": "Course",
  "title": "الفيزياء للصف الثالث",
  "description": "<p>شرح كامل</p>",
  "type": "webinar",
  "link": "/lumora/course/physics-3",
  "access_days": null,
  "sales_count_number": 120,
  "live_webinar_status": "not_conducted",
  "auth_has_bought": true,
  "sales": {"count": 120, "amount": "5400.00"},
  "is_favorite": false,
  "expired": false,
  "expire_on": 0,
  "price_string": "149.99 ج.م",
  "best_ticket_string": null,
  "price": 149.99,
  "tax": 14,
  "tax_with_discount": 10,
  "best_ticket_price": 99.5,
  "discount_percent": 33,
  "course_page_tax": 14,
  "price_with_discount": 99.5,
  "discount_amount": 50,
  "active_special_offer": {"id": 3, "creator_id": 1, "webinar_id": 2014, "bundle_id": null, "subscribe_id": "7",
                           "registration_package_id": null, "name": "Ramadan", "percent": 33, "status": "active",
                           "created_at": 1700000000, "from_date": 1700000000, "to_date": 1800000000},
  "duration": 5400.5,
  "teacher": {"id": 7, "full_name": "أحمد سمير", "avatar": "/store/a/7.png", "rate": 4.5,
              "email": "teacher@lumora.test"},
  "students_count": 120,
  "rate": 4.5,
  "rate_type": {"content_quality": "4.5", "instructor_skills": 5, "purchase_worth": null},
  "created_at": 1700000000,
  "start_date": null,
  "purchased_at": 1710000000,
  "reviews_count": 12,
  "points": null,
  "progress": 37.5,
  "progress_percent": 37.5,
  "category": {"id": 4, "slug": "physics", "title": "Physics"},
  "capacity": null,
  "reserved_meeting": null,
  "reserved_meeting_user_time_zone": null,
  "isPrivate": 0,
  "lessons": 24,
  "teacherList": [{"id": 7, "full_name": "أحمد سمير"}, {"id": 8}],
  "translations": [{"id": 1, "locale": "ar", "title": "الفيزياء"},
                   {"id": 2, "locale": "en", "title": null, "name": "Physics"}],
  "badges": [{"id": 5, "product_badge_id": 2, "targetable_id": 2014, "targetable_type": "webinar",
              "badge": {"id": 2, "icon": "/badges/star.svg", "color": "#ffffff", "background": "#ff9900",
                        "start_at": null, "end_at": null, "enable": 1, "created_at": 1690000000,
                        "title": "الأكثر مبيعا"}}]
})";

// What the sample writes back: table order, teacherList left out, nested
// records in full, texts for category and rate, reals truncated where the
// key is an integer.
const char *const courseSampleWritten = R"({
  "thumbnail": "/store/t/2014.jpg",
  "image": "/store/c/2014.jpg",
  "auth": true,
  "can": {"pin": null, "resolve": null, "update": null, "view": true},
  "can_view_error": null,
  "id": 2014,
  "status": "active",
  "label": "Course",
  "title": "الفيزياء للصف الثالث",
  "description": "<p>شرح كامل</p>",
  "type": "webinar",
  "link": "/lumora/course/physics-3",
  "access_days": null,
  "sales_count_number": 120,
  "live_webinar_status": "not_conducted",
  "auth_has_bought": true,
  "sales": {"count": 120, "amount": "5400.00"},
  "is_favorite": false,
  "expired": false,
  "expire_on": 0,
  "price_string": "149.99 ج.م",
  "best_ticket_string": null,
  "price": 149,
  "tax": 14,
  "tax_with_discount": 10,
  "best_ticket_price": 99.5,
  "discount_percent": 33,
  "course_page_tax": 14,
  "price_with_discount": 99.5,
  "discount_amount": 50,
  "active_special_offer": {"id": 3, "creator_id": 1, "webinar_id": 2014, "bundle_id": null, "subscribe_id": "7",
                           "registration_package_id": null, "name": "Ramadan", "percent": 33, "status": "active",
                           "created_at": 1700000000, "from_date": 1700000000, "to_date": 1800000000},
  "duration": 5400,
  "teacher": {"id": 7, "full_name": "أحمد سمير", "role_name": null, "bio": null, "offline": null,
              "offline_message": null, "verified": null, "rate": "4.5", "avatar": "/store/a/7.png",
              "meeting_status": null, "address": null},
  "students_count": 120,
  "rate": "4.5",
  "rate_type": {"content_quality": 4.5, "instructor_skills": 5.0, "purchase_worth": 0.0, "support_quality": 0.0},
  "created_at": 1700000000,
  "start_date": null,
  "purchased_at": 1710000000,
  "reviews_count": 12,
  "points": null,
  "progress": 37,
  "progress_percent": 37,
  "category": "physics",
  "capacity": null,
  "reserved_meeting": "",
  "reserved_meeting_user_time_zone": "",
  "isPrivate": 0,
  "lessons": 24,
  "translations": [{"id": 1, "offline_bank_specification_id": null, "locale": "ar", "title": "الفيزياء"},
                   {"id": 2, "offline_bank_specification_id": null, "locale": "en", "title": "Physics"}],
  "badges": [{"id": 5, "product_badge_id": 2, "targetable_id": 2014, "targetable_type": "webinar",
              "badge": {"id": 2, "icon": "/badges/star.svg", "color": "#ffffff", "background": "#ff9900",
                        "start_at": null, "end_at": null, "enable": 1, "created_at": 1690000000,
                        "title": "الأكثر مبيعا"}}]
})";

// A course without any key.
const char *const courseEmptyWritten = R"({
  "thumbnail": "", "image": null, "auth": null, "can_view_error": null, "id": null, "status": null,
  "label": null, "title": null, "description": "", "type": null, "link": null, "access_days": null,
  "sales_count_number": 0, "live_webinar_status": null, "auth_has_bought": null, "is_favorite": null,
  "expired": false, "expire_on": 0, "price_string": null, "best_ticket_string": null, "price": null,
  "tax": null, "tax_with_discount": null, "best_ticket_price": null, "discount_percent": 0,
  "course_page_tax": null, "price_with_discount": null, "discount_amount": null, "duration": null,
  "students_count": 0, "rate": null, "created_at": null, "start_date": null, "purchased_at": null,
  "reviews_count": null, "points": null, "progress": null, "progress_percent": null, "category": null,
  "capacity": null, "reserved_meeting": "", "reserved_meeting_user_time_zone": "", "isPrivate": 0,
  "lessons": 0
})";

} // namespace

// QtTest calls a slot once for each row of the slot with the same name plus _data. Every row
// decodes its own input, so rows share no state and can be added or moved freely.
class TestCourseRecords : public QObject
{
    Q_OBJECT
private slots:
    void courseSampleWrittenBack()
    {
        const CourseModel course = CourseModel::fromJson(object(courseSample));
        // Shows conversions in nested records as well: the teacher's rate 4.5 becomes the text
        // "4.5", and a translation with a null title takes its name, "Physics", as title. The
        // teacher's email is read but is missing from the written record.
        QCOMPARE(serializedJson(course.toJson()), canonicalJson(QString::fromUtf8(courseSampleWritten)));
        // teacherList is decoded though never written.
        QCOMPARE(course.teacherList.size(), 2);
        // The written text says nothing about this list, so the decoded field is looked at
        // directly.
        QCOMPARE(course.teacherList.at(0).fullName, QStringLiteral("أحمد سمير"));
        // Writing is stable: what was written reads back to the same text.
        QCOMPARE(serializedJson(CourseModel::fromJson(course.toJson()).toJson()), serializedJson(course.toJson()));
    }

    void courseMissingKeys_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("no keys") << QStringLiteral("{}");
        // Every key of the sample present and null gives the same record.
        json::object allNull = object(courseSample);
        // Replaces the values in place. The keys stay as they are, so the loop does not disturb
        // its own iteration, and the object is a fresh parse that no other case uses.
        for (auto &entry : allNull)
            entry.value() = nullptr;
        // Goes into the table as text because the column holds a QString; the test parses it
        // again.
        QTest::newRow("all null") << serializedJson(allNull);
    }

    void courseMissingKeys()
    {
        QFETCH(QString, input);
        const CourseModel course = CourseModel::fromJson(json::parse(input.toStdString()).as_object());
        // The defaults differ by key: thumbnail and description become empty texts, lessons and
        // students_count become 0, expired becomes false, and many others stay null. Nested
        // records such as can, sales and teacher are left out altogether.
        QCOMPARE(serializedJson(course.toJson()), canonicalJson(QString::fromUtf8(courseEmptyWritten)));
        QVERIFY(course.teacherList.isEmpty());
        // These two lists keep "absent" apart from "empty", which teacherList does not: it is
        // simply empty when its key is missing.
        QVERIFY(!course.translations && !course.badges);
    }

    // One key of a course at a time: what it writes back under that key
    // ("<no key>" when left out), or the decoding error.
    void courseKey_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Input and expectation are read as UTF-8 since they may hold any JSON text, while the
        // keys are plain ASCII. The expectation takes one of three forms: JSON, the marker <no
        // key>, or a message starting with "error: ".
        const auto row = [](const char *name, const char *input, const char *key, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(input) << QString::fromLatin1(key) << QString::fromUtf8(expected);
        };
        // number -> integer, number, any-as-text
        row("price real truncated", R"({"price":149.99})", "price", "149");
        row("duration real truncated", R"({"duration":90.5})", "duration", "90");
        // Tells truncation from rounding: 1700000000.9 gives 1700000000, where rounding would give
        // 1700000001.
        row("created_at real truncated", R"({"created_at":1700000000.9})", "created_at", "1700000000");
        row("price_with_discount real kept", R"({"price_with_discount":99.5})", "price_with_discount", "99.5");
        row("price_with_discount integer kept", R"({"price_with_discount":99})", "price_with_discount", "99");
        row("rate real as text", R"({"rate":4.5})", "rate", R"("4.5")");
        row("rate integer as text", R"({"rate":4})", "rate", R"("4")");
        // Text passes through untouched. Had it gone through a number, "4.50" would come back as
        // "4.5".
        row("rate text kept", R"({"rate":"4.50"})", "rate", R"("4.50")");
        // This key takes any JSON value and hands it back in its own kind, so an object stays an
        // object.
        row("can_view_error any", R"({"can_view_error":{"reason":"not bought"}})", "can_view_error",
            R"({"reason":"not bought"})");
        // Also kept as it came, so the text "10" does not turn into a number. Compare
        // price_with_discount below, which refuses text.
        row("best_ticket_price any", R"({"best_ticket_price":"10"})", "best_ticket_price", R"("10")");
        // category as text or object
        row("category text", R"({"category":"math"})", "category", R"("math")");
        row("category object", R"({"category":{"id":4,"slug":"math","title":"Math"}})", "category", R"("math")");
        // An object is reduced to its slug. Without one the category is null, but the key is still
        // written, unlike an absent list or nested record.
        row("category object without slug", R"({"category":{"id":4}})", "category", "null");
        row("category number", R"({"category":4})", "category",
            "error: CourseModel.category: expected text or object, got number");
        // lists present vs absent
        row("translations absent", "{}", "translations", "<no key>");
        // A null list counts as absent, so the key is left out when writing.
        row("translations null", R"({"translations":null})", "translations", "<no key>");
        // An empty list is still a list and is written as one, so the difference from an absent
        // list survives a round trip.
        row("translations empty", R"({"translations":[]})", "translations", "[]");
        // A null title falls back to name. The record writes the result under title alone, so
        // reading it back no longer needs the fallback.
        row("translations name for title", R"({"translations":[{"title":null,"name":"Physics"}]})", "translations",
            R"([{"id":null,"offline_bank_specification_id":null,"locale":null,"title":"Physics"}])");
        row("badges empty", R"({"badges":[]})", "badges", "[]");
        row("badges absent", "{}", "badges", "<no key>");
        // The plain fields are written as null when missing, but the nested badge record is left
        // out.
        row("badge without badge record", R"({"badges":[{"id":1}]})", "badges",
            R"([{"id":1,"product_badge_id":null,"targetable_id":null,"targetable_type":null}])");
        // The translations of a badge follow the same rule as those of a course: an empty list is
        // written, an absent one is not, as the rows without them show.
        row("badge translations present", R"({"badges":[{"badge":{"translations":[]}}]})", "badges",
            R"([{"id":null,"product_badge_id":null,"targetable_id":null,"targetable_type":null,"badge":)"
            R"({"id":null,"icon":null,"color":null,"background":null,"start_at":null,"end_at":null,"enable":null,)"
            R"("created_at":null,"title":null,"translations":[]}}])");
        row("teacherList never written", R"({"teacherList":[{"id":1}]})", "teacherList", "<no key>");
        // Looks at can only, but the null sales and teacher beside it must also decode without an
        // error.
        row("nested records absent", R"({"can":null,"sales":null,"teacher":null})", "can", "<no key>");
        // Once the record exists all four aspects are written, and the missing ones count as 0.0.
        // The text "4.5" is read as a number here, the opposite direction to the course's own
        // rate.
        row("rate_type one aspect", R"({"rate_type":{"content_quality":"4.5"}})", "rate_type",
            R"({"content_quality":4.5,"instructor_skills":0.0,"purchase_worth":0.0,"support_quality":0.0})");
        // Both values pass through in the kind they came in, so the count "3" stays text. The
        // missing amount is written as null because the sales record itself exists.
        row("sales any values", R"({"sales":{"count":"3"}})", "sales", R"({"count":"3","amount":null})");
        // wrong types, each naming record and key
        row("tax real", R"({"tax":1.5})", "tax", "error: CourseModel.tax: expected integer, got number");
        // Not every integer key converts alike: tax refuses 1.5, while price cuts 149.99 down to
        // 149. Neither of them reads a number out of text.
        row("tax text", R"({"tax":"14"})", "tax", "error: CourseModel.tax: expected integer, got text");
        row("id text", R"({"id":"2014"})", "id", "error: CourseModel.id: expected integer, got text");
        row("price text", R"({"price":"149"})", "price", "error: CourseModel.price: expected integer, got text");
        row("price_with_discount text", R"({"price_with_discount":"99"})", "price_with_discount",
            "error: CourseModel.price_with_discount: expected number, got text");
        row("title number", R"({"title":5})", "title", "error: CourseModel.title: expected text, got number");
        // The default empty text is for a missing or null key. A value of the wrong type is still
        // an error.
        row("thumbnail flag", R"({"thumbnail":false})", "thumbnail",
            "error: CourseModel.thumbnail: expected text, got flag");
        row("expired text", R"({"expired":"no"})", "expired", "error: CourseModel.expired: expected flag, got text");
        // The check is on the kind of number, not its value: 2.0 is parsed as a real, so it is
        // refused although it is whole.
        row("lessons real", R"({"lessons":2.0})", "lessons", "error: CourseModel.lessons: expected integer, got number");
        row("can array", R"({"can":[]})", "can", "error: CourseModel.can: expected object, got array");
        // The error names the innermost record and its key, not the path from the course down to
        // it.
        row("can value", R"({"can":{"view":1}})", "can", "error: Can.view: expected flag, got number");
        row("teacher field", R"({"teacher":{"full_name":5}})", "teacher",
            "error: UserModel.full_name: expected text, got number");
        // The email is left out of the written teacher but its type is still checked, so a bad one
        // fails the whole course.
        row("teacher e-mail checked", R"({"teacher":{"email":5}})", "teacher",
            "error: UserModel.email: expected text, got number");
        row("teacherList text", R"({"teacherList":"x"})", "teacherList",
            "error: CourseModel.teacherList: expected array, got text");
        // Leaving the list out when writing does not excuse its elements: each is decoded as a
        // user, and a bad one fails the course.
        row("teacherList element", R"({"teacherList":[{"id":"7"}]})", "teacherList",
            "error: UserModel.id: expected integer, got text");
        row("translations text", R"({"translations":"ar"})", "translations",
            "error: CourseModel.translations: expected array, got text");
        // An element that is no object can't be decoded as a translation, so the error names the
        // course's list key instead of a translation field.
        row("translations element", R"({"translations":[1]})", "translations",
            "error: CourseModel.translations: expected array of objects, got number");
        row("translation locale", R"({"translations":[{"locale":1}]})", "translations",
            "error: Translations.locale: expected text, got number");
        row("badge id", R"({"badges":[{"badge":{"id":"2"}}]})", "badges",
            "error: Badge.id: expected integer, got text");
        // The outer entry reports as CustomBadges and the record nested inside it as Badge, so the
        // message tells which level is wrong.
        row("custom badge type", R"({"badges":[{"targetable_type":3}]})", "badges",
            "error: CustomBadges.targetable_type: expected text, got number");
        // Text is accepted here if it holds a number. Letters are an error and do not fall back to
        // the 0.0 of a missing aspect.
        row("rate_type letters", R"({"rate_type":{"support_quality":"good"}})", "rate_type",
            "error: RateType.support_quality: expected a number in text form, got text");
        row("offer percent real", R"({"active_special_offer":{"percent":33.3}})", "active_special_offer",
            "error: ActiveSpecialOffer.percent: expected integer, got number");
    }

    void courseKey()
    {
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QString actual;
        // Reading and writing share one try block, so a DecodingError becomes the actual text and
        // is compared like any other result. Other exceptions, such as a syntax error in a row's
        // JSON, are not caught and show up as a broken row.
        try {
            const json::object written = CourseModel::fromJson(json::parse(input.toStdString()).as_object()).toJson();
            // if_contains() gives a null pointer for a missing key, while a key holding null gives
            // a value that serializes as null. That is how the rows tell "<no key>" from "null".
            // The pointer refers into written and is used before that goes out of scope.
            const json::value *v = written.if_contains(key.toStdString());
            actual = v ? serializedJson(*v) : QStringLiteral("<no key>");
        } catch (const DecodingError &e) {
            actual = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        // Error messages and the <no key> marker are not JSON, so they must skip canonicalJson().
        // No JSON text begins with either prefix, so the check can't catch a real value by
        // mistake.
        if (!expected.startsWith(u"error") && !expected.startsWith(u'<'))
            expected = canonicalJson(expected);
        QCOMPARE(actual, expected);
    }

    void purchaseSampleWrittenBack()
    {
        const PurchaseCourseModel purchase = PurchaseCourseModel::fromJson(object(testData(QStringLiteral("purchase.json"))));
        // The sample itself, without expired_at, the fee as an integer and
        // the course as a course record writes it.
        json::object expected;
        // The parsed object is a temporary that the loop itself keeps alive. Calling a member on
        // it here and looping over the result could leave the loop with a dead object.
        for (const auto &entry : object(testData(QStringLiteral("purchase.json")))) {
            if (entry.key() == "expired_at")
                continue;
            expected[entry.key()] = entry.value();
        }
        // Overwrites the value in place, so the key keeps its position among the others.
        expected["product_delivery_fee"] = 12;
        // The right side is worked out in full before the old value is replaced, so reading and
        // assigning the same key in one statement is fine.
        expected["webinar"] = CourseModel::fromJson(expected["webinar"].as_object()).toJson();
        QCOMPARE(serializedJson(purchase.toJson()), serializedJson(expected));
        // Both sides of the comparison above wrote the course with the same code. These two checks
        // hold decoded fields against fixed values instead, so a mistake made on both sides would
        // still show here.
        QCOMPARE(purchase.webinar->title, QStringLiteral("الفيزياء للصف الثالث"));
        QCOMPARE(purchase.webinar->duration, 5400);
    }

    void purchaseKey_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *input, const char *key, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(input) << QString::fromLatin1(key) << QString::fromUtf8(expected);
        };
        // A purchase keeps its tax as text, where a course takes an integer. The two records share
        // key names but not type rules.
        row("tax text kept", R"({"tax":"1.5"})", "tax", R"("1.5")");
        row("tax number", R"({"tax":1.5})", "tax", "error: PurchaseCourseModel.tax: expected text, got number");
        row("amount number", R"({"amount":149})", "amount",
            "error: PurchaseCourseModel.amount: expected text, got number");
        row("fee text", R"({"product_delivery_fee":"12"})", "product_delivery_fee", "12");
        row("fee integer", R"({"product_delivery_fee":12})", "product_delivery_fee", "12");
        // Text that is no integer gives null instead of an error, and so does the real 12.5 below.
        // A missing or null fee gives 0, so null means "could not be read" and 0 means "not
        // given".
        row("fee letters", R"({"product_delivery_fee":"twelve"})", "product_delivery_fee", "null");
        row("fee real", R"({"product_delivery_fee":12.5})", "product_delivery_fee", "null");
        row("fee missing", "{}", "product_delivery_fee", "0");
        row("fee null", R"({"product_delivery_fee":null})", "product_delivery_fee", "0");
        // The value is checked and then dropped: an integer leaves no trace in the output, while
        // the text and the real below are errors.
        row("expired_at read not kept", R"({"expired_at":1741536000})", "expired_at", "<no key>");
        row("expired_at text", R"({"expired_at":"2025-03-09"})", "expired_at",
            "error: PurchaseCourseModel.expired_at: expected integer, got text");
        row("expired_at real", R"({"expired_at":1.5})", "expired_at",
            "error: PurchaseCourseModel.expired_at: expected integer, got number");
        row("webinar missing", "{}", "webinar", "<no key>");
        // The two course fields differ when missing: bundle is written as null, webinar is left
        // out.
        row("bundle missing", "{}", "bundle", "null");
        // Shorthand for the full text of a course with id 9, which purchaseKey() fills in, so that
        // the many default keys need not be repeated here.
        row("bundle present", R"({"bundle":{"id":9}})", "bundle", "<course 9>");
        // The error of the nested course comes through unchanged, so it names CourseModel and not
        // the purchase.
        row("webinar bad course", R"({"webinar":{"tax":1.5}})", "webinar",
            "error: CourseModel.tax: expected integer, got number");
        row("webinar array", R"({"webinar":[]})", "webinar",
            "error: PurchaseCourseModel.webinar: expected object, got array");
        row("id real", R"({"id":88.0})", "id", "error: PurchaseCourseModel.id: expected integer, got number");
        row("expired text", R"({"expired":"false"})", "expired",
            "error: PurchaseCourseModel.expired: expected flag, got text");
    }

    void purchaseKey()
    {
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QString actual;
        try {
            const json::object written =
                PurchaseCourseModel::fromJson(json::parse(input.toStdString()).as_object()).toJson();
            const json::value *v = written.if_contains(key.toStdString());
            actual = v ? serializedJson(*v) : QStringLiteral("<no key>");
        } catch (const DecodingError &e) {
            actual = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        // Has to come before the marker check: "<course 9>" also begins with "<" and would
        // otherwise be compared as it stands and fail.
        if (expected.startsWith(u"<course "))
            expected = serializedJson(CourseModel::fromJson(object(R"({"id":9})")).toJson());
        else if (!expected.startsWith(u"error") && !expected.startsWith(u'<'))
            expected = canonicalJson(expected);
        QCOMPARE(actual, expected);
    }

    void purchaseWithoutKeys()
    {
        // The order counts, as the lists are compared position by position. webinar and expired_at
        // are missing on purpose: neither is written for an empty purchase.
        const QStringList keys = {
            "id", "seller_id", "buyer_id", "order_id", "webinar_id", "bundle_id", "meeting_id", "meeting_time_id",
            "subscribe_id", "ticket_id", "promotion_id", "product_order_id", "registration_package_id",
            "installment_payment_id", "gift_id", "payment_method", "type", "amount", "tax", "commission",
            "discount", "total_amount", "product_delivery_fee", "manual_added", "access_to_purchased_item",
            "created_at", "refund_at", "expired", "bundle"};
        const json::object written = PurchaseCourseModel::fromJson({}).toJson();
        QStringList writtenKeys;
        for (const auto &entry : written) {
            // The key is a view with its own length, so the size is passed along with the pointer.
            writtenKeys << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
            // The fee is the one key whose default is not null. Even expired is null here, while
            // an empty course writes it as false.
            if (entry.key() != "product_delivery_fee")
                QVERIFY2(entry.value().is_null(), entry.key().data());
        }
        QCOMPARE(writtenKeys, keys);
        // Compared as a JSON value, so the kind counts too: a real 0.0 would not match this
        // integer.
        QCOMPARE(written.at("product_delivery_fee"), json::value(0));
    }

    // The route argument travels as a QVariant and comes back whole.
    void purchaseAsVariant()
    {
        const PurchaseCourseModel purchase = PurchaseCourseModel::fromJson(object(testData(QStringLiteral("purchase.json"))));
        const QVariant v = QVariant::fromValue(purchase);
        QVERIFY(v.canConvert<PurchaseCourseModel>());
        // Compares the written texts, which covers the nested course as well and needs no
        // comparison operator on the record.
        QCOMPARE(serializedJson(v.value<PurchaseCourseModel>().toJson()), serializedJson(purchase.toJson()));
    }

    void purchaseFromFreeCourse_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("expected"); // the purchase's keys that are not null, besides webinar
        // The course id fills both id and webinar_id. The price text becomes the amount, and the
        // numbers turn into texts: tax 0 gives "0", discount_amount 5 gives "5" and
        // price_with_discount 0 gives the total "0".
        QTest::newRow("whole discounted price")
            << R"({"id":31,"type":"webinar","price_string":"0","tax":0,"discount_amount":5,"price_with_discount":0,)"
               R"("created_at":1700000000,"expired":false})"
            << R"({"id":31,"webinar_id":31,"type":"webinar","amount":"0","tax":"0","discount":"5",)"
               R"("total_amount":"0","created_at":1700000000,"expired":false})";
        // A real keeps its fraction as text. amount, tax and discount have no source in this
        // course and stay null, while expired is false because that is the course's own default.
        QTest::newRow("real discounted price")
            << R"({"id":32,"price_with_discount":12.5})"
            << R"({"id":32,"webinar_id":32,"total_amount":"12.5","expired":false})";
        // Without a discounted price the total stays null; it is not taken as "0".
        QTest::newRow("no price") << R"({"id":33})" << R"({"id":33,"webinar_id":33,"expired":false})";
    }

    void purchaseFromFreeCourse()
    {
        QFETCH(QString, course);
        QFETCH(QString, expected);
        const CourseModel c = CourseModel::fromJson(json::parse(course.toStdString()).as_object());
        const PurchaseCourseModel p = PurchaseCourseModel::fromFreeCourse(c);
        json::object written = p.toJson();
        // Checked first because at() throws when the key is missing, which would hide the plain
        // failure message.
        QVERIFY(written.contains("webinar"));
        QCOMPARE(serializedJson(written.at("webinar")), serializedJson(c.toJson()));
        json::object given;
        for (const auto &entry : written) {
            // Collects what the conversion really set. An unexpected extra value fails the
            // comparison just as a missing one does. The delivery fee is in none of the expected
            // texts, so it must be null here, although decoding a purchase without that key gives
            // 0.
            if (!entry.value().is_null() && entry.key() != "webinar")
                given[entry.key()] = entry.value();
        }
        QCOMPARE(serializedJson(given), canonicalJson(expected));
    }

    void package_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The price is held as a real, so 100 is written as 100.0. The unknown key extra is
        // ignored when reading and does not come back.
        QTest::newRow("sample")
            << R"({"id":3,"description":"<p>باقة</p>","price":100,"image":"/store/p/3.jpg",)"
               R"("status":"active","name":"الباقة الذهبية","how_much_webinar_can_select":5,"type":"webinar","extra":1})"
            << R"({"id":3,"description":"<p>باقة</p>","price":100.0,"image":"/store/p/3.jpg",)"
               R"("status":"active","name":"الباقة الذهبية","how_much_webinar_can_select":5,"type":"webinar"})";
        QTest::newRow("real price") << R"({"price":99.5})"
                                    << R"({"id":null,"description":null,"price":99.5,"image":null,"status":null,)"
                                       R"("name":null,"how_much_webinar_can_select":null,"type":null})";
        // Every key of a package is written even when nothing was given, and each is null; there
        // are no empty texts or zeros as in a course.
        QTest::newRow("empty") << "{}"
                               << R"({"id":null,"description":null,"price":null,"image":null,"status":null,)"
                                  R"("name":null,"how_much_webinar_can_select":null,"type":null})";
        QTest::newRow("price text") << R"({"price":"100"})" << "error: Datum.price: expected number, got text";
        // The count refuses a fraction instead of cutting it down to 5, unlike the price of a
        // course.
        QTest::newRow("count real") << R"({"how_much_webinar_can_select":5.5})"
                                    << "error: Datum.how_much_webinar_can_select: expected integer, got number";
        QTest::newRow("name number") << R"({"name":1})" << "error: Datum.name: expected text, got number";
    }

    void package()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString actual;
        try {
            // Compares the whole package at once instead of a single key, so each row also shows
            // that the other fields are left alone.
            actual = serializedJson(Datum::fromJson(json::parse(input.toStdString()).as_object()).toJson());
        } catch (const DecodingError &e) {
            actual = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        // An error message is not JSON and is compared as it stands; any other expectation is
        // brought to the canonical form first.
        QCOMPARE(actual, expected.startsWith(u"error") ? expected : canonicalJson(expected));
    }
};

LUMORA_TEST_GUILESS_MAIN(TestCourseRecords)
#include "tst_course_records.moc"
