#include "demo_store.h"

#include "demo_art.h"
#include "demo_pdf.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <cmath>

namespace lumora::demo {

namespace js = boost::json;

namespace {

std::string u8(const QString &text)
{
    return text.toStdString();
}

QString qs(js::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString textOf(const js::object &object, std::string_view key)
{
    const js::value *value = object.if_contains(key);
    return value && value->is_string() ? qs(value->get_string()) : QString();
}

qint64 intOf(const js::object &object, std::string_view key, qint64 fallback = 0)
{
    const js::value *value = object.if_contains(key);
    if (value && value->is_int64())
        return value->get_int64();
    if (value && value->is_uint64())
        return qint64(value->get_uint64());
    return fallback;
}

double numberOf(const js::object &object, std::string_view key, double fallback = 0)
{
    const js::value *value = object.if_contains(key);
    if (value && value->is_number())
        return value->to_number<double>();
    return fallback;
}

bool flagOf(const js::object &object, std::string_view key)
{
    const js::value *value = object.if_contains(key);
    return value && value->is_bool() && value->get_bool();
}

// The value under a key, or null when it is missing.
js::value valueOr(const js::object &object, std::string_view key, js::value fallback = nullptr)
{
    const js::value *value = object.if_contains(key);
    return value ? *value : fallback;
}

js::value textOrNull(const QString &text)
{
    if (text.isNull())
        return nullptr;
    return js::value(u8(text));
}

// Whole amounts as integers, others as reals.
js::value numberValue(double number)
{
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return js::value(qint64(number));
    return js::value(number);
}

QString amountText(double number)
{
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$")));
}

bool readJsonFile(const QString &path, js::value *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    *out = js::parse(js::string_view(bytes.constData(), std::size_t(bytes.size())), ec);
    if (ec) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(ec.message()));
        return false;
    }
    if (!out->is_object()) {
        *error = QStringLiteral("%1: expected a JSON object").arg(path);
        return false;
    }
    return true;
}

const js::array &arrayOf(const js::object &object, std::string_view key)
{
    static const js::array empty;
    const js::value *value = object.if_contains(key);
    return value && value->is_array() ? value->get_array() : empty;
}

QByteArray pbkdf2(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, 32);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

constexpr int kPasswordIterations = 20000;

} // namespace

DemoStore::DemoStore(const QString &siteBase, qint64 now)
    : m_siteBase(siteBase), m_now(now)
{
}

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
    static const QRegularExpression pattern(QStringLiteral("^([+-])(\\d+)([wdhm])$"));
    const auto match = pattern.match(qs(value->get_string()));
    if (!match.hasMatch())
        return m_now;
    const qint64 amount = match.captured(2).toLongLong();
    const QChar unit = match.captured(3).at(0);
    const qint64 seconds = unit == QLatin1Char('w') ? amount * 7 * 86400
                           : unit == QLatin1Char('d') ? amount * 86400
                           : unit == QLatin1Char('h') ? amount * 3600
                                                      : amount * 60;
    return match.captured(1) == QLatin1String("+") ? m_now + seconds : m_now - seconds;
}

bool DemoStore::load(const QString &directory, QString *error)
{
    js::value users, courses, contents, purchases, notifications, packages, blogs;
    if (!readJsonFile(directory + QStringLiteral("/users.json"), &users, error)
        || !readJsonFile(directory + QStringLiteral("/courses.json"), &courses, error)
        || !readJsonFile(directory + QStringLiteral("/contents.json"), &contents, error)
        || !readJsonFile(directory + QStringLiteral("/purchases.json"), &purchases, error)
        || !readJsonFile(directory + QStringLiteral("/notifications.json"), &notifications, error)
        || !readJsonFile(directory + QStringLiteral("/packages.json"), &packages, error)
        || !readJsonFile(directory + QStringLiteral("/blogs.json"), &blogs, error))
        return false;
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
        for (qint64 i = 0; i < read && i < leaves.size(); ++i)
            m_readItems[purchase.buyerId].insert(leaves.at(i)->id);
    }

    for (const js::value &entry : arrayOf(notifications.get_object(), "notifications")) {
        js::object n = entry.get_object();
        n["created_at"] = resolveTime(n.if_contains("created_at"));
        for (const js::value &reader : arrayOf(n, "_read_by"))
            m_seenNotifications[int(reader.to_number<qint64>())].insert(intOf(n, "id"));
        m_notifications << n;
    }
    std::stable_sort(m_notifications.begin(), m_notifications.end(),
                     [](const js::object &a, const js::object &b) {
                         return intOf(a, "created_at") > intOf(b, "created_at");
                     });

    for (const js::value &entry : arrayOf(packages.get_object(), "packages"))
        m_packages << entry.get_object();
    return true;
}

bool DemoStore::loadUsers(const js::object &root, QString *error)
{
    const js::object *groups = root.if_contains("groups") ? root.at("groups").if_object() : nullptr;
    auto add = [&](const js::value &entry, const char *defaultRole) -> bool {
        if (!entry.is_object()) {
            *error = QStringLiteral("users.json: a user is not an object");
            return false;
        }
        const js::object &u = entry.get_object();
        const int id = int(intOf(u, "id"));
        if (id <= 0 || m_users.contains(id)) {
            *error = QStringLiteral("users.json: missing or repeated id %1").arg(id);
            return false;
        }
        const QString role = u.contains("role_name") ? textOf(u, "role_name") : QLatin1String(defaultRole);
        js::object record;
        record["id"] = id;
        record["full_name"] = valueOr(u, "full_name");
        record["role_name"] = u8(role);
        record["bio"] = valueOr(u, "bio");
        record["offline"] = valueOr(u, "offline", false);
        record["offline_message"] = valueOr(u, "offline_message");
        record["verified"] = valueOr(u, "verified", role == QLatin1String("teacher"));
        record["rate"] = valueOr(u, "rate");
        record["avatar"] = u8(url(QStringLiteral("/store/avatars/%1.svg").arg(id)));
        record["meeting_status"] = valueOr(u, "meeting_status", "no");
        const QString group = textOf(u, "_group");
        record["user_group"] = groups && !group.isEmpty() ? valueOr(*groups, u8(group)) : js::value(nullptr);
        record["address"] = valueOr(u, "address");
        m_users.insert(id, record);
        return true;
    };

    for (const js::value &entry : arrayOf(root, "accounts")) {
        if (!add(entry, "user"))
            return false;
        const js::object &u = entry.get_object();
        Account account;
        account.email = textOf(u, "email");
        account.countryCode = textOf(u, "_country_code");
        account.mobile = normalizeMobile(account.countryCode, textOf(u, "_mobile"));
        account.salt = QByteArray::fromHex(textOf(u, "_salt").toLatin1());
        account.passwordHash = QByteArray::fromHex(textOf(u, "_password_hash").toLatin1());
        account.iterations = int(intOf(u, "_iterations", kPasswordIterations));
        if (account.mobile.isEmpty() || account.salt.isEmpty() || account.passwordHash.isEmpty()) {
            *error = QStringLiteral("users.json: account %1 lacks a phone or password").arg(intOf(u, "id"));
            return false;
        }
        m_accounts.insert(int(intOf(u, "id")), account);
    }
    for (const js::value &entry : arrayOf(root, "instructors")) {
        if (!add(entry, "teacher"))
            return false;
        m_instructorIds << int(intOf(entry.get_object(), "id"));
    }
    for (const js::value &entry : arrayOf(root, "students"))
        if (!add(entry, "user"))
            return false;
    for (const js::value &entry : arrayOf(root, "staff"))
        if (!add(entry, "admin"))
            return false;
    return true;
}

