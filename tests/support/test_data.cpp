// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/test_data.h"

#include "features/courses/purchase_course_model.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace lumora::test {

// Supplies sample JSON and a ready route argument to tests. The student's file is read anew on
// each call and its text is spliced unparsed into the sign-in and profile answers, so it must be
// valid JSON by itself.
QByteArray testData(const QString &name)
{
    QFile file(QDir(QStringLiteral(LUMORA_TEST_DATA_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test data %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return file.readAll().trimmed();
}

QByteArray studentJson()
{
    return testData(QStringLiteral("student.json"));
}

// The token goes between the quotes as it is, so it must need no JSON escaping.
QByteArray loginAnswer(const QByteArray &token)
{
    return R"({"data":{"token":")" + token + R"(","user":)" + studentJson() + "}}";
}

QByteArray profileAnswer()
{
    return R"({"data":{"user":)" + studentJson() + "}}";
}

QVariant purchasedCourse(qint64 id, const QString &title)
{
    PurchaseCourseModel purchase;
    // Only the id and title are set; the other fields keep their defaults.
    purchase.webinar = CourseModel();
    purchase.webinar->id = id;
    purchase.webinar->title = title;
    return QVariant::fromValue(purchase);
}

} // namespace lumora::test
