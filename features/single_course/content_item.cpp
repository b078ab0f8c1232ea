// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/single_course/content_item.h"

#include "core/utils/json_reader.h"

namespace lumora {

ContentItem ContentItem::fromJson(const boost::json::object &json, int depth)
{
    if (depth > maxDepth)
        throw DecodingError(QStringLiteral("ContentItem.sub_items: nested deeper than %1 levels")
                                .arg(maxDepth)
                                .toStdString());
    const JsonReader r(json, "ContentItem");
    ContentItem i;
    i.can = r.record<Can>("can");
    i.canViewError = r.any("can_view_error");
    i.authHasRead = r.flag("auth_has_read").value_or(false);
    i.type = r.text("type");
    i.createdAt = r.integer("created_at");
    i.link = r.text("link");
    i.id = r.integer("id");
    i.title = r.text("title");
    i.fileType = r.text("file_type");
    i.storage = r.text("storage");
    i.volume = r.text("volume");
    i.videoLink = r.text("video_link").value_or(QString());
    i.downloadable = r.integer("downloadable");
    i.time = r.integer("time");
    i.questionCount = r.integer("question_count");
    i.date = r.integer("date");
    i.summary = r.text("summary");
    i.accessAfterDay = r.integer("access_after_day");
    i.checkPreviousParts = r.integer("check_previous_parts");
    i.status = r.text("status");
    i.subItems = r.objectsIn<ContentItem>(
        "sub_items", [depth](const boost::json::object &o) { return ContentItem::fromJson(o, depth + 1); });
    return i;
}

boost::json::object ContentItem::toJson() const
{
    JsonWriter w;
    w.putRecordIfPresent("can", can)
        .put("can_view_error", canViewError)
        .put("auth_has_read", authHasRead)
        .put("type", type)
        .put("created_at", createdAt)
        .put("link", link)
        .put("id", id)
        .put("title", title)
        .put("file_type", fileType)
        .put("storage", storage)
        .put("volume", volume)
        .put("video_link", videoLink)
        .put("downloadable", downloadable)
        .put("time", time)
        .put("question_count", questionCount)
        .put("date", date)
        .put("summary", summary)
        .put("access_after_day", accessAfterDay)
        .put("check_previous_parts", checkPreviousParts)
        .put("status", status)
        .put("isOpen", isOpen)
        .putList("sub_items", subItems);
    return w.take();
}

} // namespace lumora