bool DemoStore::loadCourses(const js::object &root, QString *error)
{
    if (const js::value *badges = root.if_contains("badges"); badges && badges->is_object())
        m_badges = badges->get_object();
    QHash<QString, std::pair<qint64, QString>> categories;
    for (const js::value &entry : arrayOf(root, "categories")) {
        const js::object &c = entry.get_object();
        categories.insert(textOf(c, "slug"), {intOf(c, "id"), textOf(c, "title")});
    }
    auto add = [&](const js::value &entry, bool bundle) -> bool {
        Course course;
        course.data = entry.get_object();
        // Numbers the store reads itself must be numbers in the file too, or
        // a typo would silently turn into a free course.
        for (const char *key : {"id", "teacher", "discount_percent", "duration", "sales_count_number",
                                "students_count", "reviews_count"}) {
            const js::value *v = course.data.if_contains(key);
            if (v && !v->is_int64()) {
                *error = QStringLiteral("courses.json: %1 of course %2 must be an integer")
                             .arg(QLatin1String(key), QString::fromStdString(js::serialize(course.data["id"])));
                return false;
            }
        }
        if (const js::value *price = course.data.if_contains("price"); !price || !price->is_number()) {
            *error = QStringLiteral("courses.json: course %1 needs a numeric price")
                         .arg(QString::fromStdString(js::serialize(course.data["id"])));
            return false;
        }
        course.id = intOf(course.data, "id");
        course.bundle = bundle;
        course.price = numberOf(course.data, "price");
        course.discountPercent = int(intOf(course.data, "discount_percent"));
        course.createdAt = resolveTime(course.data.if_contains("created_at"));
        if (const js::value *start = course.data.if_contains("start_date"); start && !start->is_null())
            course.startDate = resolveTime(start);
        course.motif = textOf(course.data, "_motif");
        course.categorySlug = textOf(course.data, "_category");
        const auto category = categories.value(course.categorySlug);
        course.categoryId = category.first;
        course.data["category"] = u8(category.second);
        if (course.id <= 0 || category.first == 0
            || !m_users.contains(int(intOf(course.data, "teacher")))) {
            *error = QStringLiteral("courses.json: course %1 lacks an id, a category or a teacher").arg(course.id);
            return false;
        }
        m_courses << course;
        return true;
    };
    for (const js::value &entry : arrayOf(root, "courses"))
        if (!add(entry, false))
            return false;
    for (const js::value &entry : arrayOf(root, "bundles"))
        if (!add(entry, true))
            return false;
    return true;
}

bool DemoStore::loadContents(const js::object &root, QString *error)
{
    const js::value *fallback = root.if_contains("default");
    for (const Course &course : std::as_const(m_courses)) {
        if (course.bundle)
            continue;
        const js::value *outline = root.if_contains(std::to_string(course.id));
        if (!outline)
            outline = fallback;
        if (!outline || !outline->is_array()) {
            *error = QStringLiteral("contents.json: no outline for course %1").arg(course.id);
            return false;
        }
        qint64 nextItem = course.id * 1000 + 1;
        QList<Chapter> chapters;
        int chapterNumber = 0;
        for (const js::value &chapterEntry : outline->get_array()) {
            const js::object &c = chapterEntry.get_object();
            Chapter chapter;
            chapter.id = course.id * 100 + ++chapterNumber;
            chapter.title = textOf(c, "title");
            chapter.createdAt = course.createdAt + chapterNumber * 86400;
            std::function<QList<Item>(const js::array &, qint64)> readItems =
                [&](const js::array &entries, qint64 createdAt) {
                    QList<Item> items;
                    for (const js::value &itemEntry : entries) {
                        const js::object &i = itemEntry.get_object();
                        Item item;
                        item.id = nextItem++;
                        item.kind = textOf(i, "kind");
                        item.title = textOf(i, "title");
                        item.summary = textOf(i, "summary");
                        item.minutes = int(intOf(i, "minutes"));
                        item.locked = flagOf(i, "_locked");
                        item.noLink = flagOf(i, "_no_link");
                        item.createdAt = createdAt + items.size() * 3600;
                        item.items = readItems(arrayOf(i, "items"), item.createdAt);
                        items << item;
                    }
                    return items;
                };
            chapter.items = readItems(arrayOf(c, "items"), chapter.createdAt);
            chapters << chapter;
        }
        m_contents.insert(course.id, chapters);
    }
    return true;
}

bool DemoStore::loadBlogs(const js::object &root, QString *error)
{
    QHash<qint64, QString> categoryTitles;
    for (const js::value &entry : arrayOf(root, "categories")) {
        m_blogCategories << entry.get_object();
        categoryTitles.insert(intOf(entry.get_object(), "id"), textOf(entry.get_object(), "title"));
    }
    // The blog's own badges join the course badges.
    if (const js::value *badges = root.if_contains("badges"); badges && badges->is_object())
        for (const auto &badge : badges->get_object())
            m_badges[badge.key()] = badge.value();
    for (const js::value &entry : arrayOf(root, "articles")) {
        js::object blog = entry.get_object();
        const qint64 blogId = intOf(blog, "id");
        blog["created_at"] = resolveTime(blog.if_contains("created_at"));
        blog["category"] = u8(categoryTitles.value(intOf(blog, "category")));
        // An article may have no author.
        if (blog.contains("author") && !m_users.contains(int(intOf(blog, "author")))) {
            *error = QStringLiteral("blogs.json: article %1 has an unknown author").arg(blogId);
            return false;
        }
        auto addComment = [&](const js::object &c, std::optional<qint64> parent) -> bool {
            Comment comment;
            comment.id = intOf(c, "id");
            comment.blogId = blogId;
            comment.parentId = parent;
            comment.userId = int(intOf(c, "user"));
            comment.createdAt = resolveTime(c.if_contains("create_at"));
            comment.text = textOf(c, "comment");
            if (!m_users.contains(comment.userId) || comment.id <= 0) {
                *error = QStringLiteral("blogs.json: comment %1 lacks an id or a known user").arg(comment.id);
                return false;
            }
            m_comments << comment;
            m_nextCommentId = std::max(m_nextCommentId, comment.id + 1);
            return true;
        };
        for (const js::value &c : arrayOf(blog, "comments")) {
            if (!addComment(c.get_object(), std::nullopt))
                return false;
            for (const js::value &r : arrayOf(c.get_object(), "replies"))
                if (!addComment(r.get_object(), intOf(c.get_object(), "id")))
                    return false;
        }
        blog.erase("comments");
        m_blogs << blog;
    }
    std::stable_sort(m_blogs.begin(), m_blogs.end(), [](const js::object &a, const js::object &b) {
        return intOf(a, "created_at") > intOf(b, "created_at");
    });
    return true;
}

// ---- accounts --------------------------------------------------------------

