// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"

#include "demo_art.h"
#include "demo_pdf.h"

#include <QFile>

// The files under /store/: pictures, lesson streams and documents.

namespace lumora::demo {

// Answers a /store/ path with a content type and bytes, or with nothing when no such file exists.
// The path is tried against four patterns in turn, and the first that matches decides the answer.
// Pictures and documents are drawn on request from the store's loaded data, while lesson streams
// are read from clip files in the media directory. The ids in the path must name loaded data, so
// an unknown course, user or lesson gives no file.
std::optional<DemoStore::File> DemoStore::storeFile(const QString &path, const QString &mediaDirectory) const
{
    // The patterns are static, so they are built on the first call and reused by later ones. Their
    // groups are read by number below: adding a group shifts the numbers after it.
    static const QRegularExpression picture(QStringLiteral("^/store/(covers|avatars|blogs|packages)/(\\d+)\\.svg$"));
    static const QRegularExpression badge(QStringLiteral("^/store/badges/([a-z]+)\\.svg$"));
    // Group 4 lies inside group 3: "seg1.ts" gives "seg1.ts" and "ts". The name allows no slash
    // and no dot but the one before the extension, so it cannot lead out of the clip's folder.
    static const QRegularExpression stream(
        QStringLiteral("^/store/courses/(\\d+)/lessons/(\\d+)/([A-Za-z0-9_-]+\\.(m3u8|ts|vtt))$"));
    static const QRegularExpression document(QStringLiteral("^/store/courses/(\\d+)/files/(\\d+)\\.pdf$"));
    const QByteArray svgType = "image/svg+xml";

    if (const auto m = picture.match(path); m.hasMatch()) {
        // Digits too long for a qint64 give 0 here, which is then looked up like any other id.
        const qint64 id = m.captured(2).toLongLong();
        const QString kind = m.captured(1);
        if (kind == QLatin1String("covers")) {
            for (const Course &course : m_courses)
                if (course.id == id)
                    return File{svgType, DemoArt::cover(int(id), course.motif)};
        } else if (kind == QLatin1String("avatars")) {
            // The user must exist first; otherwise textOf would read an empty object and a picture
            // without a name would be drawn.
            if (m_users.contains(int(id)))
                return File{svgType, DemoArt::avatar(int(id), textOf(m_users.value(int(id)), "full_name"))};
        } else if (kind == QLatin1String("blogs")) {
            for (const js::object &blog : m_blogs)
                if (intOf(blog, "id") == id)
                    return File{svgType, DemoArt::cover(int(id) + 2, textOf(blog, "_motif"))};
        } else {
            for (const js::object &p : m_packages)
                if (intOf(p, "id") == id)
                    return File{svgType, DemoArt::packageTile(int(id), int(intOf(p, "how_much_webinar_can_select")))};
        }
        // The path was a picture's but its id is unknown; no later pattern could match it.
        return std::nullopt;
    }
    if (const auto m = badge.match(path); m.hasMatch()) {
        const QByteArray icon = DemoArt::badgeIcon(m.captured(1));
        // An empty icon is taken as an unknown badge name.
        if (icon.isEmpty())
            return std::nullopt;
        return File{svgType, icon};
    }
    if (const auto m = stream.match(path); m.hasMatch()) {
        // The lesson is looked up together with its course, and only the kinds that play a stream
        // go on.
        const Item *item = findItem(m.captured(1).toLongLong(), m.captured(2).toLongLong());
        if (!item || (item->kind != QLatin1String("video") && item->kind != QLatin1String("session")))
            return std::nullopt;
        // Every lesson plays one of the clips made at build time.
        QFile file(QStringLiteral("%1/clip%2/%3").arg(mediaDirectory).arg(item->id % 3 + 1).arg(m.captured(3)));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QString extension = m.captured(4);
        // The pattern lets only three extensions through, so the last case is "ts".
        const QByteArray type = extension == QLatin1String("m3u8") ? QByteArray("application/vnd.apple.mpegurl")
            : extension == QLatin1String("vtt")                    ? QByteArray("text/vtt; charset=utf-8")
                                                                   : QByteArray("video/mp2t");
        return File{type, file.readAll()};
    }
    if (const auto m = document.match(path); m.hasMatch()) {
        const qint64 courseId = m.captured(1).toLongLong();
        const Item *item = findItem(courseId, m.captured(2).toLongLong());
        if (!item || item->kind != QLatin1String("pdf"))
            return std::nullopt;
        // The lesson was found by findItem, but the title belongs to the course, so the course is
        // looked up separately. Only this title and the lesson id vary in the text below.
        QString courseTitle;
        for (const Course &course : m_courses)
            if (course.id == courseId)
                courseTitle = textOf(course.data, "_title_en");
        const QStringList lines = {
            QStringLiteral("Course: %1").arg(courseTitle),
            QStringLiteral("Document %1 of the course materials.").arg(item->id),
            QString(),
            QStringLiteral("These notes accompany the video lessons of this unit."),
            QStringLiteral("Work through the examples before the next lesson and keep"),
            QStringLiteral("your answers: the exercises of the following unit build on them."),
            QString(),
            QStringLiteral("1. Read the summary of the unit."),
            QStringLiteral("2. Solve the practice questions on your own."),
            QStringLiteral("3. Compare with the worked solutions in the next lesson."),
            QString(),
            QStringLiteral("Lumora demo server - sample document."),
        };
        return File{"application/pdf", DemoPdf::document(QStringLiteral("Lesson notes"), lines)};
    }
    return std::nullopt;
}

} // namespace lumora::demo
