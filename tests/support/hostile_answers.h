// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Answers a platform we do not control may send: very long courses, very
// long texts, very deep markup. Made in code, so the fixtures stay small.
namespace lumora::test::hostile {

// courses/{id}/content: `chapters` chapters of `lessons` video lessons each
// (the first lesson plays, which unfolds the first chapter).
QByteArray courseContent(int chapters, int lessons);
// One chapter whose text lessons nest `depth` levels, a video at the bottom.
QByteArray nestedTextLessons(int depth);

// Bodies of HTML.
QString singleRun(qsizetype letters); // one word of Arabic letters
QString paragraphs(qsizetype characters); // ordinary paragraphs
QString nestedDivs(int depth); // <div> inside <div> ...

// blogs: `count` articles, each with `content`.
QByteArray articles(int count, const QString &content);
// panel/webinars/purchases: `count` courses whose titles have `titleLength` characters.
QByteArray purchases(int count, qsizetype titleLength);
// panel/notifications: `count` notifications, the first with `message`.
QByteArray notifications(int count, const QString &message);
// An article with `comments` comments, each with `repliesEach` replies.
QByteArray articleWithComments(int comments, int repliesEach);

} // namespace lumora::test::hostile