QString DemoStore::normalizeMobile(const QString &countryCode, const QString &mobile)
{
    QString digits;
    for (const QChar c : mobile)
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue()); // Arabic-Indic digits too
    QString code;
    for (const QChar c : countryCode)
        if (c.isDigit())
            code += QChar(u'0' + c.digitValue());
    if (digits.startsWith(QStringLiteral("00") + code) && !code.isEmpty())
        digits = digits.mid(2 + code.size());
    else if (!code.isEmpty() && digits.startsWith(code) && digits.size() - code.size() >= 8)
        digits = digits.mid(code.size());
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

QString DemoStore::phoneKey(const QString &countryCode, const QString &mobile)
{
    QString code;
    for (const QChar c : countryCode)
        if (c.isDigit())
            code += QChar(u'0' + c.digitValue());
    return QLatin1Char('+') + code + normalizeMobile(countryCode, mobile);
}

std::optional<int> DemoStore::findAccount(const QString &countryCode, const QString &mobile) const
{
    const QString key = phoneKey(countryCode, mobile);
    for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it)
        if (phoneKey(it->countryCode, it->mobile) == key)
            return it.key();
    return std::nullopt;
}

bool DemoStore::checkPassword(int accountId, const QString &password) const
{
    const auto it = m_accounts.constFind(accountId);
    if (it == m_accounts.constEnd())
        return false;
    return sameBytes(pbkdf2(password, it->salt, it->iterations), it->passwordHash);
}

void DemoStore::setPassword(int accountId, const QString &password)
{
    const auto it = m_accounts.find(accountId);
    if (it == m_accounts.end())
        return;
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    it->salt = salt;
    it->iterations = kPasswordIterations;
    it->passwordHash = pbkdf2(password, salt, it->iterations);
}

QString DemoStore::phoneOf(int accountId) const
{
    const Account account = m_accounts.value(accountId);
    return phoneKey(account.countryCode, account.mobile);
}

js::value DemoStore::withSite(const js::value &value) const
{
    // Links in sample texts are written as "{site}/..."; they point here.
    if (!value.is_string())
        return value;
    return js::value(u8(qs(value.get_string()).replace(QStringLiteral("{site}"), m_siteBase)));
}

js::object DemoStore::userRecord(int userId) const
{
    return m_users.value(userId);
}

js::object DemoStore::profile(int accountId) const
{
    // The e-mail only goes to its owner, at its place among the user keys.
    js::object record;
    for (const auto &member : m_users.value(accountId)) {
        record[member.key()] = member.value();
        if (member.key() == "offline")
            record["email"] = textOrNull(m_accounts.value(accountId).email);
    }
    return record;
}

js::array DemoStore::instructors() const
{
    js::array out;
    for (const int id : m_instructorIds)
        out.push_back(userRecord(id));
    return out;
}

// ---- catalogue ---------------------------------------------------------------

const DemoStore::Purchase *DemoStore::purchaseOf(int accountId, qint64 courseId) const
{
    for (const Purchase &purchase : m_purchases)
        if (purchase.buyerId == accountId && purchase.courseId == courseId)
            return &purchase;
    return nullptr;
}

js::array DemoStore::badgeRecords(const js::value *names, qint64 targetId, const char *targetType) const
{
    js::array out;
    if (!names || !names->is_array())
        return out;
    int index = 0;
    for (const js::value &name : names->get_array()) {
        const js::value *definition = name.is_string() ? m_badges.if_contains(name.get_string()) : nullptr;
        if (!definition || !definition->is_object())
            continue;
        const js::object &b = definition->get_object();
        const qint64 badgeId = intOf(b, "id");
        js::object badge;
        badge["id"] = badgeId;
        badge["icon"] = valueOr(b, "icon");
        badge["color"] = valueOr(b, "color");
        badge["background"] = valueOr(b, "background");
        badge["start_at"] = m_now - 30 * 86400;
        badge["end_at"] = m_now + 90 * 86400;
        badge["enable"] = 1;
        badge["created_at"] = m_now - 30 * 86400;
        badge["title"] = valueOr(b, "title");
        badge["translations"] = js::array{
            js::object{{"id", badgeId * 10 + 1}, {"offline_bank_specification_id", nullptr},
                       {"locale", "ar"}, {"title", valueOr(b, "title")}},
            js::object{{"id", badgeId * 10 + 2}, {"offline_bank_specification_id", nullptr},
                       {"locale", "en"}, {"title", valueOr(b, "title_en")}},
        };
        js::object entry;
        entry["id"] = targetId * 10 + ++index;
        entry["product_badge_id"] = badgeId;
        entry["targetable_id"] = targetId;
        entry["targetable_type"] = targetType;
        entry["badge"] = std::move(badge);
        out.push_back(std::move(entry));
    }
    return out;
}

