// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every page, sheet and dialog of the page table (page_scenes.h) as a
// screen reader meets it: loaded with representative data, its
// accessibility tree is walked and checked against what the window shows
// (accessibility_walk.h); controls say their state, changes are announced,
// Esc closes sheets and dialogs. tst_keyboard_walk drives the pages by keys.

#include "core/localization.h"
#include "core/network/connection_status.h"
#include "core/service_registry.h"
#include "core/utils/toast_utils.h"
#include "core/widgets/toast_queue.h"
#include "tests/support/accessibility_walk.h"
#include "tests/support/test_main.h"
#include "tests/ui/page_scenes.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

// What the screen reader is told, as it happens: the names of alerts that
// appear or change.
class Announcements
{
public:
    Announcements()
    {
        m_previous = QAccessible::installUpdateHandler(&Announcements::handle);
        s_current = this;
    }
    ~Announcements()
    {
        s_current = nullptr;
        QAccessible::installUpdateHandler(m_previous);
    }
    bool heard(const std::function<bool(const QString &)> &match) const
    {
        return std::any_of(said.cbegin(), said.cend(), match);
    }
    QStringList said;

private:
    static void handle(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        const auto type = event->type();
        if (type != QAccessible::ObjectShow && type != QAccessible::NameChanged && type != QAccessible::Alert)
            return;
        QAccessibleInterface *node = event->accessibleInterface();
        if (node && node->role() == QAccessible::AlertMessage && !node->state().invisible)
            s_current->said << node->text(QAccessible::Name);
    }
    static inline Announcements *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Still open: Qt 6.4 gives a field in password mode no name on the tree,
// whatever Accessible.name says, and dropping the password flag would let
// a reader speak the password.
const QSet<QString> kPasswordFieldRows{QStringLiteral("SignIn"), QStringLiteral("ResetPassword")};
const char *const kUnheardReason =
    "still open: accessibility is not active in the test process, so no event reaches the update handler";
const char *const kPasswordFieldReason =
    "still open: Qt 6.4 names no field in password mode; the flag keeps the password unspoken";

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase() { setUpScenes(m_home); }
    void cleanup() { resetScenes(); }

    void tableCoversEveryPage()
    {
        QSet<Pages::Page> covered;
        for (const Row &row : rows())
            covered.insert(row.page);
        for (Pages::Page page : Pages::all())
            QVERIFY2(covered.contains(page), QMetaEnum::fromType<Pages::Page>().valueToKey(page));
    }

    void walk_data() { addPageRows(); }

