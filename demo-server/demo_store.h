// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::demo {

// What a catalogue request asks for: paging, flags and a sort order.
struct CourseQuery {
    qint64 offset = 0;
    std::optional<qint64> limit;
    bool upcoming = false;
    bool free = false;
    bool discount = false;
    bool downloadable = false;
    bool reward = false;
    QString sort; // "newest", "bestsellers", "best_rates", "expensive", "inexpensive"; others keep the default order
    QStringList filterOptions; // category ids or slugs
};

// The platform's sample data and everything the API changes in it, in
// memory. Loaded from JSON files (compiled into the resources); answers are
// built as JSON with the record keys the client reads, in their order.
class DemoStore
{
public:
    // siteBase: "http://127.0.0.1:PORT", the prefix of every absolute URL.
    // now: the start time; the sample data's times are relative to it.
    DemoStore(const QString &siteBase, qint64 now);

    bool load(const QString &directory, QString *error);

    qint64 now() const { return m_now; }
    const QString &siteBase() const { return m_siteBase; }

    // Accounts. Phone numbers are compared as digits, without leading
    // zeros and without the dial code when it was typed too.
    static QString normalizeMobile(const QString &countryCode, const QString &mobile);
    static QString phoneKey(const QString &countryCode, const QString &mobile);
    std::optional<int> findAccount(const QString &countryCode, const QString &mobile) const;
    bool checkPassword(int accountId, const QString &password) const;
    void setPassword(int accountId, const QString &password);
    QString phoneOf(int accountId) const;
    boost::json::object profile(int accountId) const;

    boost::json::array instructors() const;

    boost::json::array courses(const CourseQuery &query, std::optional<int> viewer) const;
    boost::json::array bundles(const CourseQuery &query, std::optional<int> viewer) const;
    boost::json::array featuredCourses(std::optional<int> viewer) const;
    boost::json::array packages() const;
    boost::json::array purchases(int accountId) const;

    enum class ContentAccess { Granted, UnknownCourse, NotPurchased };
    ContentAccess contentAccess(qint64 courseId, int accountId) const;
    boost::json::array content(qint64 courseId, int accountId) const;
    // itemKind: "text_lesson_id", "file_id" or "session_id". False when the
    // course holds no such item.
    bool setItemRead(qint64 courseId, int accountId, const QString &itemKind, qint64 itemId, bool read);
    int progressPercent(qint64 courseId, int accountId) const;

    boost::json::array notifications(int accountId) const;
    // False when the account has no notification with this id.
    bool markNotificationSeen(int accountId, qint64 id);

    boost::json::array blogs(qint64 offset, std::optional<qint64> limit) const;
    boost::json::array blogCategories() const;
    // Adds generated articles (older than the sample ones) until the blog
    // holds `total`; some with badges, some without author or comments.
    void generateBlogArticles(int total);
    int blogArticleCount() const { return int(m_blogs.size()); }

    // The large data set, for measuring the client with long lists: adds
    // generated instructors, free courses, purchases of `accountId` and its
    // notifications until there are as many as asked. Deterministic: the
    // same sizes always give the same records.
    struct LargeSizes {
        int instructors = 100;
        int freeCourses = 200;
        int purchases = 200;
        int notifications = 1000;
    };
    void generateLargeData(int accountId, const LargeSizes &sizes);
    int instructorCount() const { return int(m_instructorIds.size()); }
    bool hasBlog(qint64 blogId) const;
    // The comment's article, or none when there is no such comment.
    std::optional<qint64> blogOfComment(qint64 commentId) const;
    qint64 addComment(int userId, qint64 blogId, std::optional<qint64> replyTo, const QString &text);
    // Reports wait here for a reviewer who never comes: it is a demo.
    void addReport(int userId, qint64 commentId, const QString &message);