js::object DemoStore::courseRecord(const Course &course, std::optional<int> viewer) const
{
    const js::object &d = course.data;
    const Purchase *purchase = viewer ? purchaseOf(*viewer, course.id) : nullptr;
    const bool free = course.price == 0;
    const double discount = std::round(course.price * course.discountPercent) / 100.0;
    const double finalPrice = course.price - discount;
    const auto priceText = [](double amount) {
        return amount == 0 ? QStringLiteral("Free") : amountText(amount) + QStringLiteral(" JOD");
    };
    const bool webinar = textOf(d, "type") == QLatin1String("webinar");

    qint64 lessons = 0;
    qint64 duration = intOf(d, "duration");
    if (course.bundle) {
        duration = 0;
        for (const js::value &id : arrayOf(d, "_courses"))
            for (const Course &c : m_courses)
                if (c.id == id.to_number<qint64>()) {
                    lessons += leafItems(c.id).size();
                    duration += intOf(c.data, "duration");
                }
    } else {
        lessons = leafItems(course.id).size();
    }

    const QString cover = url(QStringLiteral("/store/covers/%1.svg").arg(course.id));
    js::object r;
    r["thumbnail"] = u8(cover);
    r["image"] = u8(cover);
    r["auth"] = viewer.has_value();
    r["can"] = js::object{{"pin", false}, {"resolve", false}, {"update", false},
                          {"view", free || purchase != nullptr}};
    r["can_view_error"] = nullptr;
    r["id"] = course.id;
    r["status"] = "active";
    r["label"] = valueOr(d, "label");
    r["title"] = valueOr(d, "title");
    r["description"] = valueOr(d, "description", "");
    r["type"] = course.bundle ? js::value("bundle") : valueOr(d, "type", "course");
    r["link"] = u8(url(QStringLiteral("/%1/%2").arg(course.bundle ? QStringLiteral("bundles") : QStringLiteral("course"),
                                                    textOf(d, "_slug"))));
    r["access_days"] = valueOr(d, "access_days");
    r["sales_count_number"] = intOf(d, "sales_count_number");
    r["live_webinar_status"] = webinar ? js::value(course.startDate && *course.startDate > m_now ? "not_conducted"
                                                                                                 : "finished")
                                       : js::value(nullptr);
    r["auth_has_bought"] = purchase != nullptr;
    r["sales"] = js::object{{"count", intOf(d, "sales_count_number")},
                            {"amount", numberValue(intOf(d, "sales_count_number") * finalPrice)}};
    r["is_favorite"] = false;
    r["expired"] = false;
    r["expire_on"] = 0;
    r["price_string"] = u8(priceText(course.price));
    r["best_ticket_string"] = u8(priceText(finalPrice));
    r["price"] = numberValue(course.price);
    r["tax"] = 0;
    r["tax_with_discount"] = 0;
    r["best_ticket_price"] = numberValue(finalPrice);
    r["discount_percent"] = course.discountPercent;
    r["course_page_tax"] = 0;
    r["price_with_discount"] = numberValue(finalPrice);
    r["discount_amount"] = qint64(std::lround(discount));
    if (course.discountPercent > 0) {
        r["active_special_offer"] = js::object{
            {"id", course.id + 700},
            {"creator_id", intOf(d, "teacher")},
            {"webinar_id", course.bundle ? js::value(nullptr) : js::value(course.id)},
            {"bundle_id", course.bundle ? js::value(course.id) : js::value(nullptr)},
            {"subscribe_id", nullptr},
            {"registration_package_id", nullptr},
            {"name", valueOr(d, "_offer", "عرض خاص")},
            {"percent", course.discountPercent},
            {"status", "active"},
            {"created_at", m_now - 5 * 86400},
            {"from_date", m_now - 5 * 86400},
            {"to_date", m_now + 25 * 86400},
        };
    } else {
        r["active_special_offer"] = nullptr;
    }
    r["duration"] = duration;
    r["teacher"] = userRecord(int(intOf(d, "teacher")));
    r["students_count"] = intOf(d, "students_count");
    r["rate"] = valueOr(d, "rate", 0);
    r["rate_type"] = valueOr(d, "rate_type", js::object{{"content_quality", 0.0}, {"instructor_skills", 0.0},
                                                        {"purchase_worth", 0.0}, {"support_quality", 0.0}});
    r["created_at"] = course.createdAt;
    r["start_date"] = course.startDate ? js::value(*course.startDate) : js::value(nullptr);
    r["purchased_at"] = purchase ? js::value(purchase->createdAt) : js::value(nullptr);
    r["reviews_count"] = intOf(d, "reviews_count");
    r["points"] = valueOr(d, "points");
    if (purchase) {
        const int progress = progressPercent(course.id, *viewer);
        r["progress"] = progress;
        r["progress_percent"] = progress;
    } else {
        r["progress"] = nullptr;
        r["progress_percent"] = nullptr;
    }
    r["category"] = valueOr(d, "category");
    r["capacity"] = valueOr(d, "capacity");
    r["reserved_meeting"] = "";
    r["reserved_meeting_user_time_zone"] = "";
    r["isPrivate"] = 0;
    r["lessons"] = lessons;
    r["translations"] = js::array{
        js::object{{"id", course.id * 10 + 1}, {"offline_bank_specification_id", nullptr},
                   {"locale", "ar"}, {"title", valueOr(d, "title")}},
        js::object{{"id", course.id * 10 + 2}, {"offline_bank_specification_id", nullptr},
                   {"locale", "en"}, {"title", valueOr(d, "_title_en", valueOr(d, "title"))}},
    };
    r["badges"] = badgeRecords(d.if_contains("_badges"), course.id, "webinar");
    return r;
}

QList<const DemoStore::Course *> DemoStore::selectCourses(const CourseQuery &query, bool bundles) const
{
    QList<const Course *> out;
    for (const Course &course : m_courses) {
        if (course.bundle != bundles)
            continue;
        if (query.upcoming && !(course.startDate && *course.startDate > m_now))
            continue;
        if (query.free && course.price != 0)
            continue;
        if (query.discount && course.discountPercent <= 0)
            continue;
        if (query.downloadable && !flagOf(course.data, "_downloadable"))
            continue;
        if (query.reward && intOf(course.data, "points") <= 0)
            continue;
        if (!query.filterOptions.isEmpty()
            && !query.filterOptions.contains(course.categorySlug)
            && !query.filterOptions.contains(QString::number(course.categoryId)))
            continue;
        out << &course;
    }
    const auto by = [&](auto key, bool descending) {
        std::stable_sort(out.begin(), out.end(), [&](const Course *a, const Course *b) {
            return descending ? key(a) > key(b) : key(a) < key(b);
        });
    };
    if (query.sort == QLatin1String("bestsellers"))
        by([](const Course *c) { return double(intOf(c->data, "sales_count_number")); }, true);
    else if (query.sort == QLatin1String("best_rates"))
        by([](const Course *c) { return numberOf(c->data, "rate"); }, true);
    else if (query.sort == QLatin1String("expensive"))
        by([](const Course *c) { return c->price; }, true);
    else if (query.sort == QLatin1String("inexpensive"))
        by([](const Course *c) { return c->price; }, false);
    else // "newest" and the default order
        by([](const Course *c) { return double(c->createdAt); }, true);

    const qint64 from = std::min<qint64>(query.offset, out.size());
    const qint64 count = std::min<qint64>(query.limit.value_or(out.size()), out.size() - from);
    return out.mid(from, count);
}

js::array DemoStore::courses(const CourseQuery &query, std::optional<int> viewer) const
{
    js::array out;
    for (const Course *course : selectCourses(query, false))
        out.push_back(courseRecord(*course, viewer));
    return out;
}

js::array DemoStore::bundles(const CourseQuery &query, std::optional<int> viewer) const
{
    js::array out;
    for (const Course *course : selectCourses(query, true))
        out.push_back(courseRecord(*course, viewer));
    return out;
}

js::array DemoStore::featuredCourses(std::optional<int> viewer) const
{
    js::array out;
    for (const Course &course : m_courses)
        if (!course.bundle && flagOf(course.data, "_featured"))
            out.push_back(courseRecord(course, viewer));
    return out;
}

js::array DemoStore::packages() const
{
    js::array out;
    for (const js::object &p : m_packages) {
        const qint64 id = intOf(p, "id");
        js::object r;
        r["id"] = id;
        r["description"] = valueOr(p, "description");
        r["price"] = valueOr(p, "price");
        r["image"] = u8(url(QStringLiteral("/store/packages/%1.svg").arg(id)));
        r["status"] = valueOr(p, "status", "active");
        r["name"] = valueOr(p, "name");
        r["how_much_webinar_can_select"] = valueOr(p, "how_much_webinar_can_select");
        r["type"] = valueOr(p, "type", "webinar");
        out.push_back(std::move(r));
    }
    return out;
}

js::array DemoStore::purchases(int accountId) const
{
    js::array out;
    QList<const Purchase *> mine;
    for (const Purchase &purchase : m_purchases)
        if (purchase.buyerId == accountId)
            mine << &purchase;
    std::stable_sort(mine.begin(), mine.end(),
                     [](const Purchase *a, const Purchase *b) { return a->createdAt > b->createdAt; });
    for (const Purchase *purchase : std::as_const(mine)) {
        const Course *course = nullptr;
        for (const Course &c : m_courses)
            if (c.id == purchase->courseId && !c.bundle)
                course = &c;
        const double discount = std::round(course->price * course->discountPercent) / 100.0;
        const double total = course->price - discount;
        js::object r;
        r["id"] = purchase->id;
        r["seller_id"] = intOf(course->data, "teacher");
        r["buyer_id"] = accountId;
        r["order_id"] = purchase->id + 5000;
        r["webinar_id"] = course->id;
        for (const char *key : {"bundle_id", "meeting_id", "meeting_time_id", "subscribe_id", "ticket_id",
                                "promotion_id", "product_order_id", "registration_package_id",
                                "installment_payment_id", "gift_id"})
            r[key] = nullptr;
        r["payment_method"] = u8(purchase->paymentMethod.isEmpty() ? QStringLiteral("credit")
                                                                   : purchase->paymentMethod);
        r["type"] = "webinar";
        r["amount"] = u8(amountText(course->price));
        r["tax"] = "0";
        r["commission"] = u8(amountText(std::round(total * 20) / 100.0));
        r["discount"] = u8(amountText(discount));
        r["total_amount"] = u8(amountText(total));
        r["product_delivery_fee"] = 0;
        r["manual_added"] = 0;
        r["access_to_purchased_item"] = 1;
        r["created_at"] = purchase->createdAt;
        r["refund_at"] = nullptr;
        r["expired"] = false;
        r["expired_at"] = nullptr;
        r["webinar"] = courseRecord(*course, accountId);
        r["bundle"] = nullptr;
        out.push_back(std::move(r));
    }
    return out;
}

