// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/d_purchased_course_videos_controller.h"

#include "core/app_config.h"
#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "core/utils/toast_utils.h"
#include "desktop/features/course/d_course_remote_datasource.h"
#include "features/courses/playback_memory.h"

#include <QtDebug>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace lumora {

// Loads a course's content, keeps it as a tree of chapters and nested items, and tracks which
// lesson is selected and which address plays. A LessonPath, a chapter index plus one position per
// nesting level, names an item; the setters change the record in place through it and then tell
// m_chapters which part changed. Paths are positions, so they hold only until the content is
// replaced. The coroutines keep a QPointer to the controller and test it together with isClosed()
// after a wait, since the route may have closed meanwhile.
DPurchasedCourseVideosController::DPurchasedCourseVideosController(QObject *parent)
    : Controller(parent),
      m_datasource(ServiceRegistry::instance().find<DCourseRemoteDatasource>()),
      m_siteUrl(AppConfig::current().siteUrl),
      m_chapters(this)
{
    // The lines show how far each lesson was watched.
    if (PlaybackMemory *memory = PlaybackMemory::forCurrentAccount()) {
        // Only the watched fraction is refreshed; the chapters are not reloaded. With this as the
        // context object, the connection ends when the controller is destroyed.
        connect(memory, &PlaybackMemory::positionsChanged, this, [this] {
            for (int chapter = 0; chapter < m_chapters.rowCount(); ++chapter)
                if (CourseLessonsModel *lessons = m_chapters.lessonsAt(chapter))
                    lessons->refreshAll({CourseLessonsModel::WatchedFractionRole});
        });
    }
}

// An invalid QVariant, not 0, stands for no selection, so an item whose id is 0 stays
// distinguishable.
QVariant DPurchasedCourseVideosController::selectedLessonIdValue() const
{
    return m_selectedLessonId ? QVariant(*m_selectedLessonId) : QVariant();
}

void DPurchasedCourseVideosController::fetchCourseContent(const QString &courseId)
{
    fetchCourseContentAsync(courseId);
}

// courseId is taken by value because the coroutine runs on after the caller's argument may have
// gone.
QCoro::Task<> DPurchasedCourseVideosController::fetchCourseContentAsync(QString courseId)
{
    QPointer<DPurchasedCourseVideosController> self(this);
    QPointer<DCourseRemoteDatasource> datasource = m_datasource;
    if (!datasource)
        co_return;
    setLoading(true);
    // The records are replaced and the models reloaded before courseContentChanged, so a listener
    // that selects a lesson finds both in step.
    const auto show = [this](const QList<ContentModel> &content) {
        m_courseContent.clear();
        m_courseContent = content;
        m_chapters.reload();
        emit courseContentChanged();
        setLoading(false);
    };
    // The kept content shows at once. When nothing fresh comes (not
    // modified, offline, no answer) the data source hands back that very
    // list (shared, not copied); showing it again would rebuild the sidebar
    // and fold what the student has just unfolded.
    std::optional<QList<ContentModel>> shownKept;
    // Copying a QList shares its storage, which is what lets the result be recognised later as the
    // list already shown.
    const auto showKept = [&shownKept, &show](const QList<ContentModel> &content) {
        shownKept = content;
        show(content);
    };
    const auto result = co_await datasource->fetchCourseContent(courseId, showKept);
    if (!self || isClosed())
        co_return;
    // A failure leaves any kept content on display and adds only the message. isSharedWith()
    // compares storage, not values: an equal list built afresh is shown again.
    if (result.isFailure()) {
        qCInfo(lcCourses).noquote() << result.failure().toString();
        ToastUtils::showError(result.failure().message);
    } else if (!shownKept || !result.value().isSharedWith(*shownKept)) {
        show(result.value());
    }
    // Needed after a failure or an unchanged list; after show() the flag is already false and
    // nothing is emitted.
    setLoading(false);
}

