// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/blog/comment_sheet_state.h"

#include "core/localization.h"
#include "core/network/connection_status.h"
#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"
#include "features/blogs/blog_remote_datasource.h"

#include <QPointer>
#include <QtDebug>

namespace lumora {

void CommentSheetState::setTarget(const CommentTarget &target)
{
    if (target == m_target)
        return;
    m_target = target;
    emit targetChanged();
}

bool CommentSheetState::refusedOffline()
{
    if (!ConnectionStatus::instance().offline())
        return false;
    ToastUtils::showError(Localization::instance().tr(offlineNotSentKey));
    return true;
}

bool CommentSheetState::answered(const Result<QString> &result)
{
    if (result.isSuccess()) {
        ToastUtils::showSuccess(result.value());
        return true;
    }
    qCInfo(lcBlog).noquote() << "Blog request refused:" << result.failure().message;
    // Refused by the server: no message. Not sent for want of a connection:
    // the student is told.
    refusedOffline();
    return false;
}

bool CommentSheetState::sendComment(const QString &text)
{
    const QString comment = text.trimmed();
    const std::optional<qint64> blogId = m_target.blogId();
    // A second click while sending would post the comment twice.
    if (comment.isEmpty() || m_isSending)
        return false;
    if (!blogId) {
        qCInfo(lcBlog).noquote() << "An article without an id cannot be commented on";
        return false;
    }
    if (m_target.isReply() && !m_target.commentId()) {
        qCInfo(lcBlog).noquote() << "A comment without an id cannot be answered";
        return false;
    }
    // A comment is not kept to be posted later (it answers what the student
    // reads now, and the server may refuse it with nobody to see why):
    // offline it is refused, and the sheet keeps its text.
    if (refusedOffline())
        return false;
    m_isSending = true;
    emit isSendingChanged();
    auto *datasource = ServiceRegistry::instance().find<BlogRemoteDatasource>();
    QPointer<CommentSheetState> self(this);
    // Bound to the data source: the request finishes even when the sheet
    // has gone meanwhile.
    QCoro::connect(datasource->saveComments(*blogId, m_target.commentId(), comment), datasource,
                   [self](const Result<QString> &result) {
                       const bool ok = answered(result);
                       if (!self)
                           return;
                       self->m_isSending = false;
                       emit self->isSendingChanged();
                       // No answer: the sheet stays open with the text to send again.
                       if (!ok && ConnectionStatus::instance().offline())
                           return;
                       emit self->sent(ok);
                   });
    return true;
}

bool CommentSheetState::sendReport(const QString &text)
{
    const QString message = text.trimmed();
    const std::optional<qint64> commentId = m_target.commentId();
    if (message.isEmpty())
        return false;
    if (!commentId) {
        qCInfo(lcBlog).noquote() << "A comment without an id cannot be reported";
        return false;
    }
    if (refusedOffline())
        return false;
    auto *datasource = ServiceRegistry::instance().find<BlogRemoteDatasource>();
    QCoro::connect(datasource->reportComments(*commentId, message), datasource,
                   [](const Result<QString> &result) { answered(result); });
    return true;
}

} // namespace lumora
