// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The instructors page: its grid, the tiles' biography lines and the
// instructor dialog's opening and closing.

#include "core/localization.h"
#include "core/routes/desktop_router.h"
#include "core/service_registry.h"
#include "desktop/features/home/home_data_controller.h"
#include "desktop/features/home/home_remote_datasource.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

// Two users cover both ends: one biography of 15 lines, longer than the 2 lines of a tile and the
// 10 of the dialog, so both must cut it, and one that is empty.
QByteArray instructors()
{
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("Line %1 of a long biography").arg(i);
    // Hard line breaks make the biography at least 15 lines long at any width, so the line counts
    // checked later do not depend on the window or font size.
    const QString longBio = lines.join(QLatin1Char('\n'));
    boost::json::array users;
    users.push_back({{"id", 1}, {"full_name", "Long Bio"}, {"bio", longBio.toStdString()}});
    users.push_back({{"id", 2}, {"full_name", "No Bio"}, {"bio", ""}});
    boost::json::object body{{"data", {{"users", users}}}};
    return QByteArray::fromStdString(boost::json::serialize(body));
}

} // namespace

class TestInstructorsPage : public QObject
{
    Q_OBJECT

    QQuickItem *tile(ShellWindow &w, const QString &name)
    {
        // Finds a tile by the name it shows and not by position. The result is null until that
        // tile is built, which lets callers poll on it.
        for (QQuickItem *t : w.findAll(QStringLiteral("desktopMentorTileWidget")))
            if (t->property("fullName").toString() == name)
                return t;
        return nullptr;
    }

    // Serves the two instructors and waits until the controller holds both, so the window opens on
    // loaded data. The datasource is registered before the controller that loads from the same
    // answer.
    void open(RemoteFixture &f)
    {
        f.registerSession();
        f.server.on("GET", "/api/instructors", FakeReply::json(200, instructors()));
        auto &registry = ServiceRegistry::instance();
        registry.put(new HomeRemoteDatasource(&f.connectivity));
        auto *controller = registry.put(new HomeDataController);
        QTRY_COMPARE(controller->instructors()->count(), 2);
    }

private slots:
    void initTestCase() { Localization::instance().init(); }

    // The boundary lies between 1400 and 1401, as on the courses grid, but here the width alone
    // decides: two instructors still get three or four columns.
    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1401") << 1401 << 4;
        QTest::newRow("1400") << 1400 << 3;
        QTest::newRow("1366") << 1366 << 3;
        QTest::newRow("1920") << 1920 << 4;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        RemoteFixture f;
        open(f);
        ShellWindow w(Pages::Instructors, {width, 900});
        QTRY_VERIFY(w.find("instructorsGrid"));
        QQuickItem *grid = w.find("instructorsGrid");
        // The property is only the page's intention. A cell width slightly over a third of the
        // grid would make the quotient about 2.99, and the view would lay out two columns while
        // this still said three.
        QCOMPARE(grid->property("columns").toInt(), columns);
        // As many cells fit across as the rule asks (the view lays out
        // floor(width / cell width) of them).
        QCOMPARE(int(std::floor(grid->width() / grid->property("cellWidth").toReal())), columns);
        QTRY_COMPARE(w.findAll(QStringLiteral("desktopMentorTileWidget")).size(), 2);
    }

    void biographyLinesOnTilesAndInTheDialog()
    {
        RemoteFixture f;
        open(f);
        ShellWindow w(Pages::Instructors);
        // Both tiles are awaited here because the lookups that follow use the result directly,
        // without a null check.
        QTRY_VERIFY(tile(w, "No Bio") && tile(w, "Long Bio"));

        // No biography: no line and no space for it.
        QVERIFY(!tile(w, "No Bio")->findChild<QQuickItem *>("mentorBio")->isVisible());
        auto *bio = tile(w, "Long Bio")->findChild<QQuickItem *>("mentorBio");
        QVERIFY(bio->isVisible());
        QCOMPARE(bio->property("lineCount").toInt(), 2);
        // Two lines alone could be a short text; being truncated as well shows that the rest of
        // the 15 lines was cut off.
        QVERIFY(bio->property("truncated").toBool());

        w.click(tile(w, "Long Bio"));
        QTRY_VERIFY(w.find("dialogBio"));
        // Polled, as the text may not have its final layout at the moment the dialog's item first
        // exists.
        QTRY_COMPARE(w.find("dialogBio")->property("lineCount").toInt(), 10);
        QVERIFY(w.find("dialogBio")->property("truncated").toBool());
        QCOMPARE(shownText(w.find("dialogName")), QStringLiteral("Long Bio"));

        // A click on the barrier closes it.
        QTest::qWait(400);
        // The point lies 5 pixels in from the bottom left corner of the window, well away from the
        // dialog.
        w.clickAt({5, w.window->height() - 5});
        QTRY_VERIFY(!w.find("dialogBio"));

        // So does its button; an empty biography shows empty.
        w.click(tile(w, "No Bio"));
        QTRY_VERIFY(w.find("dialogClose"));
        // Unlike the tile, which hides its biography line, the dialog keeps the item and leaves
        // its text empty.
        QCOMPARE(shownText(w.find("dialogBio")), QString());
        QTest::qWait(400);
        w.click(w.find("dialogClose"));
        QTRY_VERIFY(!w.find("dialogClose"));
        // Comes last so that it covers both openings and both ways of closing.
        VERIFY_NO_QML_WARNINGS(w);
    }
};

LUMORA_TEST_MAIN(TestInstructorsPage)
#include "tst_instructors_page.moc"