// ---- course content ------------------------------------------------------------

QList<const DemoStore::Item *> DemoStore::leafItems(qint64 courseId) const
{
    QList<const Item *> out;
    std::function<void(const QList<Item> &)> walk = [&](const QList<Item> &items) {
        for (const Item &item : items) {
            if (item.kind == QLatin1String("text"))
                walk(item.items);
            else
                out << &item;
        }
    };
    const auto it = m_contents.constFind(courseId);
    if (it != m_contents.constEnd())
        for (const Chapter &chapter : *it)
            walk(chapter.items);
    return out;
}

qint64 DemoStore::firstVideo(qint64 courseId) const
{
    std::function<qint64(const QList<Item> &)> walk = [&](const QList<Item> &items) -> qint64 {
        for (const Item &item : items) {
            // What the client plays first: any item but a text or a document.
            if (item.kind != QLatin1String("text") && item.kind != QLatin1String("pdf") && !item.noLink)
                return item.id;
            if (const qint64 below = walk(item.items))
                return below;
        }
        return 0;
    };
    for (const Chapter &chapter : m_contents.value(courseId))
        if (const qint64 found = walk(chapter.items))
            return found;
    return 0;
}

const DemoStore::Item *DemoStore::findItem(qint64 courseId, qint64 itemId) const
{
    const Item *found = nullptr;
    std::function<void(const QList<Item> &)> walk = [&](const QList<Item> &items) {
        for (const Item &item : items) {
            if (item.id == itemId)
                found = &item;
            walk(item.items);
        }
    };
    const auto it = m_contents.constFind(courseId);
    if (it != m_contents.constEnd())
        for (const Chapter &chapter : *it)
            walk(chapter.items);
    return found;
}

int DemoStore::progressPercent(qint64 courseId, int accountId) const
{
    const QList<const Item *> leaves = leafItems(courseId);
    if (leaves.isEmpty())
        return 0;
    const QSet<qint64> read = m_readItems.value(accountId);
    const auto done = std::count_if(leaves.cbegin(), leaves.cend(),
                                    [&](const Item *item) { return read.contains(item->id); });
    return int(std::lround(100.0 * double(done) / double(leaves.size())));
}

DemoStore::ContentAccess DemoStore::contentAccess(qint64 courseId, int accountId) const
{
    for (const Course &course : m_courses) {
        if (course.id != courseId || course.bundle)
            continue;
        if (course.price == 0 || purchaseOf(accountId, courseId))
            return ContentAccess::Granted;
        return ContentAccess::NotPurchased;
    }
    return ContentAccess::UnknownCourse;
}

js::object DemoStore::itemRecord(qint64 courseId, const Item &item, int accountId, qint64 firstVideoId) const
{
    const bool text = item.kind == QLatin1String("text");
    const bool pdf = item.kind == QLatin1String("pdf");
    const bool session = item.kind == QLatin1String("session");
    js::object r;
    r["can"] = js::object{{"pin", false}, {"resolve", false}, {"update", false}, {"view", !item.locked}};
    r["can_view_error"] = nullptr;
    r["auth_has_read"] = m_readItems.value(accountId).contains(item.id);
    r["type"] = text ? "text_lesson" : session ? "session" : "file";
    r["created_at"] = item.createdAt;
    r["link"] = nullptr;
    r["id"] = item.id;
    r["title"] = u8(item.title);
    r["file_type"] = text ? js::value(nullptr) : pdf ? js::value("pdf") : js::value("video");
    r["storage"] = text || session ? js::value(nullptr) : js::value("upload");
    if (pdf)
        r["volume"] = u8(QStringLiteral("%1 MB").arg(0.4 + double(item.id % 17) / 10.0, 0, 'f', 1));
    else if (!text)
        r["volume"] = u8(QStringLiteral("%1 MB").arg(double(item.minutes) * 7.3, 0, 'f', 1));
    else
        r["volume"] = nullptr;
    if (pdf)
        r["video_link"] = u8(QStringLiteral("/store/courses/%1/files/%2.pdf").arg(courseId).arg(item.id));
    else if (item.noLink)
        r["video_link"] = "";
    else if (!text)
        r["video_link"] = u8(QStringLiteral("/store/courses/%1/lessons/%2/%3.m3u8")
                                 .arg(courseId)
                                 .arg(item.id)
                                 .arg(item.id == firstVideoId ? QStringLiteral("master") : QStringLiteral("index")));
    else
        r["video_link"] = nullptr;
    r["downloadable"] = pdf ? 1 : 0;
    r["time"] = text || pdf ? js::value(nullptr) : js::value(item.minutes);
    r["question_count"] = nullptr;
    r["date"] = session ? js::value(item.createdAt) : js::value(nullptr);
    r["summary"] = textOrNull(item.summary.isEmpty() ? QString() : item.summary);
    r["access_after_day"] = nullptr;
    r["check_previous_parts"] = 0;
    r["status"] = "active";
    js::array sub;
    for (const Item &child : item.items)
        sub.push_back(itemRecord(courseId, child, accountId, firstVideoId));
    r["sub_items"] = std::move(sub);
    return r;
}

js::array DemoStore::content(qint64 courseId, int accountId) const
{
    js::array out;
    const qint64 first = firstVideo(courseId);
    for (const Chapter &chapter : m_contents.value(courseId)) {
        js::object c;
        c["type"] = "chapter";
        c["id"] = chapter.id;
        c["title"] = u8(chapter.title);
        c["topics_count"] = chapter.items.size();
        c["created_at"] = chapter.createdAt;
        c["check_all_contents_pass"] = 0;
        js::array items;
        for (const Item &item : chapter.items)
            items.push_back(itemRecord(courseId, item, accountId, first));
        c["items"] = std::move(items);
        out.push_back(std::move(c));
    }
    return out;
}

bool DemoStore::setItemRead(qint64 courseId, int accountId, const QString &itemKind, qint64 itemId, bool read)
{
    const Item *item = findItem(courseId, itemId);
    if (!item)
        return false;
    const QString kind = item->kind == QLatin1String("text")  ? QStringLiteral("text_lesson_id")
                         : item->kind == QLatin1String("session") ? QStringLiteral("session_id")
                                                                  : QStringLiteral("file_id");
    if (kind != itemKind)
        return false;
    if (read)
        m_readItems[accountId].insert(itemId);
    else
        m_readItems[accountId].remove(itemId);
    return true;
}

// ---- notifications -----------------------------------------------------------------