// The item is a copy, so its record may be replaced during the wait. Of several quick clicks the
// first one wins, because later calls return while m_isSelectingLesson is set.
QCoro::Task<> DPurchasedCourseVideosController::selectLesson(ContentItem item)
{
    qCInfo(lcCourses).noquote() << QStringLiteral("Setting lesson: ") + item.videoLink;
    if (m_isSelectingLesson)
        co_return;
    QPointer<DPurchasedCourseVideosController> self(this);
    setSelectingLesson(true);
    co_await QCoro::sleepFor(std::chrono::milliseconds(lessonChangeMs));
    if (!self || isClosed())
        co_return;
    if (m_selectedLessonId != item.id) {
        // Id and title are both stored before selectedLessonIdChanged, since the title and the
        // next and previous flags are read again on that signal.
        m_selectedLessonId = item.id;
        m_selectedLessonTitle = item.title.value_or(QString());
        m_chapters.selectionChanged();
        emit selectedLessonIdChanged();
    }
    // The two parts are joined as they stand, with no slash added. An unchanged address emits
    // nothing, so choosing the same lesson again does not announce a new video.
    const QString url = m_siteUrl + item.videoLink;
    if (url != m_videoUrl) {
        m_videoUrl = url;
        emit videoUrlChanged();
    }
    setSelectingLesson(false);
}

// Each position indexes the sub-items of the item before it: chapter 1 with positions {2, 0} is
// the first sub-item of the third item in the second chapter. The pointer leads into
// m_courseContent and must not be kept across a change of that list.
const ContentItem *DPurchasedCourseVideosController::itemAt(const LessonPath &path) const
{
    if (path.chapter < 0 || path.chapter >= m_courseContent.size() || path.positions.isEmpty())
        return nullptr;
    const QList<ContentItem> *level = &m_courseContent.at(path.chapter).items;
    const ContentItem *item = nullptr;
    for (int position : path.positions) {
        if (position < 0 || position >= level->size())
            return nullptr;
        item = &level->at(position);
        level = &item->subItems;
    }
    return item;
}

ContentItem *DPurchasedCourseVideosController::mutableItemAt(const LessonPath &path)
{
    // Checked on the const path first, so nothing detaches for a bad path.
    if (!itemAt(path))
        return nullptr;
    ContentItem *item = nullptr;
    // The non-const operator[] detaches a shared list, so the write goes to this controller's own
    // records and not to a list that others still share.
    QList<ContentItem> *level = &m_courseContent[path.chapter].items;
    for (int position : path.positions) {
        item = &(*level)[position];
        level = &item->subItems;
    }
    return item;
}

void DPurchasedCourseVideosController::setChapterExpanded(int chapter, bool expanded)
{
    // An unchanged flag stops here too, before operator[] could detach the list and the views were
    // notified for nothing.
    if (chapter < 0 || chapter >= m_courseContent.size() || m_courseContent.at(chapter).isExpanded == expanded)
        return;
    m_courseContent[chapter].isExpanded = expanded;
    m_chapters.chapterChanged(chapter);
    emit updated();
}

void DPurchasedCourseVideosController::setItemOpen(const LessonPath &path, bool open)
{
    ContentItem *item = mutableItemAt(path);
    if (!item || item->isOpen == open)
        return;
    item->isOpen = open;
    if (CourseLessonsModel *lessons = m_chapters.lessonsAt(path.chapter)) {
        lessons->refresh(path.positions, {CourseLessonsModel::IsOpenRole});
        // The open flag also decides which sub-items have lines, so a role refresh alone is not
        // enough, as it is for the read mark.
        lessons->rebuild();
    }
    emit updated();
}

void DPurchasedCourseVideosController::setItemRead(const LessonPath &path, bool read)
{
    ContentItem *item = mutableItemAt(path);
    if (!item || item->authHasRead == read)
        return;
    item->authHasRead = read;
    if (CourseLessonsModel *lessons = m_chapters.lessonsAt(path.chapter))
        lessons->refresh(path.positions, {CourseLessonsModel::IsReadRole});
    emit updated();
}

namespace {

// Builds the path in `at` while descending: on true it holds the positions down to the match, on
// false it is back as it came in. An item is tested before its sub-items, so a playable parent
// precedes its children.
bool findPlayable(const QList<ContentItem> &items, QList<int> &at)
{
    for (int i = 0; i < items.size(); ++i) {
        const ContentItem &item = items.at(i);
        at.append(i);
        if (item.fileType == QLatin1String("video") && !item.videoLink.isEmpty())
            return true;
        if (findPlayable(item.subItems, at))
            return true;
        at.removeLast();
    }
    return false;
}

} // namespace

