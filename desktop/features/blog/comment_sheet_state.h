// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/errors/failure.h"
#include "desktop/features/blog/comment_target.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The sending side of the comment, reply and report sheets.
class CommentSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The article commented on, and the comment replied to or reported.
    Q_PROPERTY(lumora::CommentTarget target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
public:
    using QObject::QObject;

    bool isSending() const { return m_isSending; }
    CommentTarget target() const { return m_target; }
    void setTarget(const CommentTarget &target);

    // The comment or reply: false (nothing sent) when the trimmed text is
    // empty or a send is running; otherwise sends it and emits `sent` when
    // the request has completed, whatever its result; but while offline (or
    // when the request got no answer) it is refused with an error toast and
    // the sheet stays open with its text. A reply whose comment has no id
    // is refused: it must not go out as a new comment.
    Q_INVOKABLE bool sendComment(const QString &text);
    // The report: false when the trimmed text is empty; otherwise starts it
    // and returns at once, without waiting for the answer.
    Q_INVOKABLE bool sendReport(const QString &text);

signals:
    void targetChanged();
    void isSendingChanged();
    void sent(bool ok);

public:
    // The toast of a comment or report refused for want of a connection.
    static inline const QString offlineNotSentKey = QStringLiteral("offlineNotSent");

private:
    // Offline: an error toast, and true.
    static bool refusedOffline();
    // The answer to a comment or report: its success toast, or (when the
    // client is offline) the offline toast. True for a success.
    static bool answered(const Result<QString> &result);

    CommentTarget m_target;
    bool m_isSending = false;
};

} // namespace lumora
