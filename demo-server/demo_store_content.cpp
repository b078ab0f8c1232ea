// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"

#include <algorithm>
#include <functional>

// The courses' content: chapters, lessons and what each student has read.

namespace lumora::demo {

// Builds a tree of chapters and nested items in m_contents for each course that is not a bundle,
// then reads it to answer content, progress and access queries. loadContents must run after
// loadCourses, because it walks m_courses and derives ids and dates from each course. The lookups
// walk the same tree in different ways: leafItems gathers what counts as a lesson, firstVideo
// finds what plays first, and findItem goes by id. setItemRead stores item ids per account in
// m_readItems, which itemRecord and progressPercent read back.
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
        // Ids follow from the course id and the position, so courses sharing the default outline
        // still get different ones: course 7 numbers its items from 7001. m_readItems keeps ids
        // per account without the course, so they must not overlap between courses, which holds
        // for up to 1000 items each.
        qint64 nextItem = course.id * 1000 + 1;
        QList<Chapter> chapters;
        int chapterNumber = 0;
        for (const js::value &chapterEntry : outline->get_array()) {
            const js::object &c = chapterEntry.get_object();
            Chapter chapter;
            chapter.id = course.id * 100 + ++chapterNumber;
            chapter.title = textOf(c, "title");
            chapter.createdAt = course.createdAt + chapterNumber * 86400;
            // Calls itself for nested items, hence the named std::function. An item takes its id
            // before its children are read, so a parent 7001 with two children is followed by 7002
            // and 7003, and its next sibling is 7004. Siblings are dated an hour apart, starting
            // at the time passed in.
            std::function<QList<Item>(const js::array &, qint64)> readItems = [&](const js::array &entries,
                                                                                  qint64 createdAt) {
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

// Flattens the course to its lessons in outline order. A text item is only a container here: its
// children are visited but it is not collected itself, and children of other kinds are not
// visited. The pointers refer into m_contents and hold only until it changes.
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
    // Searches depth first in outline order. A result of 0 means nothing was found, which works
    // because item ids start above course.id * 1000. An item with noLink is passed over, but its
    // children are still tried.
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

// Counts leaf items only, so marking a text item as read changes nothing here. Two of three leaves
// read give 66.67, rounded to 67; a course without leaves gives 0 instead of dividing by zero.
int DemoStore::progressPercent(qint64 courseId, int accountId) const
{
    const QList<const Item *> leaves = leafItems(courseId);
    if (leaves.isEmpty())
        return 0;
    const QSet<qint64> read = m_readItems.value(accountId);
    const auto done =
        std::count_if(leaves.cbegin(), leaves.cend(), [&](const Item *item) { return read.contains(item->id); });
    return int(std::lround(100.0 * double(done) / double(leaves.size())));
}

// A bundle's id ends as UnknownCourse. Access needs a base price of zero or a purchase naming this
// very course; a discount down to zero does not count.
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
    // Sizes are not measured but computed from the id or the length. Document 7005 gives 7005 % 17
    // = 1 and so 0.5 MB, and a video of 10 minutes gives 73.0 MB.
    if (pdf)
        r["volume"] = u8(QStringLiteral("%1 MB").arg(0.4 + double(item.id % 17) / 10.0, 0, 'f', 1));
    else if (!text)
        r["volume"] = u8(QStringLiteral("%1 MB").arg(double(item.minutes) * 7.3, 0, 'f', 1));
    else
        r["volume"] = nullptr;
    // The document test comes first, so noLink has no effect on a pdf. Only the item that
    // firstVideo chose gets the master playlist; other linked videos and sessions get index.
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
        // Counts the chapter's top-level items only; nested ones are not included.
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

// Marks or unmarks one item for an account. It changes nothing and returns false when the course
// has no such item or itemKind does not fit it: a video expects file_id, a text item
// text_lesson_id. Repeating a call has no further effect and still returns true.
bool DemoStore::setItemRead(qint64 courseId, int accountId, const QString &itemKind, qint64 itemId, bool read)
{
    const Item *item = findItem(courseId, itemId);
    if (!item)
        return false;
    const QString kind = item->kind == QLatin1String("text") ? QStringLiteral("text_lesson_id")
        : item->kind == QLatin1String("session")             ? QStringLiteral("session_id")
                                                             : QStringLiteral("file_id");
    if (kind != itemKind)
        return false;
    if (read)
        m_readItems[accountId].insert(itemId);
    else
        m_readItems[accountId].remove(itemId);
    return true;
}

} // namespace lumora::demo
