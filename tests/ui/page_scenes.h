// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page table of the accessibility and keyboard tests: every page, sheet
// and dialog loaded with representative data in a window of its own.

#include "core/routes/pages.h"
#include "tests/support/remote_fixture.h"
#include "tests/ui/tst_shell_window.h"
#include "tests/ui/tst_signin_scene.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace lumora::test {

// Representative data: `count` articles of the blog's list, and a course's
// chapters with lessons, a document and a text lesson with a sub-item.
QByteArray articles(int count);
extern const QByteArray kCourseContent;

// One page of the table on screen, with its data.
struct Scene {
    std::unique_ptr<SigninFixture> signin; // the sign-in pages
    std::unique_ptr<RemoteFixture> remote; // the signed-in pages
    std::unique_ptr<SigninScene> signinWindow;
    std::unique_ptr<ShellWindow> shell;

    RemoteFixture &fixture() { return signin ? *signin : *remote; }
    QQuickWindow *window() const { return shell ? shell->window : signinWindow ? signinWindow->window : nullptr; }
    QQuickItem *find(const QString &name) const
    {
        return shell ? shell->find(name) : signinWindow ? signinWindow->find(name) : nullptr;
    }
    QList<QQuickItem *> findAll(const QString &name) const
    {
        QList<QQuickItem *> out;
        if (shell)
            return shell->findAll(name);
        if (signinWindow)
            SigninScene::collect(signinWindow->window->contentItem(), name, out);
        out.removeIf([](QQuickItem *i) { return !i->isVisible(); });
        return out;
    }
    void click(QQuickItem *item) const
    {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    bool settled() const { return shell ? shell->settled() : signinWindow && signinWindow->settled(); }
    // Waits until the named item shows and the pages stand still.
    bool waitFor(const QString &name)
    {
        return QTest::qWaitFor([&] { return find(name) && settled(); }, 5000);
    }
    // Waits for an open sheet (a bottom sheet's panel, or a drawer) to
    // finish rising.
    bool waitForSheet()
    {
        return QTest::qWaitFor(
            [&] {
                if (QQuickItem *panel = find(QStringLiteral("sheetPanel")))
                    return qFuzzyCompare(panel->mapToScene({0, panel->height()}).y(), qreal(window()->height()));
                QList<QObject *> drawers;
                std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
                    if (!item->isVisible())
                        return;
                    if (item->inherits("QQuickPopupItem") && item->parent() && item->parent()->inherits("QQuickDrawer"))
                        drawers << item->parent();
                    for (QQuickItem *child : item->childItems())
                        visit(child);
                };
                visit(window()->contentItem());
                return !drawers.isEmpty() && std::all_of(drawers.cbegin(), drawers.cend(), [](QObject *d) {
                    return qFuzzyCompare(d->property("position").toReal(), 1.0);
                });
            },
            5000);
    }
};

using Opener = std::function<bool(Scene &)>;

// A signed-in session against the fake server with the data above.
RemoteFixture &signedInSession(Scene &s, bool withUser = true);
bool openShell(Scene &s, Pages::Page page, const QString &shown);
bool openCourse(Scene &s, const QByteArray &content);

struct Row {
    Pages::Page page;
    const char *variant;
    Opener open;
};

// Every page, sheet and dialog, some in more than one state.
const QList<Row> &rows();
// "Page (variant)": the row's name in test output.
QString rowName(const Row &row);
int rowIndex(Pages::Page page, const char *variant = "");
// A data column "row" with one test row per page of the table.
void addPageRows();

// initTestCase of a test over the table: `home` as the student's home, the
// strings loaded, accessibility on.
void setUpScenes(const QTemporaryDir &home);
// cleanup: online, no toast, the application's state as at start.
void resetScenes();

bool within(QQuickItem *item, QQuickItem *ancestor);
// The window is the active one, as when the student works in it.
bool activate(QQuickWindow *window);
QQuickItem *descendant(QQuickItem *root, const QString &name);
bool inPopup(QQuickItem *item);

} // namespace lumora::test
