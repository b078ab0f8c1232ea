// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/single_course/content_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

ContentModel ContentModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "ContentModel");
    ContentModel c;
    c.type = r.text("type");
    c.id = r.integer("id");
    c.title = r.text("title");
    c.topicsCount = r.integer("topics_count");
    c.createdAt = r.integer("created_at");
    c.checkAllContentsPass = r.integer("check_all_contents_pass");
    c.items = r.objectsIn<ContentItem>("items");
    return c;
}

boost::json::object ContentModel::toJson() const
{
    JsonWriter w;
    w.put("type", type)
        .put("id", id)
        .put("title", title)
        .put("topics_count", topicsCount)
        .put("created_at", createdAt)
        .put("check_all_contents_pass", checkAllContentsPass)
        .putList("items", items);
    return w.take();
}

} // namespace lumora