js::array DemoStore::notifications(int accountId) const
{
    js::array out;
    const QSet<qint64> seen = m_seenNotifications.value(accountId);
    for (const js::object &n : m_notifications) {
        const js::array &audience = arrayOf(n, "_for");
        if (std::none_of(audience.begin(), audience.end(),
                         [&](const js::value &v) { return v.to_number<qint64>() == accountId; }))
            continue;
        const qint64 id = intOf(n, "id");
        js::object r;
        r["id"] = id;
        r["title"] = valueOr(n, "title");
        r["message"] = withSite(valueOr(n, "message"));
        r["type"] = valueOr(n, "type", "single");
        r["status"] = seen.contains(id) ? "read" : "unread";
        r["created_at"] = intOf(n, "created_at");
        out.push_back(std::move(r));
    }
    return out;
}

bool DemoStore::markNotificationSeen(int accountId, qint64 id)
{
    for (const js::object &n : std::as_const(m_notifications)) {
        if (intOf(n, "id") != id)
            continue;
        const js::array &audience = arrayOf(n, "_for");
        if (std::none_of(audience.begin(), audience.end(),
                         [&](const js::value &v) { return v.to_number<qint64>() == accountId; }))
            return false;
        m_seenNotifications[accountId].insert(id);
        return true;
    }
    return false;
}

// ---- blog --------------------------------------------------------------------------

int DemoStore::commentCount(qint64 blogId) const
{
    return int(std::count_if(m_comments.cbegin(), m_comments.cend(),
                             [&](const Comment &c) { return c.blogId == blogId; }));
}

js::object DemoStore::blogSummary(const js::object &blog) const
{
    const qint64 id = intOf(blog, "id");
    js::object r;
    r["id"] = id;
    r["title"] = valueOr(blog, "title");
    r["image"] = u8(url(QStringLiteral("/store/blogs/%1.svg").arg(id)));
    r["description"] = withSite(valueOr(blog, "description"));
    r["created_at"] = intOf(blog, "created_at");
    if (blog.contains("author"))
        r["author"] = userRecord(int(intOf(blog, "author")));
    r["comment_count"] = commentCount(id);
    r["category"] = valueOr(blog, "category");
    return r;
}

js::object DemoStore::commentRecord(const Comment &comment, const js::object &blogShort) const
{
    const auto userType = [this](int userId) {
        const QString role = textOf(m_users.value(userId), "role_name");
        return role == QLatin1String("teacher") || role == QLatin1String("admin") ? role : QStringLiteral("student");
    };
    js::object r;
    r["id"] = comment.id;
    r["status"] = "active";
    r["comment_user_type"] = u8(userType(comment.userId));
    r["create_at"] = comment.createdAt;
    r["comment"] = u8(comment.text);
    r["blog"] = blogShort;
    r["user"] = userRecord(comment.userId);
    js::array replies;
    if (!comment.parentId) {
        for (const Comment &reply : m_comments) {
            if (reply.parentId != comment.id)
                continue;
            js::object rr;
            rr["id"] = reply.id;
            rr["comment_user_type"] = u8(userType(reply.userId));
            rr["user"] = userRecord(reply.userId);
            rr["create_at"] = reply.createdAt;
            rr["comment"] = u8(reply.text);
            replies.push_back(std::move(rr));
        }
    }
    r["replies"] = std::move(replies);
    return r;
}

js::object DemoStore::blogRecord(const js::object &blog) const
{
    const qint64 id = intOf(blog, "id");
    const js::object summary = blogSummary(blog);
    js::object r;
    r["id"] = id;
    r["title"] = valueOr(blog, "title");
    r["image"] = summary.at("image");
    r["description"] = withSite(valueOr(blog, "description"));
    r["content"] = withSite(valueOr(blog, "content"));
    r["created_at"] = summary.at("created_at");
    r["locale"] = valueOr(blog, "locale", "ar");
    if (const js::value *author = summary.if_contains("author"))
        r["author"] = *author;
    r["comment_count"] = summary.at("comment_count");
    // Like the platform, replies are listed among the comments as well as
    // under the comment they answer.
    js::array comments;
    QList<const Comment *> mine;
    for (const Comment &comment : m_comments)
        if (comment.blogId == id)
            mine << &comment;
    std::stable_sort(mine.begin(), mine.end(),
                     [](const Comment *a, const Comment *b) { return a->createdAt < b->createdAt; });
    for (const Comment *comment : std::as_const(mine))
        comments.push_back(commentRecord(*comment, summary));
    r["comments"] = std::move(comments);
    r["category"] = valueOr(blog, "category");
    r["badges"] = badgeRecords(blog.if_contains("_badges"), id, "blog");
    return r;
}

js::array DemoStore::blogs(qint64 offset, std::optional<qint64> limit) const
{
    js::array out;
    const qint64 from = std::min<qint64>(offset, m_blogs.size());
    const qint64 to = std::min<qint64>(from + limit.value_or(m_blogs.size()), m_blogs.size());
    for (qint64 i = from; i < to; ++i)
        out.push_back(blogRecord(m_blogs.at(i)));
    return out;
}

