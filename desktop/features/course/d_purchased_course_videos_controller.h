// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "desktop/features/course/course_chapters_model.h"
#include "features/single_course/content_model.h"

#include <QPointer>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DCourseRemoteDatasource;

// The state of the course videos route: the chapters of the open course,
// the selected lesson and the address of the video to play. Lives as long as
// the route; its close hook silences every value.
class DPurchasedCourseVideosController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(lumora::CourseChaptersModel *chapters READ chapters CONSTANT)
    // The sidebar's lines: chapter headers and the lessons of unfolded chapters.
    Q_PROPERTY(lumora::CourseOutlineModel *outline READ outline CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSelectingLesson READ isSelectingLesson NOTIFY isSelectingLessonChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY videoUrlChanged)
    // The `id` of the selected item; null while none is selected.
    Q_PROPERTY(QVariant selectedLessonId READ selectedLessonIdValue NOTIFY selectedLessonIdChanged)
    // The selected lesson's title (empty when it has none), and whether a
    // playable lesson follows or precedes it.
    Q_PROPERTY(QString selectedLessonTitle READ selectedLessonTitle NOTIFY selectedLessonIdChanged)
    Q_PROPERTY(bool hasNextLesson READ hasNextLesson NOTIFY selectedLessonIdChanged)
    Q_PROPERTY(bool hasPreviousLesson READ hasPreviousLesson NOTIFY selectedLessonIdChanged)
public:
    static constexpr int lessonChangeMs = 200;

    // Looks up DCourseRemoteDatasource; reads siteUrl.
    explicit DPurchasedCourseVideosController(QObject *parent = nullptr);

    const QList<ContentModel> &courseContent() const { return m_courseContent; }
    CourseChaptersModel *chapters() { return &m_chapters; }
    CourseOutlineModel *outline() { return &m_outline; }
    bool isLoading() const { return m_isLoading; }
    bool isSelectingLesson() const { return m_isSelectingLesson; }
    QString videoUrl() const { return m_videoUrl; }
    std::optional<qint64> selectedLessonId() const { return m_selectedLessonId; }
    QVariant selectedLessonIdValue() const;
    QString siteUrl() const { return m_siteUrl; }
    QString selectedLessonTitle() const { return m_selectedLessonTitle; }
    bool hasNextLesson() const { return adjacentLesson(1).has_value(); }
    bool hasPreviousLesson() const { return adjacentLesson(-1).has_value(); }

    // Starts a load without waiting (views).
    Q_INVOKABLE void fetchCourseContent(const QString &courseId);
    QCoro::Task<> fetchCourseContentAsync(QString courseId);
    // Selects an item after the lesson-change wait; a call made while one is
    // pending is dropped.
    QCoro::Task<> selectLesson(ContentItem item);

    // The item at `path`, or nullptr when the path leads nowhere.
    const ContentItem *itemAt(const LessonPath &path) const;
    // The client flags and the read mark, changed in place.
    Q_INVOKABLE void setChapterExpanded(int chapter, bool expanded);
    void setItemOpen(const LessonPath &path, bool open);
    void setItemRead(const LessonPath &path, bool read);

    // The first item, depth first, whose file_type is "video" and whose
    // video_link is not empty.
    static std::optional<LessonPath> firstPlayableLesson(const QList<ContentModel> &content);
    // Selects that item, unfolds its chapter and opens every item above it.
    void selectFirstLesson();
    // Every such item, in the same order.
    static QList<LessonPath> playableLessons(const QList<ContentModel> &content);
    // The playable lesson `step` places after (or before) the selected one;
    // none past either end, or when no playable lesson is selected.
    std::optional<LessonPath> adjacentLesson(int step) const;
    // Plays it, shown in the sidebar as the first one is. False when none.
    Q_INVOKABLE bool selectAdjacentLesson(int step);

    // The general update notification, after flags changed in the records.
    void update();

    void onClose() override;

signals:
    void courseContentChanged();
    void isLoadingChanged();
    void isSelectingLessonChanged();
    void videoUrlChanged();
    void selectedLessonIdChanged();
    void updated();

private:
    ContentItem *mutableItemAt(const LessonPath &path);
    void selectAndReveal(const LessonPath &path);
    void setLoading(bool loading);
    void setSelectingLesson(bool selecting);

    QPointer<DCourseRemoteDatasource> m_datasource;
    QString m_siteUrl;
    QList<ContentModel> m_courseContent;
    CourseChaptersModel m_chapters;
    CourseOutlineModel m_outline{&m_chapters};
    bool m_isLoading = false;
    bool m_isSelectingLesson = false;
    QString m_videoUrl;
    std::optional<qint64> m_selectedLessonId;
    QString m_selectedLessonTitle;
};

} // namespace lumora
