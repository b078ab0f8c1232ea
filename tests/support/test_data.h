// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The JSON samples that several tests share, kept in tests/data.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace lumora::test {

// The text of tests/data/`name`; a missing file stops the test run.
QByteArray testData(const QString &name);

// The signed-in student of the samples (tests/data/student.json).
QByteArray studentJson();
inline const QString kStudentName = QStringLiteral("ليلى أحمد");

// The server's answers that carry the student: the sign-in with `token`,
// and the profile.
QByteArray loginAnswer(const QByteArray &token);
QByteArray profileAnswer();

// The argument of the course videos route: a purchase of course `id`.
QVariant purchasedCourse(qint64 id, const QString &title);

} // namespace lumora::test
