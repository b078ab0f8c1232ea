// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/courses/course_model.h"

#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <optional>

namespace lumora {

// One content item of a course: a video, a document, a text lesson or a
// session item, possibly holding sub-items of its own.
struct ContentItem {
    std::optional<Can> can;
    std::optional<boost::json::value> canViewError;
    bool authHasRead = false; // flipped in place by the course screen
    std::optional<QString> type; // "text_lesson", "file", or a session kind
    std::optional<qint64> createdAt;
    std::optional<QString> link;
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> fileType; // "video", "pdf", ...
    std::optional<QString> storage;
    std::optional<QString> volume;
    QString videoLink; // path below the site address
    std::optional<qint64> downloadable;
    std::optional<qint64> time;
    std::optional<qint64> questionCount;
    std::optional<qint64> date;
    std::optional<QString> summary;
    std::optional<qint64> accessAfterDay;
    std::optional<qint64> checkPreviousParts;
    std::optional<QString> status;
    QList<ContentItem> subItems;

    // Client state: a text lesson's nested list is unfolded. Written to JSON
    // as "isOpen" but never read from it.
    bool isOpen = false;

    // Items nest in items; a deeper nesting than this fails the decoding
    // instead of running the stack out on a hostile answer. Far beyond any
    // course, and near what the API's JSON parser admits at all.
    static constexpr int maxDepth = 400;

    // `depth` is the item's level: 1 for the items of a chapter.
    static ContentItem fromJson(const boost::json::object &json, int depth = 1);
    boost::json::object toJson() const;
};

} // namespace lumora
