// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>

// The blog: articles, categories, comments and reports.

namespace lumora::demo {

// Holds the blog in memory: loads it, extends it with generated articles, takes new comments and
// builds the JSON answers. Articles and comments are separate lists joined by the article's id,
// and a reply differs from a comment only by its parentId. blogs() calls blogRecord(), which draws
// on blogSummary() and commentRecord() at each request, so a new comment and the new count show up
// in the next answer. Loading, generating and addComment() all take part in keeping
// m_nextCommentId above the ids in use. The users must be loaded before loadBlogs() runs.
bool DemoStore::loadBlogs(const js::object &root, QString *error)
{
    // Articles name their category by id but are stored with its title, so the categories have to
    // be read first.
    QHash<qint64, QString> categoryTitles;
    for (const js::value &entry : arrayOf(root, "categories")) {
        m_blogCategories << entry.get_object();
        categoryTitles.insert(intOf(entry.get_object(), "id"), textOf(entry.get_object(), "title"));
    }
    // The blog's own badges join the course badges.
    if (const js::value *badges = root.if_contains("badges"); badges && badges->is_object())
        for (const auto &badge : badges->get_object())
            m_badges[badge.key()] = badge.value();
    for (const js::value &entry : arrayOf(root, "articles")) {
        js::object blog = entry.get_object();
        const qint64 blogId = intOf(blog, "id");
        blog["created_at"] = resolveTime(blog.if_contains("created_at"));
        // An id without a category gives an empty title and does not stop the load.
        blog["category"] = u8(categoryTitles.value(intOf(blog, "category")));
        // An article may have no author.
        if (blog.contains("author") && !m_users.contains(int(intOf(blog, "author")))) {
            *error = QStringLiteral("blogs.json: article %1 has an unknown author").arg(blogId);
            return false;
        }
        // Used for comments and their replies alike; only the parent differs. blogId is captured
        // from the article being read.
        auto addComment = [&](const js::object &c, std::optional<qint64> parent) -> bool {
            Comment comment;
            comment.id = intOf(c, "id");
            comment.blogId = blogId;
            comment.parentId = parent;
            comment.userId = int(intOf(c, "user"));
            // Comments use the key "create_at", articles "created_at". Both spellings also go out
            // in the answers.
            comment.createdAt = resolveTime(c.if_contains("create_at"));
            comment.text = textOf(c, "comment");
            if (!m_users.contains(comment.userId) || comment.id <= 0) {
                *error = QStringLiteral("blogs.json: comment %1 lacks an id or a known user").arg(comment.id);
                return false;
            }
            m_comments << comment;
            // Stays one above the highest id seen, whatever the order: ids 3, 9 and 5 leave 10.
            m_nextCommentId = std::max(m_nextCommentId, comment.id + 1);
            return true;
        };
        for (const js::value &c : arrayOf(blog, "comments")) {
            if (!addComment(c.get_object(), std::nullopt))
                return false;
            // Only one level is read; a "replies" list inside a reply is ignored.
            for (const js::value &r : arrayOf(c.get_object(), "replies"))
                if (!addComment(r.get_object(), intOf(c.get_object(), "id")))
                    return false;
        }
        // From here on the comments live in m_comments. A copy left in the article would miss
        // those added later.
        blog.erase("comments");
        m_blogs << blog;
    }
    // Newest first, as blogs() pages through the list by position. Articles of the same second
    // keep their file order.
    std::stable_sort(m_blogs.begin(), m_blogs.end(), [](const js::object &a, const js::object &b) {
        return intOf(a, "created_at") > intOf(b, "created_at");
    });
    return true;
}

// Replies are in the same list, so they count too: one comment with two replies gives 3.
int DemoStore::commentCount(qint64 blogId) const
{
    return int(
        std::count_if(m_comments.cbegin(), m_comments.cend(), [&](const Comment &c) { return c.blogId == blogId; }));
}

// The short form of an article, built for the full record and repeated inside each of its
// comments. Without an author the key is left out, not set to null.
js::object DemoStore::blogSummary(const js::object &blog) const
{
    const qint64 id = intOf(blog, "id");
    js::object r;
    r["id"] = id;
    r["title"] = valueOr(blog, "title");
    r["image"] = u8(url(QStringLiteral("/store/blogs/%1.svg").arg(id)));
    r["description"] = withSite(valueOr(blog, "description"));
    r["created_at"] = intOf(blog, "created_at");
    if (blog.contains("author"))
        r["author"] = userRecord(int(intOf(blog, "author")));
    r["comment_count"] = commentCount(id);
    r["category"] = valueOr(blog, "category");
    return r;
}

// The article's summary is handed in so that blogRecord() builds it once, not once for each
// comment.
js::object DemoStore::commentRecord(const Comment &comment, const js::object &blogShort) const
{
    const auto userType = [this](int userId) {
        // Roles other than teacher and admin appear as "student", and so does a user id without a
        // record.
        const QString role = textOf(m_users.value(userId), "role_name");
        return role == QLatin1String("teacher") || role == QLatin1String("admin") ? role : QStringLiteral("student");
    };
    js::object r;
    r["id"] = comment.id;
    r["status"] = "active";
    r["comment_user_type"] = u8(userType(comment.userId));
    r["create_at"] = comment.createdAt;
    r["comment"] = u8(comment.text);
    r["blog"] = blogShort;
    r["user"] = userRecord(comment.userId);
    js::array replies;
    // Replies also get a record of their own, with an empty list here, since threads are one level
    // deep.
    if (!comment.parentId) {
        for (const Comment &reply : m_comments) {
            // An optional without a value never equals an id, so top-level comments are skipped
            // here as well.
            if (reply.parentId != comment.id)
                continue;
            js::object rr;
            rr["id"] = reply.id;
            rr["comment_user_type"] = u8(userType(reply.userId));
            rr["user"] = userRecord(reply.userId);
            rr["create_at"] = reply.createdAt;
            rr["comment"] = u8(reply.text);
            replies.push_back(std::move(rr));
        }
    }
    r["replies"] = std::move(replies);
    return r;
}

js::object DemoStore::blogRecord(const js::object &blog) const
{
    const qint64 id = intOf(blog, "id");
    // Image, time, author and count are taken from the summary, so the article and the copy inside
    // its comments agree.
    const js::object summary = blogSummary(blog);
    js::object r;
    r["id"] = id;
    r["title"] = valueOr(blog, "title");
    r["image"] = summary.at("image");
    r["description"] = withSite(valueOr(blog, "description"));
    r["content"] = withSite(valueOr(blog, "content"));
    r["created_at"] = summary.at("created_at");
    r["locale"] = valueOr(blog, "locale", "ar");
    if (const js::value *author = summary.if_contains("author"))
        r["author"] = *author;
    r["comment_count"] = summary.at("comment_count");
    // Like the platform, replies are listed among the comments as well as
    // under the comment they answer.
    js::array comments;
    // Pointers into m_comments are fine here, because nothing is added to that list while the
    // record is built.
    QList<const Comment *> mine;
    for (const Comment &comment : m_comments)
        if (comment.blogId == id)
            mine << &comment;
    // Oldest first, the reverse of the article order. Comments with equal times keep the order in
    // which they were stored.
    std::stable_sort(mine.begin(), mine.end(),
                     [](const Comment *a, const Comment *b) { return a->createdAt < b->createdAt; });
    for (const Comment *comment : std::as_const(mine))
        comments.push_back(commentRecord(*comment, summary));
    r["comments"] = std::move(comments);
    r["category"] = valueOr(blog, "category");
    r["badges"] = badgeRecords(blog.if_contains("_badges"), id, "blog");
    return r;
}

js::array DemoStore::blogs(qint64 offset, std::optional<qint64> limit) const
{
    js::array out;
    // Both ends are capped at the number of articles. With 10 articles, offset 8 and limit 5 give
    // the last two, and offset 20 gives an empty list. Without a limit the rest follows.
    const qint64 from = std::min<qint64>(offset, m_blogs.size());
    const qint64 to = std::min<qint64>(from + limit.value_or(m_blogs.size()), m_blogs.size());
    for (qint64 i = from; i < to; ++i)
        out.push_back(blogRecord(m_blogs.at(i)));
    return out;
}

// Each choice depends on n alone and none on chance, so the same loaded data and start time give
// the same articles. If the blog already holds the total, nothing is added.
void DemoStore::generateBlogArticles(int total)
{
    struct Template {
        const char *title;
        const char *motif;
        int category;
        const char *lead;
    };
    // The third value is a category id and must match the loaded categories, otherwise the article
    // gets an empty category title.
    static const Template templates[] = {
        {"خطوات عملية لمراجعة الرياضيات", "tips", 1,
         "الرياضيات مادة تراكمية، وكل درس فيها يبني على ما قبله؛ لذلك تبدأ المراجعة الناجحة من الأساسيات."},
        {"تحديثات جديدة على المنصة", "news", 2,
         "أضفنا هذا الشهر مجموعة من التحسينات التي طلبها طلابنا، من سرعة تحميل الدروس إلى ترتيب الملفات."},
        {"كيف تستفيد من الذكاء الاصطناعي في دراستك؟", "tech", 3,
         "أدوات الذكاء الاصطناعي لا تغني عن الفهم، لكنها تساعدك على تنظيم الأفكار وتوليد أسئلة للتدريب."},
        {"من الصفر إلى التفوق: قصة طالب مثابر", "success", 4,
         "بدأ العام بدرجات متوسطة وقلق كبير، وأنهاه بين الأوائل بعد أن غيّر طريقة دراسته لا عدد ساعاتها."},
        {"النوم الجيد سرّ التركيز", "tips", 1,
         "تؤكد الدراسات أن النوم سبع ساعات على الأقل يحسّن الذاكرة ويزيد القدرة على حل المسائل."},
        {"دليل الاختبارات القصيرة على المنصة", "news", 2,
         "تساعدك الاختبارات القصيرة بعد كل وحدة على معرفة مستواك قبل الامتحان النهائي."},
    };
    static const char *const bodies[] = {
        "<h3>ابدأ بخطة واضحة</h3><p>اكتب أهدافك لكل أسبوع، وقسّمها إلى مهام صغيرة يمكن إنجازها في جلسة واحدة. "
        "عندما تنجز مهمة، ضع عليها علامة؛ فهذا الإحساس بالتقدم يدفعك إلى الاستمرار.</p>",
        "<h3>تدرّب بالأسئلة</h3><p>حلّ الأسئلة يكشف لك ما لم تفهمه بعد. اختر أسئلة متدرجة الصعوبة، "
        "وراجع الحل النموذجي بعد كل محاولة، ودوّن أخطاءك المتكررة في <b>دفتر الأخطاء</b>.</p>",
        "<ul><li>خصّص مكاناً هادئاً للدراسة.</li><li>أبعد الهاتف أثناء الجلسة.</li>"
        "<li>خذ استراحة قصيرة كل خمسٍ وعشرين دقيقة.</li></ul>",
        "<p>ولا تنسَ أن الاستمرار أهم من الكمال؛ يوم دراسي متوسط خير من يوم ضائع بانتظار المزاج المثالي. "
        "شاركنا تجربتك في التعليقات، فقد تساعد طالباً آخر.</p>",
    };
    static const char *const comments[] = {
        "شكراً على المقال، نصائح مفيدة جداً.",
        "جربت هذه الطريقة الأسبوع الماضي ولاحظت فرقاً واضحاً في تركيزي، أتمنى أن تنشروا المزيد من المقالات المشابهة.",
        "هل يمكن تطبيق هذا على مادة الفيزياء أيضاً؟",
        "Great tips, thank you!",
    };
    static const char *const replies[] = {
        "بالتأكيد، الفكرة نفسها تنفع مع كل المواد العلمية.",
        "يسعدنا ذلك، بالتوفيق في امتحاناتك!",
    };
    static const char *const badges[] = {"featured", "editor_pick", "trending", "new", "odd_colour"};
    // These ids must exist in the users file: loadBlogs() checks its authors and commenters, while
    // this method uses the numbers as they are.
    static const int writers[] = {101, 102, 103, 104, 105, 106, 107, 301};
    static const int students[] = {201, 202, 203, 204, 205, 1};

    qint64 nextId = 0;
    for (const js::object &b : std::as_const(m_blogs))
        nextId = std::max(nextId, intOf(b, "id"));
    QHash<qint64, QString> categoryTitles;
    for (const js::object &c : std::as_const(m_blogCategories))
        categoryTitles.insert(intOf(c, "id"), textOf(c, "title"));
    // With no articles loaded, the generated ones count back from the start time.
    qint64 oldest = m_now;
    for (const js::object &b : std::as_const(m_blogs))
        oldest = std::min(oldest, intOf(b, "created_at"));

    for (int n = 0; int(m_blogs.size()) < total; ++n) {
        const Template &t = templates[n % std::size(templates)];
        const qint64 id = ++nextId;
        js::object blog;
        blog["id"] = id;
        // The six titles repeat, so a running number in Arabic format tells the articles apart.
        blog["title"] =
            u8(QString::fromUtf8(t.title) + QStringLiteral(" (%1)").arg(QLocale(QStringLiteral("ar")).toString(n + 1)));
        blog["_motif"] = t.motif;
        // Each article is a day older than the last, with up to six extra hours for uneven times.
        // Even from n = 6 to n = 7, where the extra falls from six hours to none, the step back is
        // still 18 hours, so appending keeps the list newest first.
        blog["created_at"] = oldest - qint64(n + 1) * 86400 - (n % 7) * 3600;
        blog["locale"] = "ar";
        blog["category"] = u8(categoryTitles.value(t.category));
        // Every fifth article has no author.
        if (n % 5 != 4)
            blog["author"] = writers[n % std::size(writers)];
        blog["description"] = u8(QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(t.lead)));
        QString content = QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(t.lead));
        // All four passages appear in each article, starting at a different one: n = 1 uses them
        // in the order 1, 2, 3, 0.
        for (int i = 0; i < 4; ++i)
            content += QString::fromUtf8(bodies[(n + i) % std::size(bodies)]);
        blog["content"] = u8(content);
        // Every third article carries a badge, in turn from the list.
        if (n % 3 == 0)
            blog["_badges"] = js::array{badges[(n / 3) % std::size(badges)]};
        m_blogs << blog;