    // Files under /store/: pictures, lesson streams and documents. Returns
    // the content type and body, or none for an unknown path. mediaDirectory
    // holds the stream files made at build time (clip1/, clip2/, ...).
    struct File {
        QByteArray contentType;
        QByteArray body;
    };
    std::optional<File> storeFile(const QString &path, const QString &mediaDirectory) const;

private:
    struct Item {
        qint64 id = 0;
        QString kind; // video, pdf, session, text
        QString title;
        QString summary;
        int minutes = 0;
        qint64 createdAt = 0;
        bool locked = false;   // `_locked`: can.view is false
        bool noLink = false;   // `_no_link`: a video whose video_link is empty
        QList<Item> items;
    };
    struct Chapter {
        qint64 id = 0;
        QString title;
        qint64 createdAt = 0;
        QList<Item> items;
    };
    struct Course {
        boost::json::object data;
        qint64 id = 0;
        bool bundle = false;
        double price = 0;
        int discountPercent = 0;
        qint64 createdAt = 0;
        std::optional<qint64> startDate;
        QString motif;
        QString categorySlug;
        qint64 categoryId = 0;
    };
    struct Purchase {
        qint64 id = 0;
        int buyerId = 0;
        qint64 courseId = 0;
        qint64 createdAt = 0;
        QString paymentMethod;
    };
    struct Account {
        QString email;
        QString mobile;
        QString countryCode;
        QByteArray salt;
        QByteArray passwordHash;
        int iterations = 0;
    };
    struct Comment {
        qint64 id = 0;
        qint64 blogId = 0;
        std::optional<qint64> parentId;
        int userId = 0;
        qint64 createdAt = 0;
        QString text;
    };
    struct Report {
        int userId = 0;
        qint64 commentId = 0;
        QString message;
    };

    bool loadUsers(const boost::json::object &root, QString *error);
    bool loadCourses(const boost::json::object &root, QString *error);
    bool loadContents(const boost::json::object &root, QString *error);
    bool loadBlogs(const boost::json::object &root, QString *error);
    void copyContent(qint64 fromCourse, qint64 toCourse);

    QString url(const QString &path) const { return m_siteBase + path; }
    boost::json::value withSite(const boost::json::value &value) const;
    boost::json::object userRecord(int userId) const;
    boost::json::object courseRecord(const Course &course, std::optional<int> viewer) const;
    boost::json::array badgeRecords(const boost::json::value *names, qint64 targetId, const char *targetType) const;
    boost::json::object itemRecord(qint64 courseId, const Item &item, int accountId, qint64 firstVideoId) const;
    boost::json::object blogRecord(const boost::json::object &blog) const;
    boost::json::object blogSummary(const boost::json::object &blog) const;
    boost::json::object commentRecord(const Comment &comment, const boost::json::object &blogShort) const;
    int commentCount(qint64 blogId) const;
    const Purchase *purchaseOf(int accountId, qint64 courseId) const;
    // The course's first video lesson, in content order (0 when none): it
    // plays a stream with two qualities and two subtitle tracks.
    qint64 firstVideo(qint64 courseId) const;
    const Item *findItem(qint64 courseId, qint64 itemId) const;
    QList<const Item *> leafItems(qint64 courseId) const;
    QList<const Course *> selectCourses(const CourseQuery &query, bool bundles) const;
    qint64 resolveTime(const boost::json::value *value) const;

    QString m_siteBase;
    qint64 m_now = 0;

    QHash<int, boost::json::object> m_users;
    QHash<int, Account> m_accounts;
    QList<int> m_instructorIds;
    QList<Course> m_courses;
    boost::json::object m_badges;
    QList<boost::json::object> m_packages;
    QList<Purchase> m_purchases;
    QHash<qint64, QList<Chapter>> m_contents;
    QHash<int, QSet<qint64>> m_readItems;
    QList<boost::json::object> m_notifications;
    QHash<int, QSet<qint64>> m_seenNotifications;
    QList<boost::json::object> m_blogs;
    QList<boost::json::object> m_blogCategories;
    QList<Comment> m_comments;
    qint64 m_nextCommentId = 1;
    QList<Report> m_reports;
};

} // namespace lumora::demo
