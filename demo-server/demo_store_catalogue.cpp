// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"

#include <boost/json/serialize.hpp>

#include <QHash>

#include <algorithm>

// The catalogue: courses, bundles, packages and purchases.

namespace lumora::demo {

// Loads courses and bundles into m_courses and builds the JSON records for the course, package and
// purchase lists. A bundle is held as a Course with its bundle flag set, so both kinds share one
// loader, one filter and sort step and one record builder. The course lists and the purchase list
// hand each course to courseRecord, which adds prices, the viewer's purchase and progress, the
// teacher and the badges. m_users must be filled before loading, since a course with an unknown
// teacher is refused. Lesson counts and progress come from m_contents, which loadContents fills
// from m_courses afterwards.
bool DemoStore::loadCourses(const js::object &root, QString *error)
{
    if (const js::value *badges = root.if_contains("badges"); badges && badges->is_object())
        m_badges = badges->get_object();
    // Maps each category slug to its id and title. Looking up an unknown slug yields the pair 0
    // and empty text, which the final check on each course relies on.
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
        for (const char *key : {"id", "teacher", "discount_percent", "duration", "sales_count_number", "students_count",
                                "reviews_count"}) {
            // A missing key passes here; only a present value of another type is refused. For
            // discount_percent, 20 is accepted, while "20", 20.0 and null are errors.
            const js::value *v = course.data.if_contains(key);
            if (v && !v->is_int64()) {
                *error = QStringLiteral("courses.json: %1 of course %2 must be an integer")
                             .arg(QLatin1String(key), QString::fromStdString(js::serialize(course.data["id"])));
                return false;
            }
        }
        // Unlike the keys above, the price must be present, and it may be a fraction such as
        // 49.99. A free course has to state 0.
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
        // The title is written into the entry's own data, replacing any category given there,
        // because courseRecord later reads it from that object.
        course.data["category"] = u8(category.second);
        // A category id of 0 means the slug was not found, so a category in the file needs a
        // nonzero id to be usable.
        if (course.id <= 0 || category.first == 0 || !m_users.contains(int(intOf(course.data, "teacher")))) {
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

// Returns the first matching purchase, or null when the account has none for this course. The
// pointer refers into m_purchases and holds only until that list changes.
const DemoStore::Purchase *DemoStore::purchaseOf(int accountId, qint64 courseId) const
{
    for (const Purchase &purchase : m_purchases)
        if (purchase.buyerId == accountId && purchase.courseId == courseId)
            return &purchase;
    return nullptr;
}

// Turns a list of badge names into records by looking each name up in m_badges. Null, a value that
// is not an array, and names without an object definition add nothing instead of raising an error.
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
            js::object{{"id", badgeId * 10 + 1},
                       {"offline_bank_specification_id", nullptr},
                       {"locale", "ar"},
                       {"title", valueOr(b, "title")}},
            js::object{{"id", badgeId * 10 + 2},
                       {"offline_bank_specification_id", nullptr},
                       {"locale", "en"},
                       {"title", valueOr(b, "title_en")}},
        };
        js::object entry;
        // The index grows only for badges that are sent, so skipped names leave no gap. Course 12
        // gets 121, 122 and so on, which stays clear of course 13, starting at 131, for up to ten
        // badges.
        entry["id"] = targetId * 10 + ++index;
        entry["product_badge_id"] = badgeId;
        entry["targetable_id"] = targetId;
        entry["targetable_type"] = targetType;
        entry["badge"] = std::move(badge);
        out.push_back(std::move(entry));
    }
    return out;
}