std::optional<LessonPath> DPurchasedCourseVideosController::firstPlayableLesson(const QList<ContentModel> &content)
{
    for (int chapter = 0; chapter < content.size(); ++chapter) {
        QList<int> at;
        if (findPlayable(content.at(chapter).items, at))
            return LessonPath{chapter, at};
    }
    return std::nullopt;
}

void DPurchasedCourseVideosController::selectFirstLesson()
{
    if (const auto found = firstPlayableLesson(m_courseContent))
        selectAndReveal(*found);
}

void DPurchasedCourseVideosController::selectAndReveal(const LessonPath &found)
{
    // The path must lead to an item, as the pointer is not tested. selectLesson() suspends at its
    // wait, so the folds below open first and the selection follows about 200 ms later.
    selectLesson(*itemAt(found));
    // Fold by fold rather than a new outline: the sidebar adds the lines it
    // shows instead of building every visible line again, and keeps its place.
    LessonPath above{found.chapter, {}};
    // Stops before the last position, which is the lesson itself: {2, 0, 1} opens {2} and then {2,
    // 0}.
    for (qsizetype i = 0; i + 1 < found.positions.size(); ++i) {
        above.positions.append(found.positions.at(i));
        setItemOpen(above, true);
    }
    // The chapter comes last, so it unfolds with the items above the lesson already open.
    setChapterExpanded(found.chapter, true);
}

namespace {

// Uses the same test and order as findPlayable() but carries on after a match, so the first entry
// is the lesson firstPlayableLesson() finds. A change to one test belongs in the other as well.
void collectPlayable(const QList<ContentItem> &items, LessonPath &at, QList<LessonPath> &out)
{
    for (int i = 0; i < items.size(); ++i) {
        const ContentItem &item = items.at(i);
        at.positions.append(i);
        if (item.fileType == QLatin1String("video") && !item.videoLink.isEmpty())
            out.append(at);
        collectPlayable(item.subItems, at, out);
        at.positions.removeLast();
    }
}

} // namespace

QList<LessonPath> DPurchasedCourseVideosController::playableLessons(const QList<ContentModel> &content)
{
    QList<LessonPath> out;
    for (int chapter = 0; chapter < content.size(); ++chapter) {
        LessonPath at{chapter, {}};
        collectPlayable(content.at(chapter).items, at, out);
    }
    return out;
}

std::optional<LessonPath> DPurchasedCourseVideosController::adjacentLesson(int step) const
{
    if (!m_selectedLessonId)
        return std::nullopt;
    // Collected anew on each call, so it fits the current content. A selected id that is no longer
    // among the playable lessons gives no neighbour.
    const QList<LessonPath> lessons = playableLessons(m_courseContent);
    for (qsizetype i = 0; i < lessons.size(); ++i) {
        if (itemAt(lessons.at(i))->id != m_selectedLessonId)
            continue;
        // With five lessons and the third selected, i is 2: step 1 gives index 3, step -1 gives 1,
        // and step 3 gives 5, which is past the end.
        const qsizetype target = i + step;
        if (target < 0 || target >= lessons.size())
            return std::nullopt;
        return lessons.at(target);
    }
    return std::nullopt;
}

bool DPurchasedCourseVideosController::selectAdjacentLesson(int step)
{
    const auto target = adjacentLesson(step);
    if (!target)
        return false;
    selectAndReveal(*target);
    return true;
}

void DPurchasedCourseVideosController::update()
{
    m_chapters.reload();
    emit updated();
}

void DPurchasedCourseVideosController::onClose()
{
    // isClosed() is already true: no value notifies a watcher from now on.
    // The content load no longer matters.
    if (m_datasource)
        m_datasource->cancelLoads();
    // The chapter views let go of the records that are gone.
    m_courseContent.clear();
    m_chapters.reload();
}

// After the close the flag itself still changes; only the signal is withheld.
void DPurchasedCourseVideosController::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    if (!isClosed())
        emit isLoadingChanged();
}

void DPurchasedCourseVideosController::setSelectingLesson(bool selecting)
{
    if (selecting == m_isSelectingLesson)
        return;
    m_isSelectingLesson = selecting;
    if (!isClosed())
        emit isSelectingLessonChanged();
}

} // namespace lumora
