// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/single_course/content_item.h"

namespace lumora {

// One chapter of a course's content.
struct ContentModel {
    std::optional<QString> type;
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> topicsCount;
    std::optional<qint64> createdAt;
    std::optional<qint64> checkAllContentsPass;
    QList<ContentItem> items;

    // Client state: the chapter is unfolded in the sidebar. Not part of JSON.
    bool isExpanded = false;

    static ContentModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

} // namespace lumora
