// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/hostile_answers.h"

#include <boost/json.hpp>

namespace lumora::test::hostile {

namespace json = boost::json;

namespace {

// Each public answer builder fills a Boost.JSON array or object and passes it to answer(), which
// puts it under "data" beside "success": true and serializes the whole to UTF-8 bytes. The
// functions that return QString make only text, which a caller hands to articles() or
// notifications() as a body. Nothing is kept between calls, so the same arguments give the same
// bytes.
QByteArray answer(json::value data)
{
    return QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", std::move(data)}}));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The id also goes into the title and the link, so lesson 7 links to /hls/7.m3u8 and each lesson
// can be told apart.
json::object videoLesson(qint64 id)
{
    return {{"id", id},
            {"type", "file"},
            {"file_type", "video"},
            {"title", "الدرس " + std::to_string(id) + ": مفهوم النهاية وحسابها"},
            {"video_link", "/hls/" + std::to_string(id) + ".m3u8"},
            {"can", json::object{{"view", true}}}};
}

} // namespace

QByteArray courseContent(int chapters, int lessons)
{
    json::array data;
    // Lesson ids run on from chapter to chapter: with 20 chapters of 500, the second starts at 501
    // and the last lesson is 10000. Chapter ids count from 10000000, clear of any smaller lesson
    // id.
    qint64 id = 1;
    for (int c = 0; c < chapters; ++c) {
        json::array items;
        for (int l = 0; l < lessons; ++l)
            items.push_back(videoLesson(id++));
        data.push_back(json::object{
            {"id", 10000000 + c}, {"title", "الوحدة " + std::to_string(c + 1)}, {"items", std::move(items)}});
    }
    return answer(std::move(data));
}

QByteArray nestedTextLessons(int depth)
{
    // Built from the inside out, each turn wrapping what exists so far. With depth 2 the video has
    // id 3 and sits in lesson 2, which sits in lesson 1; with depth 0 the chapter holds the video
    // directly.
    json::value inner = videoLesson(depth + 1);
    for (int level = depth; level >= 1; --level)
        inner = json::object{{"id", level},
                             {"type", "text_lesson"},
                             {"title", "مستوى " + std::to_string(level)},
                             {"sub_items", json::array{std::move(inner)}}};
    return answer(json::array{json::object{{"id", 1}, {"title", "الوحدة"}, {"items", json::array{std::move(inner)}}}});
}

// There is no space at which to break the line. Each letter takes two bytes in UTF-8, so 1024 *
// 1024 letters make 2 MB.
QString singleRun(qsizetype letters)
{
    return QString(letters, QChar(0x0628));
}

QString paragraphs(qsizetype characters)
{
    const QString paragraph = QStringLiteral("<p>تنظيم الوقت مهارة يتعلمها الطالب بالممارسة اليومية، فيقسم يومه بين "
                                             "الدراسة والراحة ويكتب أهدافه ويراجعها كل أسبوع.</p>\n");
    QString out;
    out.reserve(characters + paragraph.size());
    // Adds whole paragraphs, so no tag is cut and the result may pass `characters` by less than
    // one paragraph. The reserve above has room for that excess.
    while (out.size() < characters)
        out += paragraph;
    return out;
}

// repeated() gives an empty string for a depth of 0, which leaves the bare word.
QString nestedDivs(int depth)
{
    return QStringLiteral("<div>").repeated(depth) + QStringLiteral("عمق") + QStringLiteral("</div>").repeated(depth);
}

QByteArray articles(int count, const QString &content)
{
    json::array data;
    // Converted once, then copied into each article.
    const std::string body = utf8(content);
    for (int i = 1; i <= count; ++i)
        data.push_back(json::object{{"id", i},
                                    {"title", "مقال رقم " + std::to_string(i)},
                                    {"description", "<p>وصف قصير</p>"},
                                    {"content", body},
                                    {"created_at", 1699963200}});
    return answer(std::move(data));
}

// Purchase ids count from 1 and course ids from 101, so purchase 1 holds course 101. The title
// letter also takes two bytes in UTF-8.
QByteArray purchases(int count, qsizetype titleLength)
{
    json::array list;
    const std::string title = utf8(QString(titleLength, QChar(0x062A)));
    for (int i = 1; i <= count; ++i)
        list.push_back(json::object{
            {"id", i},
            {"total_amount", "10"},
            {"webinar", json::object{{"id", 100 + i}, {"title", title}, {"duration", 3600}, {"image", ""}}}});
    return answer(json::object{{"purchases", std::move(list)}});
}

// Only the first entry carries `message`, so a huge text is sent once. Every third entry is
// unread: 3, 6, 9.
QByteArray notifications(int count, const QString &message)
{
    json::array list;
    for (int i = 1; i <= count; ++i)
        list.push_back(json::object{{"id", i},
                                    {"title", "إشعار " + std::to_string(i)},
                                    {"message", i == 1 ? utf8(message) : std::string("<p>نص قصير</p>")},
                                    {"status", i % 3 ? "read" : "unread"},
                                    {"created_at", 1704110400}});
    return answer(json::object{{"notifications", std::move(list)}});
}

QByteArray articleWithComments(int comments, int repliesEach)
{
    json::array list;
    qint64 id = 1;
    for (int c = 0; c < comments; ++c) {
        json::array replies;
        // Taken before the replies draw from the same counter, so ids stay unique: with two
        // replies each, comment 1 has replies 2 and 3, and the next comment is 4.
        const qint64 commentId = id++;
        for (int r = 0; r < repliesEach; ++r)
            replies.push_back(json::object{
                {"id", id++}, {"comment", "رد قصير"}, {"user", json::object{{"id", 2}, {"full_name", "نور"}}}});
        list.push_back(json::object{{"id", commentId},
                                    {"comment", "تعليق رقم " + std::to_string(commentId)},
                                    {"user", json::object{{"id", 2}, {"full_name", "نور"}}},
                                    {"replies", std::move(replies)}});
    }
    json::object article{{"id", 1},
                         {"title", "مقال كثير التعليقات"},
                         {"content", "<p>المحتوى</p>"},
                         {"created_at", 1699963200},
                         {"comments", std::move(list)}};
    return answer(json::array{std::move(article)});
}

} // namespace lumora::test::hostile