void DemoStore::generateBlogArticles(int total)
{
    struct Template {
        const char *title;
        const char *motif;
        int category;
        const char *lead;
    };
    static const Template templates[] = {
        {"خطوات عملية لمراجعة الرياضيات", "tips", 1,
         "الرياضيات مادة تراكمية، وكل درس فيها يبني على ما قبله؛ لذلك تبدأ المراجعة الناجحة من الأساسيات."},
        {"تحديثات جديدة على المنصة", "news", 2,
         "أضفنا هذا الشهر مجموعة من التحسينات التي طلبها طلابنا، من سرعة تحميل الدروس إلى ترتيب الملفات."},
        {"كيف تستفيد من الذكاء الاصطناعي في دراستك؟", "tech", 3,
         "أدوات الذكاء الاصطناعي لا تغني عن الفهم، لكنها تساعدك على تنظيم الأفكار وتوليد أسئلة للتدريب."},
        {"من الصفر إلى التفوق: قصة طالب مثابر", "success", 4,
         "بدأ العام بدرجات متوسطة وقلق كبير، وأنهاه بين الأوائل بعد أن غيّر طريقة دراسته لا عدد ساعاتها."},
        {"النوم الجيد سرّ التركيز", "tips", 1,
         "تؤكد الدراسات أن النوم سبع ساعات على الأقل يحسّن الذاكرة ويزيد القدرة على حل المسائل."},
        {"دليل الاختبارات القصيرة على المنصة", "news", 2,
         "تساعدك الاختبارات القصيرة بعد كل وحدة على معرفة مستواك قبل الامتحان النهائي."},
    };
    static const char *const bodies[] = {
        "<h3>ابدأ بخطة واضحة</h3><p>اكتب أهدافك لكل أسبوع، وقسّمها إلى مهام صغيرة يمكن إنجازها في جلسة واحدة. "
        "عندما تنجز مهمة، ضع عليها علامة؛ فهذا الإحساس بالتقدم يدفعك إلى الاستمرار.</p>",
        "<h3>تدرّب بالأسئلة</h3><p>حلّ الأسئلة يكشف لك ما لم تفهمه بعد. اختر أسئلة متدرجة الصعوبة، "
        "وراجع الحل النموذجي بعد كل محاولة، ودوّن أخطاءك المتكررة في <b>دفتر الأخطاء</b>.</p>",
        "<ul><li>خصّص مكاناً هادئاً للدراسة.</li><li>أبعد الهاتف أثناء الجلسة.</li>"
        "<li>خذ استراحة قصيرة كل خمسٍ وعشرين دقيقة.</li></ul>",
        "<p>ولا تنسَ أن الاستمرار أهم من الكمال؛ يوم دراسي متوسط خير من يوم ضائع بانتظار المزاج المثالي. "
        "شاركنا تجربتك في التعليقات، فقد تساعد طالباً آخر.</p>",
    };
    static const char *const comments[] = {
        "شكراً على المقال، نصائح مفيدة جداً.",
        "جربت هذه الطريقة الأسبوع الماضي ولاحظت فرقاً واضحاً في تركيزي، أتمنى أن تنشروا المزيد من المقالات المشابهة.",
        "هل يمكن تطبيق هذا على مادة الفيزياء أيضاً؟",
        "Great tips, thank you!",
    };
    static const char *const replies[] = {
        "بالتأكيد، الفكرة نفسها تنفع مع كل المواد العلمية.",
        "يسعدنا ذلك، بالتوفيق في امتحاناتك!",
    };
    static const char *const badges[] = {"featured", "editor_pick", "trending", "new", "odd_colour"};
    static const int writers[] = {101, 102, 103, 104, 105, 106, 107, 301};
    static const int students[] = {201, 202, 203, 204, 205, 1};

    qint64 nextId = 0;
    for (const js::object &b : std::as_const(m_blogs))
        nextId = std::max(nextId, intOf(b, "id"));
    QHash<qint64, QString> categoryTitles;
    for (const js::object &c : std::as_const(m_blogCategories))
        categoryTitles.insert(intOf(c, "id"), textOf(c, "title"));
    qint64 oldest = m_now;
    for (const js::object &b : std::as_const(m_blogs))
        oldest = std::min(oldest, intOf(b, "created_at"));

    for (int n = 0; int(m_blogs.size()) < total; ++n) {
        const Template &t = templates[n % std::size(templates)];
        const qint64 id = ++nextId;
        js::object blog;
        blog["id"] = id;
        blog["title"] = u8(QString::fromUtf8(t.title) + QStringLiteral(" (%1)").arg(QLocale(QStringLiteral("ar")).toString(n + 1)));
        blog["_motif"] = t.motif;
        blog["created_at"] = oldest - qint64(n + 1) * 86400 - (n % 7) * 3600;
        blog["locale"] = "ar";
        blog["category"] = u8(categoryTitles.value(t.category));
        // Every fifth article has no author.
        if (n % 5 != 4)
            blog["author"] = writers[n % std::size(writers)];
        blog["description"] = u8(QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(t.lead)));
        QString content = QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(t.lead));
        for (int i = 0; i < 4; ++i)
            content += QString::fromUtf8(bodies[(n + i) % std::size(bodies)]);
        blog["content"] = u8(content);
        // Every third article carries a badge, in turn from the list.
        if (n % 3 == 0)
            blog["_badges"] = js::array{badges[(n / 3) % std::size(badges)]};
        m_blogs << blog;

        // Every fourth article has no comment; the others one or two, the
        // first with a reply.
        if (n % 4 == 3)
            continue;
        const int count = 1 + n % 2;
        for (int c = 0; c < count; ++c) {
            Comment comment;
            comment.id = m_nextCommentId++;
            comment.blogId = id;
            comment.userId = students[(n + c) % std::size(students)];
            comment.createdAt = intOf(blog, "created_at") + 3600 * (c + 1);
            comment.text = QString::fromUtf8(comments[(n + c) % std::size(comments)]);
            m_comments << comment;
            if (c == 0) {
                Comment reply = comment;
                reply.id = m_nextCommentId++;
                reply.parentId = comment.id;
                reply.userId = blog.contains("author") ? int(intOf(blog, "author")) : 301;
                reply.createdAt = comment.createdAt + 1800;
                reply.text = QString::fromUtf8(replies[n % std::size(replies)]);
                m_comments << reply;
            }
        }
    }
}

// ---- the large data set -------------------------------------------------------------

void DemoStore::copyContent(qint64 fromCourse, qint64 toCourse)
{
    // Same outline, ids made from the new course's id like the loaded ones.
    QList<Chapter> chapters = m_contents.value(fromCourse);
    qint64 nextItem = toCourse * 1000 + 1;
    std::function<void(QList<Item> &)> renumber = [&](QList<Item> &items) {
        for (Item &item : items) {
            item.id = nextItem++;
            renumber(item.items);
        }
    };
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        chapters[i].id = toCourse * 100 + i + 1;
        renumber(chapters[i].items);
    }
    m_contents.insert(toCourse, chapters);
}

void DemoStore::generateLargeData(int accountId, const LargeSizes &sizes)
{
    static const char *const givenNames[] = {"أحمد", "ريم", "خالد", "نور", "يوسف", "هبة", "عمر", "سارة", "زيد", "ليلى"};
    static const char *const familyNames[] = {"العلي", "الشامي", "النجار", "الحسيني", "القاسم", "المصري", "الزعبي",
                                              "الكردي", "الخطيب", "البدوي", "السعدي"};
    static const char *const subjects[] = {"الجبر", "الميكانيكا", "الكيمياء العضوية", "القواعد", "بايثون",
                                           "الخلية", "البلاغة", "الهندسة", "الكهرباء", "المحادثة"};
    static const char *const levels[] = {"للمبتدئين", "المستوى المتوسط", "مراجعة شاملة", "تمارين محلولة"};

    qint64 nextUser = 1000;
    for (auto it = m_users.cbegin(); it != m_users.cend(); ++it)
        nextUser = std::max<qint64>(nextUser, it.key() + 1);
    const js::object teacherTemplate = m_users.value(m_instructorIds.value(0));
    for (int n = 0; m_instructorIds.size() < sizes.instructors; ++n) {
        const int id = int(nextUser++);
        js::object record = teacherTemplate;
        record["id"] = id;
        record["full_name"] = u8(QString::fromUtf8(givenNames[n % std::size(givenNames)]) + QLatin1Char(' ')
                                 + QString::fromUtf8(familyNames[n % std::size(familyNames)]));
        record["bio"] = n % 4 == 3 ? js::value("")
                                   : js::value(u8(QStringLiteral("مدرّس %1 بخبرة %2 سنوات في التعليم عن بُعد.")
                                                      .arg(QString::fromUtf8(subjects[n % std::size(subjects)]))
                                                      .arg(3 + n % 12)));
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
    const Course freeModel = *freeTemplate;
    const Course paidModel = *paidTemplate;
    int generated = 0;
    auto addCourse = [&](const Course &model, double price) {
        const int n = generated++;
        Course course = model;
        course.id = nextCourse++;
        course.price = price;
        course.discountPercent = price > 0 && n % 5 == 0 ? 20 : 0;
        course.createdAt = oldest - qint64(n + 1) * 86400;
        const QString title = QStringLiteral("%1 %2 (%3)")
                                  .arg(QString::fromUtf8(subjects[n % std::size(subjects)]),
                                       QString::fromUtf8(levels[(n / std::size(subjects)) % std::size(levels)]),
                                       QLocale(QStringLiteral("ar")).toString(n + 1));
        course.data["id"] = course.id;
        course.data["title"] = u8(title);
        course.data["_title_en"] = u8(QStringLiteral("Generated course %1").arg(n + 1));
        course.data["_slug"] = u8(QStringLiteral("generated-%1").arg(course.id));
        course.data["price"] = numberValue(price);
        course.data["discount_percent"] = course.discountPercent;
        course.data["teacher"] = m_instructorIds.at(n % m_instructorIds.size());
        course.data["duration"] = 3600 + (n % 40) * 900;
        course.data["sales_count_number"] = n % 300;
        course.data["students_count"] = n % 280;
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
        purchase.courseId = addCourse(paidModel, 20 + (n % 8) * 5);
        purchase.createdAt = firstPurchase - qint64(n + 1) * 3600;
        purchase.paymentMethod = QStringLiteral("credit");
        m_purchases << purchase;
        // Some progress in every other course.
        const QList<const Item *> leaves = leafItems(purchase.courseId);
        for (qsizetype i = 0; n % 2 == 0 && i < n % 7 && i < leaves.size(); ++i)
            m_readItems[accountId].insert(leaves.at(i)->id);
    }

    static const char *const notices[] = {
        "تذكير: جلسة مراجعة مباشرة غداً", "تمت إضافة درس جديد إلى دورتك", "تم تأكيد طلب الشراء",
        "لديك رد جديد على تعليقك", "عرض خاص على دورات هذا الأسبوع",
    };
    qint64 nextNotice = 1;
    qint64 oldestNotice = m_now;
    int held = 0;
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
        m_notifications << notice;
        // Most are read; every seventh is not.
        if (n % 7 != 0)
            m_seenNotifications[accountId].insert(id);
    }
}

