// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// What a comment, reply or report sheet writes about: the article and, for
// a reply or a report, the comment. Made in C++ from the records, so the
// ids reach the sheets typed and are never read back from text or `var`.
class CommentTarget
{
    Q_GADGET
    QML_VALUE_TYPE(commentTarget)
    // A reply to (or report of) a comment, not a new comment.
    Q_PROPERTY(bool isReply READ isReply CONSTANT)
public:
    CommentTarget() = default;
    static CommentTarget newComment(std::optional<qint64> blogId) { return {blogId, std::nullopt, false}; }
    // The comment's id may be missing (a damaged answer): such a target
    // stays a reply that cannot be sent, never a new comment.
    static CommentTarget about(std::optional<qint64> blogId, std::optional<qint64> commentId)
    {
        return {blogId, commentId, true};
    }

    std::optional<qint64> blogId() const { return m_blogId; }
    std::optional<qint64> commentId() const { return m_commentId; }
    bool isReply() const { return m_isReply; }

    friend bool operator==(const CommentTarget &, const CommentTarget &) = default;

private:
    CommentTarget(std::optional<qint64> blogId, std::optional<qint64> commentId, bool isReply)
        : m_blogId(blogId), m_commentId(commentId), m_isReply(isReply)
    {
    }

    std::optional<qint64> m_blogId;
    std::optional<qint64> m_commentId;
    bool m_isReply = false;
};

} // namespace lumora
