// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/features/course/course_chapters_model.h"

#include "desktop/features/course/d_purchased_course_videos_controller.h"
#include "features/courses/playback_memory.h"

#include <algorithm>

namespace lumora {

namespace {

// Turns the controller's course content into list models for the views. flattenLessons() lays a
// chapter's lesson tree out as rows that hold paths, not items; CourseLessonsModel resolves each
// path through the controller on reading. CourseChaptersModel owns one lesson model per chapter,
// and CourseOutlineModel joins headers and shown lessons into a single list. Changes travel
// upwards: rebuild() finds the changed block, and the outline shifts the lesson model's signals to
// its own row numbers. The outline's m_shown, m_starts and m_count must change together, between
// the begin and end calls.
bool isTextLesson(const ContentItem &item)
{
    return item.type == QLatin1String("text_lesson");
}

// Walks the tree depth first. `at` is one shared path: each item's index is appended before its
// row is copied out and removed afterwards, so siblings see the parent's path again. A text lesson
// becomes a group row, descended into only while open; one without sub-items gives no row at all.
void flattenInto(const QList<ContentItem> &items, QList<int> &at, int depth, QList<LessonRow> &out)
{
    for (int i = 0; i < items.size(); ++i) {
        const ContentItem &item = items.at(i);
        at.append(i);
        if (!isTextLesson(item)) {
            out.append({at, depth, false});
        } else if (!item.subItems.isEmpty()) {
            out.append({at, depth, true});
            if (item.isOpen)
                flattenInto(item.subItems, at, depth + 1, out);
        }
        at.removeLast();
    }
}

} // namespace

// For a video followed by an open text lesson holding two videos, the paths are {0}, {1}, {1,0},
// {1,1} with depths 0, 0, 1, 1. With the group closed only the first two remain.
QList<LessonRow> flattenLessons(const QList<ContentItem> &items)
{
    QList<LessonRow> out;
    QList<int> at;
    flattenInto(items, at, 0, out);
    return out;
}

// ---- CourseLessonsModel ----------------------------------------------------------

CourseLessonsModel::CourseLessonsModel(DPurchasedCourseVideosController *controller, int chapter, QObject *parent)
    : RecordListModel(parent), m_controller(controller), m_chapter(chapter)
{
    const auto &chapters = controller->courseContent();
    if (chapter >= 0 && chapter < chapters.size())
        m_rows = flattenLessons(chapters.at(chapter).items);
}

const ContentItem *CourseLessonsModel::itemOf(const LessonRow &row) const
{
    // Looked up on each read, so rows show current item state and keep no pointer into the
    // content. A path that no longer resolves must be expected as null.
    return m_controller ? m_controller->itemAt({m_chapter, row.positions}) : nullptr;
}

LessonPath CourseLessonsModel::pathAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return {m_chapter, m_rows.at(row).positions};
}

QVariant CourseLessonsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LessonRow &row = m_rows.at(index.row());
    const ContentItem *item = itemOf(row);
    if (!item)
        return {};
    switch (role) {
    case IsGroupRole:
        return row.group;
    case Qt::DisplayRole:
    case TitleRole:
        // Only a missing title gets a fallback, which differs for groups and lessons; an empty
        // title is returned as it is.
        if (item->title)
            return *item->title;
        return row.group ? QStringLiteral("تفاصيل الدرس") : QStringLiteral("Untitled Lesson");
    case DepthRole:
        return row.depth;
    case LeftInsetRole:
        return leftInset(row.depth);
    case IsOpenRole:
        return item->isOpen;
    case ItemIdRole:
        return item->id ? QVariant(*item->id) : QVariant();
    case IsSelectedRole:
        // The id is tested first because two empty optionals compare equal: otherwise, with
        // nothing selected, each lesson without an id would look selected.
        return !row.group && item->id && m_controller && m_controller->selectedLessonId() == item->id;
    case HasReadMarkRole:
        return !row.group && item->can && item->can->view.value_or(false);
    case IsReadRole:
        return item->authHasRead;
    case IsDocumentRole:
        return item->fileType == QLatin1String("pdf");
    case WatchedFractionRole: {
        const PlaybackMemory *memory = PlaybackMemory::forCurrentAccount();
        if (row.group || !memory || !m_controller)
            return 0.0;
        // The key is built from the site URL and the video link together, so whatever stores
        // progress must build it the same way to be found here.
        return memory->watchedFraction(PlaybackMemory::lessonKey(m_controller->siteUrl() + item->videoLink));
    }
    }
    return {};
}