js::array DemoStore::blogCategories() const
{
    js::array out;
    for (const js::object &c : m_blogCategories)
        out.push_back(js::object{{"id", intOf(c, "id")}, {"title", valueOr(c, "title")}});
    return out;
}

bool DemoStore::hasBlog(qint64 blogId) const
{
    return std::any_of(m_blogs.cbegin(), m_blogs.cend(),
                       [&](const js::object &b) { return intOf(b, "id") == blogId; });
}

std::optional<qint64> DemoStore::blogOfComment(qint64 commentId) const
{
    for (const Comment &comment : m_comments)
        if (comment.id == commentId)
            return comment.blogId;
    return std::nullopt;
}

qint64 DemoStore::addComment(int userId, qint64 blogId, std::optional<qint64> replyTo, const QString &text)
{
    // Replies stay one level deep: a reply to a reply joins its thread.
    std::optional<qint64> parent;
    if (replyTo) {
        for (const Comment &c : std::as_const(m_comments))
            if (c.id == *replyTo)
                parent = c.parentId ? c.parentId : std::optional<qint64>(c.id);
    }
    Comment comment;
    comment.id = m_nextCommentId++;
    comment.blogId = blogId;
    comment.parentId = parent;
    comment.userId = userId;
    comment.createdAt = QDateTime::currentSecsSinceEpoch();
    comment.text = text;
    m_comments << comment;
    return comment.id;
}

void DemoStore::addReport(int userId, qint64 commentId, const QString &message)
{
    m_reports << Report{userId, commentId, message};
}

// ---- files -------------------------------------------------------------------------

std::optional<DemoStore::File> DemoStore::storeFile(const QString &path, const QString &mediaDirectory) const
{
    static const QRegularExpression picture(QStringLiteral("^/store/(covers|avatars|blogs|packages)/(\\d+)\\.svg$"));
    static const QRegularExpression badge(QStringLiteral("^/store/badges/([a-z]+)\\.svg$"));
    static const QRegularExpression stream(
        QStringLiteral("^/store/courses/(\\d+)/lessons/(\\d+)/([A-Za-z0-9_-]+\\.(m3u8|ts|vtt))$"));
    static const QRegularExpression document(QStringLiteral("^/store/courses/(\\d+)/files/(\\d+)\\.pdf$"));
    const QByteArray svgType = "image/svg+xml";

    if (const auto m = picture.match(path); m.hasMatch()) {
        const qint64 id = m.captured(2).toLongLong();
        const QString kind = m.captured(1);
        if (kind == QLatin1String("covers")) {
            for (const Course &course : m_courses)
                if (course.id == id)
                    return File{svgType, DemoArt::cover(int(id), course.motif)};
        } else if (kind == QLatin1String("avatars")) {
            if (m_users.contains(int(id)))
                return File{svgType, DemoArt::avatar(int(id), textOf(m_users.value(int(id)), "full_name"))};
        } else if (kind == QLatin1String("blogs")) {
            for (const js::object &blog : m_blogs)
                if (intOf(blog, "id") == id)
                    return File{svgType, DemoArt::cover(int(id) + 2, textOf(blog, "_motif"))};
        } else {
            for (const js::object &p : m_packages)
                if (intOf(p, "id") == id)
                    return File{svgType, DemoArt::packageTile(int(id), int(intOf(p, "how_much_webinar_can_select")))};
        }
        return std::nullopt;
    }
    if (const auto m = badge.match(path); m.hasMatch()) {
        const QByteArray icon = DemoArt::badgeIcon(m.captured(1));
        if (icon.isEmpty())
            return std::nullopt;
        return File{svgType, icon};
    }
    if (const auto m = stream.match(path); m.hasMatch()) {
        const Item *item = findItem(m.captured(1).toLongLong(), m.captured(2).toLongLong());
        if (!item || (item->kind != QLatin1String("video") && item->kind != QLatin1String("session")))
            return std::nullopt;
        // Every lesson plays one of the clips made at build time.
        QFile file(QStringLiteral("%1/clip%2/%3").arg(mediaDirectory).arg(item->id % 3 + 1).arg(m.captured(3)));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QString extension = m.captured(4);
        const QByteArray type = extension == QLatin1String("m3u8") ? QByteArray("application/vnd.apple.mpegurl")
            : extension == QLatin1String("vtt")                    ? QByteArray("text/vtt; charset=utf-8")
                                                                   : QByteArray("video/mp2t");
        return File{type, file.readAll()};
    }
    if (const auto m = document.match(path); m.hasMatch()) {
        const qint64 courseId = m.captured(1).toLongLong();
        const Item *item = findItem(courseId, m.captured(2).toLongLong());
        if (!item || item->kind != QLatin1String("pdf"))
            return std::nullopt;
        QString courseTitle;
        for (const Course &course : m_courses)
            if (course.id == courseId)
                courseTitle = textOf(course.data, "_title_en");
        const QStringList lines = {
            QStringLiteral("Course: %1").arg(courseTitle),
            QStringLiteral("Document %1 of the course materials.").arg(item->id),
            QString(),
            QStringLiteral("These notes accompany the video lessons of this unit."),
            QStringLiteral("Work through the examples before the next lesson and keep"),
            QStringLiteral("your answers: the exercises of the following unit build on them."),
            QString(),
            QStringLiteral("1. Read the summary of the unit."),
            QStringLiteral("2. Solve the practice questions on your own."),
            QStringLiteral("3. Compare with the worked solutions in the next lesson."),
            QString(),
            QStringLiteral("Lumora demo server - sample document."),
        };
        return File{"application/pdf", DemoPdf::document(QStringLiteral("Lesson notes"), lines)};
    }
    return std::nullopt;
}

} // namespace lumora::demo
