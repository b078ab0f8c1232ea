// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/errors/failure.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The sending side of the comment, reply and report sheets.
class CommentSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The article commented on, and the comment replied to or reported
    // (null for a new comment).
    Q_PROPERTY(QVariant blogId MEMBER m_blogId NOTIFY idsChanged)
    Q_PROPERTY(QVariant commentId MEMBER m_commentId NOTIFY idsChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
public:
    using QObject::QObject;

    bool isSending() const { return m_isSending; }

    // The comment or reply: false (nothing sent) when the trimmed text is
    // empty or a send is running; otherwise sends it and emits `sent` when
    // the request has completed, whatever its result; but while offline (or
    // when the request got no answer) it is refused with an error toast and
    // the sheet stays open with its text.
    Q_INVOKABLE bool sendComment(const QString &text);
    // The report: false when the trimmed text is empty; otherwise starts it
    // and returns at once, without waiting for the answer.
    Q_INVOKABLE bool sendReport(const QString &text);

signals:
    void idsChanged();
    void isSendingChanged();
    void sent(bool ok);

public:
    // The toast of a comment or report refused for want of a connection.
    static inline const QString offlineNotSentKey = QStringLiteral("offlineNotSent");

private:
    static std::optional<qint64> idOf(const QVariant &value);
    // Offline: an error toast, and true.
    static bool refusedOffline();
    // The answer to a comment or report: its success toast, or (when the
    // client is offline) the offline toast. True for a success.
    static bool answered(const Result<QString> &result);

    QVariant m_blogId;
    QVariant m_commentId;
    bool m_isSending = false;
};

} // namespace lumora