        // Every fourth article has no comment; the others one or two, the
        // first with a reply.
        if (n % 4 == 3)
            continue;
        // Even n gives one comment, odd n two.
        const int count = 1 + n % 2;
        for (int c = 0; c < count; ++c) {
            Comment comment;
            comment.id = m_nextCommentId++;
            comment.blogId = id;
            comment.userId = students[(n + c) % std::size(students)];
            // The comments follow one and two hours after the article. The reply comes 30 minutes
            // after the first, so in time order it stands between the two.
            comment.createdAt = intOf(blog, "created_at") + 3600 * (c + 1);
            comment.text = QString::fromUtf8(comments[(n + c) % std::size(comments)]);
            m_comments << comment;
            if (c == 0) {
                // Starts as a copy to keep the article's id; the other fields are replaced below.
                Comment reply = comment;
                reply.id = m_nextCommentId++;
                reply.parentId = comment.id;
                // The author answers the comment; for an article without one, user 301 does.
                reply.userId = blog.contains("author") ? int(intOf(blog, "author")) : 301;
                reply.createdAt = comment.createdAt + 1800;
                reply.text = QString::fromUtf8(replies[n % std::size(replies)]);
                m_comments << reply;
            }
        }
    }
}

js::array DemoStore::blogCategories() const
{
    js::array out;
    // Only id and title are passed on, whatever else the file holds for a category.
    for (const js::object &c : m_blogCategories)
        out.push_back(js::object{{"id", intOf(c, "id")}, {"title", valueOr(c, "title")}});
    return out;
}

