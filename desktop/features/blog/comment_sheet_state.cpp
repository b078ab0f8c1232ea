#include "desktop/features/blog/comment_sheet_state.h"

#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "features/blogs/blog_remote_datasource.h"

#include <QPointer>
#include <QtDebug>

namespace lumora {

std::optional<qint64> CommentSheetState::idOf(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!value.isValid() || value.isNull() || !ok)
        return std::nullopt;
    return id;
}

bool CommentSheetState::sendComment(const QString &text)
{
    const QString comment = text.trimmed();
    const std::optional<qint64> blogId = idOf(m_blogId);
    // A second click while sending would post the comment twice.
    if (comment.isEmpty() || m_isSending)
        return false;
    if (!blogId) {
        qCInfo(lcBlog).noquote() << "An article without an id cannot be commented on";
        return false;
    }
    m_isSending = true;
    emit isSendingChanged();
    auto *datasource = ServiceRegistry::instance().find<BlogRemoteDatasource>();
    QPointer<CommentSheetState> self(this);
    // Bound to the data source: the request finishes even when the sheet
    // has gone meanwhile.
    QCoro::connect(datasource->saveComments(*blogId, idOf(m_commentId), comment), datasource, [self](bool ok) {
        if (!self)
            return;
        self->m_isSending = false;
        emit self->isSendingChanged();
        emit self->sent(ok);
    });
    return true;
}

bool CommentSheetState::sendReport(const QString &text)
{
    const QString message = text.trimmed();
    const std::optional<qint64> commentId = idOf(m_commentId);
    if (message.isEmpty())
        return false;
    if (!commentId) {
        qCInfo(lcBlog).noquote() << "A comment without an id cannot be reported";
        return false;
    }
    auto *datasource = ServiceRegistry::instance().find<BlogRemoteDatasource>();
    QCoro::connect(datasource->reportComments(*commentId, message), datasource, [](bool) {});
    return true;
}

} // namespace lumora