QHash<int, QByteArray> CourseLessonsModel::roleNames() const
{
    return lessonRoleNames();
}

QHash<int, QByteArray> CourseLessonsModel::lessonRoleNames()
{
    return {
        {IsGroupRole, "isGroup"},     {TitleRole, "title"},           {DepthRole, "depth"},
        {LeftInsetRole, "leftInset"}, {IsOpenRole, "isOpen"},         {ItemIdRole, "itemId"},
        {IsSelectedRole, "isSelected"}, {HasReadMarkRole, "hasReadMark"}, {IsReadRole, "isRead"},
        {IsDocumentRole, "isDocument"}, {WatchedFractionRole, "watchedFraction"},
    };
}

void CourseLessonsModel::setOpen(int row, bool open)
{
    // Rows that are not groups cannot be opened and are ignored.
    if (!m_controller || row < 0 || row >= m_rows.size() || !m_rows.at(row).group)
        return;
    m_controller->setItemOpen(pathAt(row), open);
}

void CourseLessonsModel::rebuild()
{
    if (!m_controller)
        return;
    const auto &chapters = m_controller->courseContent();
    const QList<LessonRow> rows = m_chapter < chapters.size() ? flattenLessons(chapters.at(m_chapter).items)
                                                               : QList<LessonRow>();
    // A fold adds or removes one block of lines; anything else resets.
    qsizetype first = 0;
    // Paths index the content tree, not the visible rows, so a fold leaves the other rows equal
    // and one block differs. Opening G with two children turns A,G,B into A,G,g1,g2,B: the common
    // start is 2 rows, the common end 1, and rows 2 to 3 are inserted.
    while (first < rows.size() && first < m_rows.size() && rows.at(first) == m_rows.at(first))
        ++first;
    qsizetype tailOld = m_rows.size(), tailNew = rows.size();
    // Stopping at `first` keeps the common end from overlapping the common start, so neither count
    // below can become negative.
    while (tailOld > first && tailNew > first && rows.at(tailNew - 1) == m_rows.at(tailOld - 1)) {
        --tailOld;
        --tailNew;
    }
    const qsizetype removed = tailOld - first, added = tailNew - first;
    if (removed == 0 && added == 0)
        return;
    if (removed == 0) {
        // Qt wants the range announced before the rows change, and inclusive at both ends.
        // CourseOutlineModel relies on the same order.
        beginInsertRows({}, int(first), int(first + added - 1));
        m_rows = rows;
        endInsertRows();
    } else if (added == 0) {
        beginRemoveRows({}, int(first), int(first + removed - 1));
        m_rows = rows;
        endRemoveRows();
    } else {
        // Rows both vanished and appeared, as when the content itself was replaced, so no single
        // insert or remove describes it.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    emit countChanged();
}

void CourseLessonsModel::refresh(const QList<int> &positions, const QList<int> &roles)
{
    // The item may sit inside a closed group; then no row matches and nothing is signalled.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).positions == positions)
            emit dataChanged(index(i), index(i), roles);
}

void CourseLessonsModel::refreshAll(const QList<int> &roles)
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), roles);
}

// ---- CourseChaptersModel ---------------------------------------------------------

CourseChaptersModel::CourseChaptersModel(DPurchasedCourseVideosController *controller)
    : RecordListModel(controller), m_controller(controller)
{
}

