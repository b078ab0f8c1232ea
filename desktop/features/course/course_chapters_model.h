// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/record_list_model.h"
#include "features/single_course/content_model.h"

#include <QList>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DPurchasedCourseVideosController;

// Where an item sits in a course: its chapter, then its position in the
// chapter's items and in each level of sub-items below.
struct LessonPath {
    int chapter = -1;
    QList<int> positions;
    bool operator==(const LessonPath &) const = default;
};

// One shown line of a chapter's lesson tree: a text lesson that groups
// sub-items, or a lesson tile.
struct LessonRow {
    QList<int> positions;
    int depth = 0;
    bool group = false;
    bool operator==(const LessonRow &) const = default;
};

// The lines a chapter shows, in order: text lessons without sub-items take
// no line, a text lesson with sub-items is a group whose sub-items follow
// one level deeper while it is open, every other item is one lesson line
// (its own sub-items are not shown).
QList<LessonRow> flattenLessons(const QList<ContentItem> &items);

// The shown lines of one chapter, kept in step with the records: folding a
// group inserts or removes just the lines below it.
class CourseLessonsModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by CourseChaptersModel")
public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1,
        TitleRole,      // the title, or the fallback of its kind
        DepthRole,
        LeftInsetRole,  // the margins of every level up to this one: 32 x depth each
        IsOpenRole,
        ItemIdRole,     // null when absent
        IsSelectedRole,
        HasReadMarkRole, // can.view is true
        IsReadRole,
        IsDocumentRole, // file_type "pdf"
        WatchedFractionRole, // the kept position's share of the lesson (0-1); 0 when none is kept
    };
    Q_ENUM(Role)

    CourseLessonsModel(DPurchasedCourseVideosController *controller, int chapter, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    static QHash<int, QByteArray> lessonRoleNames();

    static constexpr int levelMargin = 32;
    // Bounded: a course nested thousands of levels deep does not overflow.
    static int leftInset(int depth)
    {
        const qint64 d = std::clamp(depth, 0, 1000);
        return int(levelMargin * d * (d + 1) / 2);
    }

    int chapter() const { return m_chapter; }
    const QList<LessonRow> &rows() const { return m_rows; }
    // The path of a line; an invalid path (chapter -1) when out of range.
    LessonPath pathAt(int row) const;

    // Folds or unfolds the group of a line.
    Q_INVOKABLE void setOpen(int row, bool open);

    // After the records changed in place.
    void rebuild();
    void refresh(const QList<int> &positions, const QList<int> &roles);
    void refreshAll(const QList<int> &roles);

protected:
    int itemCount() const override { return int(m_rows.size()); }

private:
    const ContentItem *itemOf(const LessonRow &row) const;

    QPointer<DPurchasedCourseVideosController> m_controller;
    int m_chapter;
    QList<LessonRow> m_rows;
};

// The chapters of the open course, each with its lesson lines.
class CourseChaptersModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DPurchasedCourseVideosController")
public:
    enum Role {
        TitleRole = Qt::UserRole + 1, // the title, or "Untitled Chapter"
        ChapterIdRole,
        IsExpandedRole,
        LessonsRole, // CourseLessonsModel
    };
    Q_ENUM(Role)

    explicit CourseChaptersModel(DPurchasedCourseVideosController *controller);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    CourseLessonsModel *lessonsAt(int chapter) const { return m_lessons.value(chapter); }

    // The chapters were replaced or changed throughout.
    void reload();
    void chapterChanged(int chapter);
    void selectionChanged();

protected:
    int itemCount() const override { return int(m_lessons.size()); }

private:
    DPurchasedCourseVideosController *m_controller;
    QList<CourseLessonsModel *> m_lessons;
};

// What the sidebar shows, as one flat list: each chapter's header, then the
// lesson lines of an unfolded chapter. A view over it builds only the lines
// on screen, however long the course.
class CourseOutlineModel : public lumora::RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DPurchasedCourseVideosController")
public:
    enum Role {
        // The lesson roles keep their values; these follow them.
        IsChapterRole = CourseLessonsModel::WatchedFractionRole + 1,
        ChapterRole, // the chapter's position
        LessonRowRole, // the line in its chapter's lessons; -1 on a header
        IsExpandedRole, // the chapter is unfolded
        IsLastOfChapterRole, // the line that closes the chapter's card
    };
    Q_ENUM(Role)

    explicit CourseOutlineModel(CourseChaptersModel *chapters, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The chapter and lesson line of an outline row ({-1, -1} out of range,
    // lesson -1 on a header).
    std::pair<int, int> lineAt(int row) const;
    // The outline row of a chapter's header, or of one of its lesson lines.
    int rowOf(int chapter, int lessonRow = -1) const;
    // Folds or unfolds the group of a lesson line.
    Q_INVOKABLE void setOpen(int row, bool open);

protected:
    int itemCount() const override { return m_count; }

private:
    int shownLessons(int chapter) const;
    void recount();
    void connectLessons();
    void onChapterChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles);

    CourseChaptersModel *m_chapters;
    // The lesson lines shown per chapter (0 while folded) and the row of
    // each header.
    QList<int> m_shown;
    QList<int> m_starts;
    int m_count = 0;
};

} // namespace lumora
