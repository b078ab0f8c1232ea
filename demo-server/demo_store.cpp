// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"

#include <boost/json/parse.hpp>

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <functional>

// The store as a whole: its sample data loaded, its times and links, and the
// large data set.

namespace lumora::demo {

namespace {

// Loads the JSON sample files into the store and, on request, pads it with generated records for
// tests with long lists. load() parses all files into locals before it changes a member, then
// fills users, courses, contents and blogs, and after them purchases and notifications. That order
// matters, because a purchase is checked against the accounts and courses and takes its read
// lessons from the contents. Times go through resolveTime() on the way in, so the sorting works on
// plain integers. generateLargeData() copies records that are already there, so it belongs after a
// successful load().
bool readJsonFile(const QString &path, js::value *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // With an error_code argument, parse() reports bad JSON through ec instead of throwing.
    boost::system::error_code ec;
    *out = js::parse(js::string_view(bytes.constData(), std::size_t(bytes.size())), ec);
    if (ec) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(ec.message()));
        return false;
    }
    // load() calls get_object() on each root, and that call requires an object without testing for
    // it.
    if (!out->is_object()) {
        *error = QStringLiteral("%1: expected a JSON object").arg(path);
        return false;
    }
    return true;
}

} // namespace

DemoStore::DemoStore(const QString &siteBase, qint64 now) : m_siteBase(siteBase), m_now(now)
{
}

// A missing field, a value of another type or text that does not fit the pattern gives m_now, so
// callers have no failure to handle. With "-3d" the result is m_now - 259200.
qint64 DemoStore::resolveTime(const js::value *value) const
{
    // Sample data gives times relative to the start ("-3d", "-5h", "+2d",
    // "-40m") so the demo always looks fresh; integers are absolute.
    if (!value)
        return m_now;
    if (value->is_int64())
        return value->get_int64();
    if (!value->is_string())
        return m_now;
    // Anchored at both ends and with a required sign, so "3d" and "-1d5h" do not match and count
    // as now. Being static, it is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^([+-])(\\d+)([wdhm])$"));
    const auto match = pattern.match(qs(value->get_string()));
    if (!match.hasMatch())
        return m_now;
    const qint64 amount = match.captured(2).toLongLong();
    const QChar unit = match.captured(3).at(0);
    // The pattern lets only w, d, h and m through, so the last branch can only mean minutes:
    // "-40m" is 2400 seconds back.
    const qint64 seconds = unit == QLatin1Char('w') ? amount * 7 * 86400
        : unit == QLatin1Char('d')                  ? amount * 86400
        : unit == QLatin1Char('h')                  ? amount * 3600
                                                    : amount * 60;
    return match.captured(1) == QLatin1String("+") ? m_now + seconds : m_now - seconds;
}