QVariant CourseChaptersModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &chapters = m_controller->courseContent();
    // The content lives in the controller and may have shrunk before reload() runs.
    if (index.row() >= chapters.size())
        return {};
    const ContentModel &chapter = chapters.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return chapter.title.value_or(QStringLiteral("Untitled Chapter"));
    case ChapterIdRole:
        return chapter.id ? QVariant(*chapter.id) : QVariant();
    case IsExpandedRole:
        return chapter.isExpanded;
    case LessonsRole:
        return QVariant::fromValue(static_cast<QObject *>(m_lessons.value(index.row())));
    }
    return {};
}

QHash<int, QByteArray> CourseChaptersModel::roleNames() const
{
    return {{TitleRole, "title"}, {ChapterIdRole, "chapterId"}, {IsExpandedRole, "isExpanded"},
            {LessonsRole, "lessons"}};
}

void CourseChaptersModel::reload()
{
    const qsizetype before = m_lessons.size();
    // The reset brackets the whole exchange of lesson models. The outline forwards both ends of it
    // and reconnects to the new models when it finishes.
    beginResetModel();
    for (CourseLessonsModel *lessons : std::as_const(m_lessons))
        lessons->deleteLater(); // views may still hold them until they rebuild
    m_lessons.clear();
    for (int i = 0; i < m_controller->courseContent().size(); ++i)
        m_lessons.append(new CourseLessonsModel(m_controller, i, this));
    endResetModel();
    if (before != m_lessons.size())
        emit countChanged();
}

void CourseChaptersModel::chapterChanged(int chapter)
{
    // The outline listens to this signal to insert or remove the chapter's lesson lines.
    if (chapter >= 0 && chapter < m_lessons.size())
        emit dataChanged(index(chapter), index(chapter), {IsExpandedRole});
}

void CourseChaptersModel::selectionChanged()
{
    // The previously selected lesson is not known here and may be in another chapter, so all
    // lesson rows read the role again.
    for (CourseLessonsModel *lessons : std::as_const(m_lessons))
        lessons->refreshAll({CourseLessonsModel::IsSelectedRole});
}

// ---- CourseOutlineModel ----------------------------------------------------------

