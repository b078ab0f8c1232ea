// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/d_course_videos_screen_state.h"

#include "core/app_config.h"
#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "desktop/features/course/d_course_remote_datasource.h"
#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "desktop/features/course/document_download.h"
#include "desktop/features/home/shell_actions.h"
#include "features/courses/purchase_course_model.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QtDebug>

namespace lumora {


// Drives the course screen from the purchase passed as its argument. start() asks the controller
// for that course's content, and a content change leads to selectFirstLesson(). activate() turns a
// chapter and line into an item, then either selects the lesson or downloads its PDF; toggleRead()
// changes the mark in the controller, then sends it. m_isDownloading holds from the start of a
// download until it fails or closeDownloadDialog() is called, and blocks activation meanwhile. The
// argument must be set before start(), which reads the course id from it.
DCourseVideosScreenState::DCourseVideosScreenState(QObject *parent)
    : QObject(parent), m_controller(ServiceRegistry::instance().find<DPurchasedCourseVideosController>())
{
    // Null selects the default opener, so m_openFile is callable from the start.
    setFileOpener(nullptr);
}

DCourseVideosScreenState::~DCourseVideosScreenState()
{
    // A screen closed during a download shows nothing of it.
    delete m_download;
}

void DCourseVideosScreenState::setFileOpener(std::function<void(const QUrl &)> opener)
{
    m_openFile = opener ? std::move(opener) : [](const QUrl &url) { QDesktopServices::openUrl(url); };
}

void DCourseVideosScreenState::setArgument(const QVariant &argument)
{
    m_argument = argument;
    emit argumentChanged();
}

// Empty when the argument is no purchase, the purchase has no webinar, or the webinar has no id;
// toggleRead() then sends nothing.
std::optional<qint64> DCourseVideosScreenState::courseNumber() const
{
    if (!m_argument.canConvert<PurchaseCourseModel>())
        return std::nullopt;
    const PurchaseCourseModel purchase = m_argument.value<PurchaseCourseModel>();
    return purchase.webinar ? purchase.webinar->id : std::nullopt;
}

QString DCourseVideosScreenState::courseId() const
{
    const auto id = courseNumber();
    return id ? QString::number(*id) : QString();
}

QString DCourseVideosScreenState::title() const
{
    if (m_argument.canConvert<PurchaseCourseModel>()) {
        const PurchaseCourseModel purchase = m_argument.value<PurchaseCourseModel>();
        if (purchase.webinar && purchase.webinar->title)
            return *purchase.webinar->title;
    }
    return QStringLiteral("Course Content");
}

QString DCourseVideosScreenState::courseImage() const
{
    if (!m_argument.canConvert<PurchaseCourseModel>())
        return {};
    const PurchaseCourseModel purchase = m_argument.value<PurchaseCourseModel>();
    if (!purchase.webinar)
        return {};
    // The thumbnail stands in only when image is absent; an image that is present but empty is
    // returned as it is.
    return purchase.webinar->image.value_or(purchase.webinar->thumbnail);
}

void DCourseVideosScreenState::start()
{
    if (!m_controller)
        return;
    // Connected before the fetch so that no change it signals is missed; the unique connection
    // keeps a second start() from running onContentChanged() twice per change.
    connect(m_controller, &DPurchasedCourseVideosController::courseContentChanged, this,
            &DCourseVideosScreenState::onContentChanged, Qt::UniqueConnection);
    m_controller->fetchCourseContent(courseId());
}

void DCourseVideosScreenState::onContentChanged()
{
    if (m_controller)
        m_controller->selectFirstLesson();
}

void DCourseVideosScreenState::activate(int chapter, int row)
{
    if (m_isDownloading || !m_controller)
        return;
    const CourseLessonsModel *lessons = m_controller->chapters()->lessonsAt(chapter);
    const ContentItem *item = lessons ? m_controller->itemAt(lessons->pathAt(row)) : nullptr;
    // The item test must come first: pathAt() yields chapter -1 for a line out of range, and
    // rows().at() needs a valid one. A group line only folds, so activating it does nothing here.
    if (!item || lessons->rows().at(row).group)
        return;
    if (item->fileType == QLatin1String("pdf"))
        downloadPdf(m_controller->siteUrl() + item->videoLink, item->title);
    else
        m_controller->selectLesson(*item);
}

boost::json::object DCourseVideosScreenState::toggleBody(const ContentItem &item, bool status)
{
    // Every type other than these two goes out as session_id.
    const char *kind = item.type == QLatin1String("text_lesson") ? "text_lesson_id"
                       : item.type == QLatin1String("file")      ? "file_id"
                                                                 : "session_id";
    boost::json::object body;
    body["item"] = kind;
    // The id travels as text, 42 as "42", and as an empty string when absent.
    body["item_id"] = item.id ? std::to_string(*item.id) : std::string();
    body["status"] = status;
    return body;
}

void DCourseVideosScreenState::toggleRead(int chapter, int row)
{
    if (!m_controller)
        return;
    const CourseLessonsModel *lessons = m_controller->chapters()->lessonsAt(chapter);
    if (!lessons)
        return;
    const LessonPath path = lessons->pathAt(row);
    const ContentItem *item = m_controller->itemAt(path);
    if (!item)
        return;
    const bool read = !item->authHasRead;
    const boost::json::object body = toggleBody(*item, read);
    const std::optional<qint64> itemId = item->id;
    m_controller->setItemRead(path, read); // `item` may not outlive this
    const auto course = courseNumber();
    // The controller has the new mark by now even when an id is missing; only the sending is
    // skipped.
    if (!course || !itemId)
        return;
    auto &registry = ServiceRegistry::instance();
    if (registry.isRegistered<DCourseRemoteDatasource>())
        registry.find<DCourseRemoteDatasource>()->toggleItemRead(*course, body);
}

void DCourseVideosScreenState::downloadPdf(const QString &address, const std::optional<QString> &title)
{
    qCInfo(lcCourses).noquote() << address;
    // Without a title there is nothing to name the file after, so the call ends here with no
    // signal.
    if (!title || m_isDownloading)
        return;
    // Set before the checks below, so each of their failures passes through failDownload(), which
    // clears it again.
    setDownloading(true);
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        failDownload(QStringLiteral("no documents directory"));
        return;
    }
    QString error;
    const QString name = DocumentDownload::fileNameFor(*title, &error);
    if (name.isEmpty()) {
        failDownload(error);
        return;
    }
    const QUrl url(address, QUrl::StrictMode);
    // Only web addresses, by the rule for links of server text.
    if (!ShellActions::isOpenableLink(url)) {
        failDownload(QStringLiteral("not a web address: ") + address);
        return;
    }
    const QString path = directory + QLatin1Char('/') + name;
    m_download = new DocumentDownload(url, path, AppConfig::current().requestTimeoutMs, this);
    connect(m_download, &DocumentDownload::finished, this, [this, path](const QString &downloadError) {
        // Deferred because the object is still emitting this signal.
        m_download->deleteLater();
        if (!downloadError.isEmpty()) {
            failDownload(downloadError);
            return;
        }
        // m_isDownloading stays true after a success, until closeDownloadDialog() clears it.
        m_downloadedPath = path;
        emit downloadSucceeded(path);
    });
    m_download->start();
}

void DCourseVideosScreenState::closeDownloadDialog(bool open)
{
    setDownloading(false);
    if (open && !m_downloadedPath.isEmpty())
        m_openFile(QUrl::fromLocalFile(m_downloadedPath));
}

void DCourseVideosScreenState::failDownload(const QString &error)
{
    // Cleared before the signal, so a handler of downloadFailed can start a new download at once.
    setDownloading(false);
    emit downloadFailed(QStringLiteral("Failed to download PDF: ") + error);
}

void DCourseVideosScreenState::setDownloading(bool downloading)
{
    if (downloading == m_isDownloading)
        return;
    m_isDownloading = downloading;
    emit isDownloadingChanged();
}

} // namespace lumora
