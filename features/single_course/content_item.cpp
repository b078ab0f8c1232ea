// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/single_course/content_item.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Maps a content item to and from JSON through one table of key and member pairs, so both
// directions share the same key names. Sub-items stay out of the table because reading them needs
// the depth of their parent: fromJson calls itself one level deeper for each, while toJson appends
// them as a list after the table's fields.
const auto kContentItemFields = std::tuple{
    field("can", &ContentItem::can),
    field("can_view_error", &ContentItem::canViewError),
    field("auth_has_read", &ContentItem::authHasRead),
    field("type", &ContentItem::type),
    field("created_at", &ContentItem::createdAt),
    field("link", &ContentItem::link),
    field("id", &ContentItem::id),
    field("title", &ContentItem::title),
    field("file_type", &ContentItem::fileType),
    field("storage", &ContentItem::storage),
    field("volume", &ContentItem::volume),
    field("video_link", &ContentItem::videoLink),
    field("downloadable", &ContentItem::downloadable),
    field("time", &ContentItem::time),
    field("question_count", &ContentItem::questionCount),
    field("date", &ContentItem::date),
    field("summary", &ContentItem::summary),
    field("access_after_day", &ContentItem::accessAfterDay),
    field("check_previous_parts", &ContentItem::checkPreviousParts),
    field("status", &ContentItem::status),
    writtenOnly("isOpen", &ContentItem::isOpen),
};

// The sub-items come last, read with their depth.
ContentItem ContentItem::fromJson(const boost::json::object &json, int depth)
{
    // Tested before anything is read, so the recursion stops here. A chapter's item has depth 1;
    // an item at depth 400 still decodes, and its first sub-item, at 401, throws.
    if (depth > maxDepth)
        throw DecodingError(
            QStringLiteral("ContentItem.sub_items: nested deeper than %1 levels").arg(maxDepth).toStdString());
    const JsonReader r(json, "ContentItem");
    ContentItem i;
    readFields(r, i, kContentItemFields);
    // The lambda carries this item's depth into each child; the default argument would restart the
    // count at 1.
    i.subItems = r.objectsIn<ContentItem>(
        "sub_items", [depth](const boost::json::object &o) { return ContentItem::fromJson(o, depth + 1); });
    return i;
}

boost::json::object ContentItem::toJson() const
{
    JsonWriter w;
    writeFields(w, *this, kContentItemFields);
    w.putList("sub_items", subItems);
    return w.take();
}

} // namespace lumora