// Combines values copied from the entry's raw JSON with figures worked out here for one viewer.
// Without a viewer no purchase is looked up, so auth and auth_has_bought are false and the
// progress fields are null.
js::object DemoStore::courseRecord(const Course &course, std::optional<int> viewer) const
{
    const js::object &d = course.data;
    const Purchase *purchase = viewer ? purchaseOf(*viewer, course.id) : nullptr;
    const bool free = course.price == 0;
    // Price times percentage is the discount in hundredths, so rounding before dividing by 100
    // keeps two decimals. For 49.99 at 15 percent, 749.85 rounds to 750, giving a discount of 7.50
    // and a final price of 42.49.
    const double discount = std::round(course.price * course.discountPercent) / 100.0;
    const double finalPrice = course.price - discount;
    const auto priceText = [](double amount) {
        return amount == 0 ? QStringLiteral("Free") : amountText(amount) + QStringLiteral(" JOD");
    };
    const bool webinar = textOf(d, "type") == QLatin1String("webinar");

    qint64 lessons = 0;
    qint64 duration = intOf(d, "duration");
    // A bundle's own duration is ignored: lessons and duration are sums over the courses listed in
    // _courses. Two courses lasting 120 and 90 give 210, and ids that match no course add nothing.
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
    r["can"] = js::object{{"pin", false}, {"resolve", false}, {"update", false}, {"view", free || purchase != nullptr}};
    r["can_view_error"] = nullptr;
    r["id"] = course.id;
    r["status"] = "active";
    r["label"] = valueOr(d, "label");
    r["title"] = valueOr(d, "title");
    r["description"] = valueOr(d, "description", "");
    r["type"] = course.bundle ? js::value("bundle") : valueOr(d, "type", "course");
    r["link"] = u8(url(QStringLiteral("/%1/%2").arg(
        course.bundle ? QStringLiteral("bundles") : QStringLiteral("course"), textOf(d, "_slug"))));
    r["access_days"] = valueOr(d, "access_days");
    r["sales_count_number"] = intOf(d, "sales_count_number");
    // Only webinars carry a live status. One that starts after m_now is not_conducted; a past
    // start, or no start date at all, counts as finished.
    r["live_webinar_status"] = webinar
        ? js::value(course.startDate && *course.startDate > m_now ? "not_conducted" : "finished")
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
    // This field is a whole number with halves rounded away from zero, so a discount of 7.50 is
    // sent as 8 while price_with_discount is built from the unrounded final price.
    r["discount_amount"] = qint64(std::lround(discount));
    // The offer exists only while a discount is set, and it runs from 5 days before m_now to 25
    // days after. Exactly one of webinar_id and bundle_id holds the id, depending on the bundle
    // flag.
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
    r["rate_type"] = valueOr(
        d, "rate_type",
        js::object{
            {"content_quality", 0.0}, {"instructor_skills", 0.0}, {"purchase_worth", 0.0}, {"support_quality", 0.0}});
    r["created_at"] = course.createdAt;
    r["start_date"] = course.startDate ? js::value(*course.startDate) : js::value(nullptr);
    r["purchased_at"] = purchase ? js::value(purchase->createdAt) : js::value(nullptr);
    r["reviews_count"] = intOf(d, "reviews_count");
    r["points"] = valueOr(d, "points");
    // A purchase is only found for a known viewer, so *viewer holds a value in this branch. A free
    // course without a purchase reports null progress, not 0.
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
        js::object{{"id", course.id * 10 + 1},
                   {"offline_bank_specification_id", nullptr},
                   {"locale", "ar"},
                   {"title", valueOr(d, "title")}},
        js::object{{"id", course.id * 10 + 2},
                   {"offline_bank_specification_id", nullptr},
                   {"locale", "en"},
                   {"title", valueOr(d, "_title_en", valueOr(d, "title"))}},
    };
    r["badges"] = badgeRecords(d.if_contains("_badges"), course.id, "webinar");
    return r;
}

// Filters first, then sorts, then cuts out the page, so offset and limit count only matching
// courses in their final order. The returned pointers refer into m_courses and hold only until
// that list changes.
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
        // One matching option is enough, and an option may be either the category's slug or its id
        // in decimal. An empty list means no category filter.
        if (!query.filterOptions.isEmpty() && !query.filterOptions.contains(course.categorySlug)
            && !query.filterOptions.contains(QString::number(course.categoryId)))
            continue;
        out << &course;
    }
    const auto by = [&](auto key, bool descending) {
        std::stable_sort(out.begin(), out.end(), [&](const Course *a, const Course *b) {
            return descending ? key(a) > key(b) : key(a) < key(b);
        });
    };
    // Both price orders use the base price, not the discounted one. Courses with equal keys keep
    // their order from m_courses because the sort is stable.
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

    // Both values are clamped to the list. With 23 matches, offset 20 and limit 10 give 3 courses,
    // and offset 50 gives an empty list. Without a limit, everything from the offset on is
    // returned.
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

// Rebuilds each package field by field, so only the keys set here reach the reply; other keys in
// the loaded object are dropped.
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

// Lists the account's purchases newest first, with equal times keeping their stored order. The
// amounts are worked out from the course's current price and discount, not read from the purchase,
// so a catalogue change also alters past purchases.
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
        for (const char *key :
             {"bundle_id", "meeting_id", "meeting_time_id", "subscribe_id", "ticket_id", "promotion_id",
              "product_order_id", "registration_package_id", "installment_payment_id", "gift_id"})
            r[key] = nullptr;
        r["payment_method"] =
            u8(purchase->paymentMethod.isEmpty() ? QStringLiteral("credit") : purchase->paymentMethod);
        r["type"] = "webinar";
        r["amount"] = u8(amountText(course->price));
        r["tax"] = "0";
        // The commission is 20 percent of the discounted total, rounded to two decimals: 42.49
        // times 20 is 849.8, which rounds to 850 and gives 8.50.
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
        // Passing the buyer as the viewer makes the nested record carry the purchase date and
        // progress.
        r["webinar"] = courseRecord(*course, accountId);
        r["bundle"] = nullptr;
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace lumora::demo