    void walk()
    {
        QFETCH(int, row);
        const Row &entry = rows()[row];
        Scene scene;
        QVERIFY2(entry.open(scene), "the page did not open with its data");
        QTest::qWait(300); // pictures and late texts settle
        const QList<AccessibilityFault> faults = accessibilityFaults(scene.window());
        if (kPasswordFieldRows.contains(QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", kPasswordFieldReason, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + describeFaults(faults)));
    }

    // Controls that stand for a state say it: the read mark read or not
    // read, the lesson tile and the shell's page tab whether selected.
    void controlsSayTheirState()
    {
        Scene scene;
        QVERIFY(openCourse(scene, kCourseContent));
        QTRY_VERIFY(scene.find(QStringLiteral("lessonPlayer")));
        const auto marks = scene.findAll(QStringLiteral("readMark"));
        QVERIFY(!marks.isEmpty());
        for (QQuickItem *mark : marks) {
            const AccessibleNode node = nodeOf(mark);
            const bool read = mark->property("isRead").toBool();
            QCOMPARE(node.role, QAccessible::CheckBox);
            QVERIFY(node.state.checkable);
            QCOMPARE(bool(node.state.checked), read);
            QCOMPARE(node.name, read ? QStringLiteral("مقروء") : QStringLiteral("غير مقروء"));
        }
        // A reader's toggle flips it.
        const bool wasRead = marks.first()->property("isRead").toBool();
        QAccessible::queryAccessibleInterface(marks.first())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(bool(nodeOf(marks.first()).state.checked), !wasRead);

        // The selected lesson (the first video) and the others.
        const auto tiles = scene.findAll(QStringLiteral("lessonTile"));
        QVERIFY(tiles.size() >= 2);
        QVERIFY(nodeOf(tiles[0]).state.selected && !nodeOf(tiles[1]).state.selected);
    }

    void navTabsSayWhichIsSelected()
    {
        Scene scene;
        QVERIFY(openShell(scene, Pages::Shell, QStringLiteral("contactCard")));
        const AccessibleNode home = nodeOf(scene.find(QStringLiteral("navItem0")));
        const AccessibleNode notifications = nodeOf(scene.find(QStringLiteral("navItem1")));
        QCOMPARE(home.role, QAccessible::PageTab);
        QVERIFY(home.state.selected);
        QVERIFY(!notifications.state.selected);
    }

    void announcements_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("loading") << 0;
        QTest::newRow("failed load") << 1;
        QTest::newRow("offline mark") << 2;
        QTest::newRow("toast") << 3;
        QTest::newRow("download finished") << 4;
    }

    // The state of things reaches the screen reader as it changes: the
    // window's live region holds the message as an alert on the tree, and
    // its events go out.
    // Still open: QAccessible::isActive() stays false in this process (the
    // offscreen platform has no accessibility bridge, and the xcb one turns
    // on only with an accessibility bus), and QAccessible::
    // updateAccessibility drops every event before the update handler.
    void announcements()
    {
        QFETCH(int, kind);
        Scene scene;
        Announcements heard;
        QString expected;
        switch (kind) {
        case 0: {
            RemoteFixture &f = signedInSession(scene);
            FakeReply slow = FakeReply::json(200, articles(3));
            slow.delayMs = 1500;
            f.server.on("GET", "/api/blogs", slow);
            QVERIFY(openShell(scene, Pages::Blog, QStringLiteral("blogScreen")));
            expected = Localization::instance().tr(QStringLiteral("loading"));
            break;
        }
        case 1:
            QVERIFY(openCourse(scene, R"({"success":false,"message":"تعذر تحميل المحتوى"})"));
            QTRY_VERIFY(!ToastQueue::instance().message().isEmpty());
            expected = ToastQueue::instance().message();
            break;
        case 2:
            QVERIFY(openShell(scene, Pages::Shell, QStringLiteral("contactCard")));
            ConnectionStatus::instance().reportUnreachable();
            expected = ConnectionStatus::instance().offlineText();
            break;
        case 3:
            QVERIFY(openShell(scene, Pages::Shell, QStringLiteral("contactCard")));
            ToastUtils::showError(QStringLiteral("تعذر الاتصال بالخادم"));
            expected = QStringLiteral("تعذر الاتصال بالخادم");
            break;
        case 4: {
            QVERIFY(openCourse(scene, kCourseContent));
            scene.remote->server.on("GET", "/docs/2.pdf", FakeReply::json(200, "%PDF-1.4 lesson"));
            QTRY_VERIFY(scene.findAll(QStringLiteral("lessonTile")).size() >= 2);
            scene.click(descendant(scene.findAll(QStringLiteral("lessonTile"))[1], QStringLiteral("lessonTitle")));
            QTRY_VERIFY(scene.find(QStringLiteral("downloadDialogText")));
            expected = Localization::instance().tr(QStringLiteral("pdfDownloadedTo"));
            break;
        }
        }
        QVERIFY(!expected.isEmpty());
        const auto liveRegionSays = [&] {
            QQuickItem *region = scene.find(QStringLiteral("liveRegion"));
            QAccessibleInterface *node = region ? QAccessible::queryAccessibleInterface(region) : nullptr;
            return node && region->isVisible() && node->role() == QAccessible::AlertMessage && !node->state().invisible
                && node->text(QAccessible::Name).contains(expected);
        };
        QTRY_VERIFY(liveRegionSays());
        // Said once: no other alert on the tree carries it, or a reader
        // would speak it twice.
        QStringList alerts;
        for (const AccessibleNode &node : accessibleNodes(scene.window()))
            if (node.role == QAccessible::AlertMessage && !node.state.invisible && node.name.contains(expected))
                alerts << node.describe();
        QVERIFY2(alerts.size() == 1, qPrintable(alerts.join(QStringLiteral("; "))));
        const auto saidIt = [&](const QString &said) { return said.contains(expected); };
        if (QAccessible::isActive()) {
            QTRY_VERIFY(heard.heard(saidIt));
        } else {
            // Nothing can arrive: no need to wait for it.
            QEXPECT_FAIL("", kUnheardReason, Abort);
            QVERIFY(heard.heard(saidIt));
        }
    }

    void escapeClosesAndReturnsFocus_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("shown");
        QTest::newRow("contact sheet") << rowIndex(Pages::Shell, "home") << "contactCard"
                                       << "phoneRow";
        QTest::newRow("notification details") << rowIndex(Pages::Shell, "notifications") << "notificationWidget"
                                              << "sheetPanel";
        QTest::newRow("instructor dialog") << rowIndex(Pages::Instructors) << "desktopMentorTileWidget"
                                           << "dialogName";
        QTest::newRow("comment options") << rowIndex(Pages::BlogDetails, "comments, signed in")
                                         << "commentOptionsButton"
                                         << "replyOption";
        QTest::newRow("reply sheet") << rowIndex(Pages::BlogDetails, "comments, signed in") << "leaveACommentButton"
                                     << "replyInput";
    }

    // Tab to the control, Enter opens its sheet or dialog with the focus in
    // it; Esc closes it and gives the focus back to the control.
    void escapeClosesAndReturnsFocus()
    {
        QFETCH(int, row);
        QFETCH(QString, opener);
        QFETCH(QString, shown);
        QVERIFY(row >= 0);
        Scene scene;
        QVERIFY(rows()[row].open(scene));
        QQuickWindow *window = scene.window();
        QVERIFY(activate(window));
        QQuickItem *target = scene.find(opener);
        QVERIFY(target);
        for (int i = 0; i < 300 && !within(window->activeFocusItem(), target); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY2(within(window->activeFocusItem(), target), "Tab never reaches the control");
        QQuickItem *focused = window->activeFocusItem();

        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY2(scene.waitFor(shown), "Enter did not open it");
        QTRY_VERIFY2(inPopup(window->activeFocusItem()), "the focus stayed behind the sheet");

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY2(!scene.find(shown), "Esc did not close it");
        QTRY_COMPARE(window->activeFocusItem(), focused);
    }
};

LUMORA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