CourseOutlineModel::CourseOutlineModel(CourseChaptersModel *chapters, QObject *parent)
    : RecordListModel(parent), m_chapters(chapters)
{
    // The outline enters its reset together with the chapters and leaves it only after
    // connectLessons() has recounted, so no view reads old offsets against new chapters.
    connect(chapters, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(chapters, &QAbstractItemModel::modelReset, this, [this] {
        const int before = m_count;
        connectLessons();
        endResetModel();
        if (before != m_count)
            emit countChanged();
    });
    connect(chapters, &QAbstractItemModel::dataChanged, this, &CourseOutlineModel::onChapterChanged);
    connectLessons();
}

int CourseOutlineModel::shownLessons(int chapter) const
{
    const CourseLessonsModel *lessons = m_chapters->lessonsAt(chapter);
    const bool expanded = m_chapters->data(m_chapters->index(chapter), CourseChaptersModel::IsExpandedRole).toBool();
    // A collapsed chapter contributes no lines, however many rows its lesson model has.
    return lessons && expanded ? lessons->count() : 0;
}

void CourseOutlineModel::recount()
{
    // m_starts holds each chapter's header row, and a chapter takes one line plus its shown
    // lessons. With 2, 0 and 3 shown, the starts are 0, 3 and 4 and the count is 8.
    m_starts.resize(m_shown.size());
    int at = 0;
    for (qsizetype chapter = 0; chapter < m_shown.size(); ++chapter) {
        m_starts[chapter] = at;
        at += 1 + m_shown.at(chapter);
    }
    m_count = at;
}

void CourseOutlineModel::connectLessons()
{
    const int chapters = m_chapters->count();
    m_shown.clear();
    for (int chapter = 0; chapter < chapters; ++chapter) {
        m_shown.append(shownLessons(chapter));
        CourseLessonsModel *lessons = m_chapters->lessonsAt(chapter);
        if (!lessons)
            continue;
        // Called again after a lesson model's reset: connected once each.
        disconnect(lessons, nullptr, this, nullptr);
        // Changes inside a collapsed chapter have no outline rows, so the handlers skip them;
        // onChapterChanged() reads the current count when it expands.
        const auto expanded = [this, chapter] {
            return chapter < m_shown.size()
                && m_chapters->data(m_chapters->index(chapter), CourseChaptersModel::IsExpandedRole).toBool();
        };
        // Adding or removing lines can move the end of the chapter, so the header and all its
        // lines read the last-line role again. It needs the updated m_shown and m_starts.
        const auto closeCard = [this, chapter] {
            const int start = m_starts.at(chapter);
            emit dataChanged(index(start), index(start + m_shown.at(chapter)), {IsLastOfChapterRole});
        };
        connect(lessons, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this, chapter, expanded](const QModelIndex &, int first, int last) {
                    // Lesson rows begin one below the header: with the header at 3, lesson rows 2
                    // to 3 become outline rows 6 to 7.
                    if (expanded())
                        beginInsertRows({}, m_starts.at(chapter) + 1 + first, m_starts.at(chapter) + 1 + last);
                });
        connect(lessons, &QAbstractItemModel::rowsInserted, this, [this, chapter, expanded, closeCard, lessons] {
            if (!expanded())
                return;
            // The lesson model already holds its new rows here. The offsets must follow before
            // endInsertRows(), after which views may call data() and reach lineAt().
            m_shown[chapter] = lessons->count();
            recount();
            endInsertRows();
            emit countChanged();
            closeCard();
        });
        connect(lessons, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, chapter, expanded](const QModelIndex &, int first, int last) {
                    // m_starts still has the old offsets, which is the numbering Qt expects for
                    // rows about to go.
                    if (expanded())
                        beginRemoveRows({}, m_starts.at(chapter) + 1 + first, m_starts.at(chapter) + 1 + last);
                });
        connect(lessons, &QAbstractItemModel::rowsRemoved, this, [this, chapter, expanded, closeCard, lessons] {
            if (!expanded())
                return;
            m_shown[chapter] = lessons->count();
            recount();
            endRemoveRows();
            emit countChanged();
            closeCard();
        });
        connect(lessons, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(lessons, &QAbstractItemModel::modelReset, this, [this] {
            const int before = m_count;
            // Recounts and reconnects all chapters, not just the one that was reset; the
            // disconnect above keeps the handlers from piling up.
            connectLessons();
            endResetModel();
            if (before != m_count)
                emit countChanged();
        });
        connect(lessons, &QAbstractItemModel::dataChanged, this,
                [this, chapter, expanded](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                    // With no lines shown, the row after the header belongs to the next chapter,
                    // so nothing may be forwarded.
                    if (!expanded() || m_shown.at(chapter) == 0)
                        return;
                    const int start = m_starts.at(chapter) + 1;
                    emit dataChanged(index(start + first.row()), index(start + last.row()), roles);
                });
    }
    recount();
}

void CourseOutlineModel::onChapterChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &)
{
    for (int chapter = first.row(); chapter <= last.row() && chapter < m_shown.size(); ++chapter) {
        const int before = m_shown.at(chapter), now = shownLessons(chapter);
        // Stays valid through the recount below, because a change in this chapter moves only the
        // headers after it.
        const int start = m_starts.at(chapter);
        if (now > before) {
            // Expanding a chapter at row 4 with three lessons inserts rows 5 to 7; collapsing it
            // removes the same range.
            beginInsertRows({}, start + 1 + before, start + now);
            m_shown[chapter] = now;
            recount();
            endInsertRows();
            emit countChanged();
        } else if (now < before) {
            beginRemoveRows({}, start + 1 + now, start + before);
            m_shown[chapter] = now;
            recount();
            endRemoveRows();
            emit countChanged();
        }
        // Sent even when the number of lines is unchanged, since the header's title or expanded
        // state may have changed.
        emit dataChanged(index(start), index(start + now),
                         {CourseLessonsModel::TitleRole, IsExpandedRole, IsLastOfChapterRole});
    }
}

