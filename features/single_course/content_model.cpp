// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/single_course/content_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Reads and writes a chapter through one field table, so a key added here takes effect in both
// directions. The items entry names its own reader, which decodes the nested objects as content
// items. A member left out of the table, as isExpanded is, never reaches JSON.
const auto kContentModelFields = std::tuple{
    field("type", &ContentModel::type),
    field("id", &ContentModel::id),
    field("title", &ContentModel::title),
    field("topics_count", &ContentModel::topicsCount),
    field("created_at", &ContentModel::createdAt),
    field("check_all_contents_pass", &ContentModel::checkAllContentsPass),
    field("items", &ContentModel::items, objectsIn<ContentItem>),
};

ContentModel ContentModel::fromJson(const boost::json::object &json)
{
    return readRecord<ContentModel>(json, "ContentModel", kContentModelFields);
}

boost::json::object ContentModel::toJson() const
{
    return writeRecord(*this, kContentModelFields);
}

} // namespace lumora