bool DemoStore::load(const QString &directory, QString *error)
{
    js::value users, courses, contents, purchases, notifications, packages, blogs;
    // The chain stops at the first file that fails, so *error describes that one and no member has
    // been touched yet.
    if (!readJsonFile(directory + QStringLiteral("/users.json"), &users, error)
        || !readJsonFile(directory + QStringLiteral("/courses.json"), &courses, error)
        || !readJsonFile(directory + QStringLiteral("/contents.json"), &contents, error)
        || !readJsonFile(directory + QStringLiteral("/purchases.json"), &purchases, error)
        || !readJsonFile(directory + QStringLiteral("/notifications.json"), &notifications, error)
        || !readJsonFile(directory + QStringLiteral("/packages.json"), &packages, error)
        || !readJsonFile(directory + QStringLiteral("/blogs.json"), &blogs, error))
        return false;
    // Users come first because loadBlogs() refuses authors and commenters that are not in m_users.
    if (!loadUsers(users.get_object(), error) || !loadCourses(courses.get_object(), error)
        || !loadContents(contents.get_object(), error) || !loadBlogs(blogs.get_object(), error))
        return false;

    for (const js::value &entry : arrayOf(purchases.get_object(), "purchases")) {
        const js::object &p = entry.get_object();
        Purchase purchase;
        purchase.id = intOf(p, "id");
        purchase.buyerId = int(intOf(p, "buyer"));
        purchase.courseId = intOf(p, "course");
        purchase.createdAt = resolveTime(p.if_contains("created_at"));
        purchase.paymentMethod = textOf(p, "payment_method");
        // The buyer must be able to sign in: a student listed without an account is refused, and
        // so is a purchase of a bundle.
        if (!m_accounts.contains(purchase.buyerId)
            || std::none_of(m_courses.cbegin(), m_courses.cend(),
                            [&](const Course &c) { return c.id == purchase.courseId && !c.bundle; })) {
            *error = QStringLiteral("purchase %1: unknown buyer or course").arg(purchase.id);
            return false;
        }
        m_purchases << purchase;
        // The first lessons count as read, so progress starts where a
        // student would be.
        const qint64 read = intOf(p, "_read");
        const QList<const Item *> leaves = leafItems(purchase.courseId);
        // A "_read" larger than the course simply marks all of its lessons: 50 with 12 lessons
        // marks 12.
        for (qint64 i = 0; i < read && i < leaves.size(); ++i)
            m_readItems[purchase.buyerId].insert(leaves.at(i)->id);
    }

    for (const js::value &entry : arrayOf(notifications.get_object(), "notifications")) {
        js::object n = entry.get_object();
        // The right side is evaluated first, so a missing key is still missing when resolveTime()
        // looks for it, and the notification gets the start time.
        n["created_at"] = resolveTime(n.if_contains("created_at"));
        for (const js::value &reader : arrayOf(n, "_read_by"))
            m_seenNotifications[int(reader.to_number<qint64>())].insert(intOf(n, "id"));
        m_notifications << n;
    }
    // Newest first, which relies on created_at having become an integer above. Equal times keep
    // their file order. generateLargeData() appends older entries at the end and counts on this
    // order.
    std::stable_sort(m_notifications.begin(), m_notifications.end(), [](const js::object &a, const js::object &b) {
        return intOf(a, "created_at") > intOf(b, "created_at");
    });

    for (const js::value &entry : arrayOf(packages.get_object(), "packages"))
        m_packages << entry.get_object();
    return true;
}

// Replaces each "{site}" in a string and hands back other values as they are, so a null field can
// be passed in without a test.
js::value DemoStore::withSite(const js::value &value) const
{
    // Links in sample texts are written as "{site}/..."; they point here.
    if (!value.is_string())
        return value;
    return js::value(u8(qs(value.get_string()).replace(QStringLiteral("{site}"), m_siteBase)));
}

// The large data set.

void DemoStore::copyContent(qint64 fromCourse, qint64 toCourse)
{
    // Same outline, ids made from the new course's id like the loaded ones.
    QList<Chapter> chapters = m_contents.value(fromCourse);
    // Item ids start at the course id times 1000: course 1200 gets 1200001, 1200002 and so on, and
    // its chapters 120001, 120002. The item numbers of two courses stay apart as long as a course
    // has fewer than 1000 items.
    qint64 nextItem = toCourse * 1000 + 1;
    // A std::function, because the lambda has to call itself for nested items. A parent takes its
    // number before its children, and the counter runs on across chapters, so no id repeats within
    // the course.
    std::function<void(QList<Item> &)> renumber = [&](QList<Item> &items) {
        for (Item &item : items) {
            item.id = nextItem++;
            renumber(item.items);
        }
    };
    // The list shares its data with the source course until the first write detaches it, so the
    // source keeps its own ids.
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        chapters[i].id = toCourse * 100 + i + 1;
        renumber(chapters[i].items);
    }
    m_contents.insert(toCourse, chapters);
}