std::pair<int, int> CourseOutlineModel::lineAt(int row) const
{
    if (row < 0 || row >= m_count)
        return {-1, -1};
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), row);
    const int chapter = int(after - m_starts.cbegin()) - 1;
    return {chapter, row - m_starts.at(chapter) - 1};
}

int CourseOutlineModel::rowOf(int chapter, int lessonRow) const
{
    // A lesson hidden by a collapsed chapter has no row and gives -1. A negative lessonRow asks
    // for the header.
    if (chapter < 0 || chapter >= m_starts.size() || lessonRow >= m_shown.at(chapter))
        return -1;
    return m_starts.at(chapter) + 1 + std::max(lessonRow, -1);
}

void CourseOutlineModel::setOpen(int row, bool open)
{
    const auto [chapter, line] = lineAt(row);
    // Headers and rows out of range both give line -1 and are ignored; expanding a chapter does
    // not go through here.
    if (CourseLessonsModel *lessons = line >= 0 ? m_chapters->lessonsAt(chapter) : nullptr)
        lessons->setOpen(line, open);
}

QVariant CourseOutlineModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto [chapter, line] = lineAt(index.row());
    switch (role) {
    case IsChapterRole: return line < 0;
    case ChapterRole: return chapter;
    case LessonRowRole: return line;
    case IsExpandedRole: return m_chapters->data(m_chapters->index(chapter), CourseChaptersModel::IsExpandedRole);
    // Also true for a header with no lines shown: its line is -1 and 0 - 1 is -1, so the header
    // ends the card itself.
    case IsLastOfChapterRole: return line == m_shown.at(chapter) - 1;
    }
    if (line >= 0) {
        const CourseLessonsModel *lessons = m_chapters->lessonsAt(chapter);
        // Lesson roles pass through by number, so the outline's own roles must not share a value
        // with them.
        return lessons ? lessons->data(lessons->index(line), role) : QVariant();
    }
    // A header answers every lesson role too, so one delegate takes both.
    switch (role) {
    case Qt::DisplayRole:
    case CourseLessonsModel::TitleRole:
        return m_chapters->data(m_chapters->index(chapter), CourseChaptersModel::TitleRole);
    case CourseLessonsModel::DepthRole:
    case CourseLessonsModel::LeftInsetRole: return 0;
    case CourseLessonsModel::ItemIdRole:
        return m_chapters->data(m_chapters->index(chapter), CourseChaptersModel::ChapterIdRole);
    case CourseLessonsModel::IsGroupRole:
    case CourseLessonsModel::IsOpenRole:
    case CourseLessonsModel::IsSelectedRole:
    case CourseLessonsModel::HasReadMarkRole:
    case CourseLessonsModel::IsReadRole:
    case CourseLessonsModel::IsDocumentRole: return false;
    case CourseLessonsModel::WatchedFractionRole: return 0.0;
    }
    return {};
}

QHash<int, QByteArray> CourseOutlineModel::roleNames() const
{
    // Starts from the lesson names so that a delegate can use the same role names with either
    // model.
    QHash<int, QByteArray> names = CourseLessonsModel::lessonRoleNames();
    names.insert({{IsChapterRole, "isChapter"},
                  {ChapterRole, "chapter"},
                  {LessonRowRole, "lessonRow"},
                  {IsExpandedRole, "isExpanded"},
                  {IsLastOfChapterRole, "isLastOfChapter"}});
    return names;
}

} // namespace lumora