bool DemoStore::hasBlog(qint64 blogId) const
{
    return std::any_of(m_blogs.cbegin(), m_blogs.cend(), [&](const js::object &b) { return intOf(b, "id") == blogId; });
}

std::optional<qint64> DemoStore::blogOfComment(qint64 commentId) const
{
    for (const Comment &comment : m_comments)
        if (comment.id == commentId)
            return comment.blogId;
    return std::nullopt;
}

qint64 DemoStore::addComment(int userId, qint64 blogId, std::optional<qint64> replyTo, const QString &text)
{
    // Replies stay one level deep: a reply to a reply joins its thread.
    std::optional<qint64> parent;
    // If comment 6 answers comment 5, a reply to 6 is stored with parent 5. An id that is not
    // found leaves the parent empty, and the text becomes a top-level comment.
    if (replyTo) {
        for (const Comment &c : std::as_const(m_comments))
            if (c.id == *replyTo)
                parent = c.parentId ? c.parentId : std::optional<qint64>(c.id);
    }
    Comment comment;
    comment.id = m_nextCommentId++;
    comment.blogId = blogId;
    comment.parentId = parent;
    comment.userId = userId;
    // Uses the clock, not m_now, because comments arrive while the server runs and m_now stays at
    // its start.
    comment.createdAt = QDateTime::currentSecsSinceEpoch();
    comment.text = text;
    m_comments << comment;
    return comment.id;
}

void DemoStore::addReport(int userId, qint64 commentId, const QString &message)
{
    m_reports << Report{userId, commentId, message};
}

} // namespace lumora::demo