// The sizes are totals, not amounts to add: with 12 loaded instructors and a size of 100, 88 are
// generated. Calling it again with the same sizes therefore adds nothing.
void DemoStore::generateLargeData(int accountId, const LargeSizes &sizes)
{
    static const char *const givenNames[] = {"أحمد", "ريم", "خالد", "نور", "يوسف", "هبة", "عمر", "سارة", "زيد", "ليلى"};
    static const char *const familyNames[] = {"العلي",  "الشامي", "النجار", "الحسيني", "القاسم", "المصري",
                                              "الزعبي", "الكردي", "الخطيب", "البدوي",  "السعدي"};
    static const char *const subjects[] = {"الجبر",  "الميكانيكا", "الكيمياء العضوية", "القواعد",  "بايثون",
                                           "الخلية", "البلاغة",    "الهندسة",          "الكهرباء", "المحادثة"};
    static const char *const levels[] = {"للمبتدئين", "المستوى المتوسط", "مراجعة شاملة", "تمارين محلولة"};

    // New ids start at 1000 or just above the highest one in use: with 301 as the highest the
    // first is 1000, with 1500 it is 1501.
    qint64 nextUser = 1000;
    for (auto it = m_users.cbegin(); it != m_users.cend(); ++it)
        nextUser = std::max<qint64>(nextUser, it.key() + 1);
    const js::object teacherTemplate = m_users.value(m_instructorIds.value(0));
    for (int n = 0; m_instructorIds.size() < sizes.instructors; ++n) {
        const int id = int(nextUser++);
        js::object record = teacherTemplate;
        record["id"] = id;
        // Ten given names and eleven family names have no common factor, so a full name returns
        // only after 110 instructors.
        record["full_name"] = u8(QString::fromUtf8(givenNames[n % std::size(givenNames)]) + QLatin1Char(' ')
                                 + QString::fromUtf8(familyNames[n % std::size(familyNames)]));
        // Every fourth instructor has an empty bio, so the client also meets that case. The others
        // have 3 to 13 years of experience.
        record["bio"] = n % 4 == 3 ? js::value("")
                                   : js::value(u8(QStringLiteral("مدرّس %1 بخبرة %2 سنوات في التعليم عن بُعد.")
                                                      .arg(QString::fromUtf8(subjects[n % std::size(subjects)]))
                                                      .arg(3 + n % 12)));
        // Rates run from 3.5 to 5.0 in steps of 0.1 and then start over.
        record["rate"] = numberValue(3.5 + (n % 16) / 10.0);
        record["avatar"] = u8(url(QStringLiteral("/store/avatars/%1.svg").arg(id)));
        m_users.insert(id, record);
        m_instructorIds << id;
    }

    // Generated courses are older than every sample one, so the first pages
    // of the catalogue stay as they were.
    qint64 nextCourse = 1000;
    qint64 oldest = m_now;
    const Course *freeTemplate = nullptr;
    const Course *paidTemplate = nullptr;
    // The first free and the first paid course that are neither a bundle nor tied to a start date
    // become the models for the copies. The same pass finds the next free id and the oldest time.
    for (const Course &course : std::as_const(m_courses)) {
        nextCourse = std::max(nextCourse, course.id + 1);
        oldest = std::min(oldest, course.createdAt);
        if (!course.bundle && course.price == 0 && !course.startDate && !freeTemplate)
            freeTemplate = &course;
        if (!course.bundle && course.price > 0 && !course.startDate && !paidTemplate)
            paidTemplate = &course;
    }
    if (!freeTemplate || !paidTemplate)
        return;
    // Copies are needed here: addCourse() appends to m_courses, which may move its elements and
    // leave the two pointers dangling.
    const Course freeModel = *freeTemplate;
    const Course paidModel = *paidTemplate;
    int generated = 0;
    // Free and paid copies share one counter, so titles, dates and ids run on from one group to
    // the next. Returns the id of the new course.
    auto addCourse = [&](const Course &model, double price) {
        const int n = generated++;
        Course course = model;
        course.id = nextCourse++;
        course.price = price;
        course.discountPercent = price > 0 && n % 5 == 0 ? 20 : 0;
        // The first copy is one day older than the oldest loaded course, and each further one a
        // day older again.
        course.createdAt = oldest - qint64(n + 1) * 86400;
        // The subject changes with every course and the level after every ten: n = 9 still has the
        // first level, n = 10 the second. The pairs repeat after 40, and the number in brackets
        // keeps the titles apart.
        const QString title = QStringLiteral("%1 %2 (%3)")
                                  .arg(QString::fromUtf8(subjects[n % std::size(subjects)]),
                                       QString::fromUtf8(levels[(n / std::size(subjects)) % std::size(levels)]),
                                       QLocale(QStringLiteral("ar")).toString(n + 1));
        // Id, price and discount exist both as fields and in the JSON data, so both must be set to
        // the same values. Keys not set here keep the model's value.
        course.data["id"] = course.id;
        course.data["title"] = u8(title);
        course.data["_title_en"] = u8(QStringLiteral("Generated course %1").arg(n + 1));
        course.data["_slug"] = u8(QStringLiteral("generated-%1").arg(course.id));
        course.data["price"] = numberValue(price);
        course.data["discount_percent"] = course.discountPercent;
        // The instructor list must not be empty here, since its size is the divisor.
        course.data["teacher"] = m_instructorIds.at(n % m_instructorIds.size());
        course.data["duration"] = 3600 + (n % 40) * 900;
        course.data["sales_count_number"] = n % 300;
        course.data["students_count"] = n % 280;
        // Marks of the model are dropped, or each copy would carry them too.
        course.data.erase("_featured");
        course.data.erase("_badges");
        m_courses << course;
        copyContent(model.id, course.id);
        return course.id;
    };
    const auto freeCount = [this] {
        return std::count_if(m_courses.cbegin(), m_courses.cend(),
                             [](const Course &c) { return !c.bundle && c.price == 0; });
    };
    while (freeCount() < sizes.freeCourses)
        addCourse(freeModel, 0);

    qint64 nextPurchase = 1;
    for (const Purchase &purchase : std::as_const(m_purchases))
        nextPurchase = std::max(nextPurchase, purchase.id + 1);
    const auto mine = [&] {
        return std::count_if(m_purchases.cbegin(), m_purchases.cend(),
                             [&](const Purchase &p) { return p.buyerId == accountId; });
    };
    qint64 firstPurchase = m_now;
    for (const Purchase &purchase : std::as_const(m_purchases))
        firstPurchase = std::min(firstPurchase, purchase.createdAt);
    for (int n = 0; mine() < sizes.purchases; ++n) {
        Purchase purchase;
        purchase.id = nextPurchase++;
        purchase.buyerId = accountId;
        // Each purchase gets a new course of its own, so the account does not buy one twice.
        // Prices go from 20 to 55 in steps of 5.
        purchase.courseId = addCourse(paidModel, 20 + (n % 8) * 5);
        purchase.createdAt = firstPurchase - qint64(n + 1) * 3600;
        purchase.paymentMethod = QStringLiteral("credit");
        m_purchases << purchase;
        // Some progress in every other course.
        const QList<const Item *> leaves = leafItems(purchase.courseId);
        // Even n marks n % 7 lessons, or fewer in a short course: n = 4 marks four, n = 8 one, n =
        // 14 none.
        for (qsizetype i = 0; n % 2 == 0 && i < n % 7 && i < leaves.size(); ++i)
            m_readItems[accountId].insert(leaves.at(i)->id);
    }

    static const char *const notices[] = {
        "تذكير: جلسة مراجعة مباشرة غداً", "تمت إضافة درس جديد إلى دورتك",  "تم تأكيد طلب الشراء",
        "لديك رد جديد على تعليقك",       "عرض خاص على دورات هذا الأسبوع",
    };
    qint64 nextNotice = 1;
    qint64 oldestNotice = m_now;
    int held = 0;
    // Only notifications addressed to this account count towards the size, but ids and times must
    // clear those of all accounts.
    for (const js::object &n : std::as_const(m_notifications)) {
        nextNotice = std::max(nextNotice, intOf(n, "id") + 1);
        oldestNotice = std::min(oldestNotice, intOf(n, "created_at"));
        const js::array &audience = arrayOf(n, "_for");
        held += std::any_of(audience.begin(), audience.end(),
                            [&](const js::value &v) { return v.to_number<qint64>() == accountId; });
    }
    for (int n = 0; held < sizes.notifications; ++n, ++held) {
        js::object notice;
        const qint64 id = nextNotice++;
        notice["id"] = id;
        notice["_for"] = js::array{accountId};
        notice["type"] = "single";
        // Older ones further down; newest first like the sample ones.
        notice["created_at"] = oldestNotice - qint64(n + 1) * 5400;
        notice["title"] = u8(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(notices[n % std::size(notices)]),
                                                           QLocale(QStringLiteral("ar")).toString(n + 1)));
        notice["message"] = u8(QStringLiteral("<p>إشعار رقم <b>%1</b> من إشعارات الحساب.</p>").arg(n + 1));
        // Each notice is 90 minutes older than the one before, so appending keeps the list newest
        // first without another sort.
        m_notifications << notice;
        // Most are read; every seventh is not.
        if (n % 7 != 0)
            m_seenNotifications[accountId].insert(id);
    }
}

} // namespace lumora::demo
