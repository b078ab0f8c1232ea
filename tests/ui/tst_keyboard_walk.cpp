// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every page, sheet and dialog of the page table (page_scenes.h) driven by
// keys alone: Tab reaches every control in reading order, Shift+Tab
// retraces it, and the focused control always looks focused.

#include "core/localization.h"
#include "core/network/connection_status.h"
#include "core/widgets/toast_queue.h"
#include "tests/support/accessibility_walk.h"
#include "tests/support/test_main.h"
#include "tests/ui/page_scenes.h"

#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace lumora;
using namespace lumora::test;

namespace {

// The items the keyboard focus visits from the current one on, key by key,
// until it comes round to one it visited.
QList<QQuickItem *> focusChain(QQuickWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QList<QQuickItem *> chain;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(window, key, modifiers);
        QQuickItem *item = window->activeFocusItem();
        if (!item || chain.contains(item))
            break;
        chain << item;
    }
    return chain;
}

QString nameOf(QQuickItem *item)
{
    const AccessibleNode node = nodeOf(item);
    QString out =
        item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    if (!node.name.isEmpty())
        out += QStringLiteral(" «") + node.name + QStringLiteral("»");
    return out;
}

// The window as the student sees it next: a frame rendered after the last
// change, not one from before the focus moved.
QImage nextFrame(QQuickWindow *window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    swapped.wait(1000);
    return window->grabWindow();
}

// The focused item looks different from the same item without the focus.
bool focusShows(QQuickWindow *window, QQuickItem *item)
{
    const QRect around = item->mapRectToScene(QRectF(-4, -4, item->width() + 8, item->height() + 8)).toAlignedRect()
        & QRect(0, 0, window->width(), window->height());
    if (around.isEmpty())
        return false;
    item->forceActiveFocus(Qt::TabFocusReason);
    const QImage focused = nextFrame(window).copy(around);
    // The focus elsewhere: the root keeps the focus of the scopes beneath
    // it, so an item of its own takes it.
    QQuickItem elsewhere(window->contentItem());
    elsewhere.forceActiveFocus();
    const QImage plain = nextFrame(window).copy(around);
    item->forceActiveFocus(Qt::TabFocusReason);
    return focused != plain;
}

// Still open, row by row.
const QHash<QString, const char *> kStillOpen{};

} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase() { setUpScenes(m_home); }
    void cleanup() { resetScenes(); }

    void keyboard_data() { addPageRows(); }

    // Tab visits every control of the page in reading order (right to
    // left, then down), Shift+Tab (in both the forms it comes in) retraces
    // it, a second round of Tab goes as the first, and the focused control
    // always looks focused.
    void keyboard()
    {
        QFETCH(int, row);
        const Row &entry = rows()[row];
        Scene scene;
        QVERIFY2(entry.open(scene), "the page did not open with its data");
        QTest::qWait(300);
        QQuickWindow *window = scene.window();
        QVERIFY(activate(window));

        const QList<QQuickItem *> forward = focusChain(window, Qt::Key_Tab);
        // Shift+Tab comes as Tab with Shift from some platforms (and QTest),
        // as Backtab from others (X11).
        const QList<QQuickItem *> backward = focusChain(window, Qt::Key_Tab, Qt::ShiftModifier);
        const QList<QQuickItem *> backtab = focusChain(window, Qt::Key_Backtab, Qt::ShiftModifier);
        // A focus scope Tab enters again must not send it to the control
        // last focused in it.
        const QList<QQuickItem *> again = focusChain(window, Qt::Key_Tab);
        QList<AccessibilityFault> faults;
        auto fault = [&](QQuickItem *item, const QString &message) {
            faults << AccessibilityFault{message, qmlFilesOf(item)};
        };

        // Every control a reader lists is reached by Tab (a popup, when one
        // is open, holds the keyboard).
        const bool popupOpen = std::any_of(forward.cbegin(), forward.cend(), inPopup);
        for (const AccessibleNode &node : accessibleNodes(window)) {
            auto *item = qobject_cast<QQuickItem *>(node.object.data());
            QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
            QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
            // A disabled control is out of the Tab chain, as everywhere.
            if (!item || node.state.invisible || node.state.disabled || !item->isEnabled() || !actions
                || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())
                || node.role == QAccessible::AlertMessage || (popupOpen && !inPopup(item)))
                continue;
            const bool reached = std::any_of(forward.cbegin(), forward.cend(), [&](QQuickItem *focused) {
                return within(focused, item) || within(item, focused);
            });
            if (!reached)
                fault(item, QStringLiteral("Tab never reaches ") + node.describe());
        }

        // Shift+Tab visits the same controls the other way round, and a
        // second round of Tab the same as the first.
        const auto names = [](const QList<QQuickItem *> &chain) {
            QStringList out;
            for (QQuickItem *item : chain)
                out << nameOf(item);
            return out.join(QStringLiteral(", "));
        };
        const auto sameRound = [&](QList<QQuickItem *> chain, bool reversed, const QString &message,
                                   const QString &what) {
            if (reversed)
                std::reverse(chain.begin(), chain.end());
            if (!forward.isEmpty() && chain.contains(forward.first()))
                std::rotate(chain.begin(), chain.begin() + chain.indexOf(forward.first()), chain.end());
            if (chain != forward)
                fault(forward.value(0),
                      QStringLiteral("%1: Tab visits %2; %3 %4").arg(message, names(forward), what, names(chain)));
        };
        sameRound(backward, true, QStringLiteral("Shift+Tab does not retrace Tab"),
                  QStringLiteral("Shift+Tab, reversed,"));
        sameRound(backtab, true, QStringLiteral("Shift+Tab as Backtab does not retrace Tab"),
                  QStringLiteral("Backtab, reversed,"));
        sameRound(again, false, QStringLiteral("a second round of Tab differs from the first"),
                  QStringLiteral("the second round"));

        // Right to left along a row.
        for (qsizetype i = 1; i < forward.size(); ++i) {
            QQuickItem *a = forward[i - 1];
            QQuickItem *b = forward[i];
            const QRectF ra = a->mapRectToScene(QRectF(0, 0, a->width(), a->height()));
            const QRectF rb = b->mapRectToScene(QRectF(0, 0, b->width(), b->height()));
            const qreal overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
            if (within(a, b) || within(b, a) || overlap < 0.5 * std::min(ra.height(), rb.height()))
                continue;
            if (rb.center().x() > ra.center().x())
                fault(b, QStringLiteral("Tab goes left to right: %1 then %2").arg(nameOf(a), nameOf(b)));
        }

        for (QQuickItem *item : forward)
            if (!focusShows(window, item))
                fault(item, QStringLiteral("the focus does not show on ") + nameOf(item));

        // For looking at the rings: LUMORA_FOCUS_SHOTS=<folder> keeps the
        // window with the focus on a few controls of each page.
        const QString shots = qEnvironmentVariable("LUMORA_FOCUS_SHOTS");
        for (qsizetype i = 0; !shots.isEmpty() && i < forward.size(); i += std::max<qsizetype>(1, forward.size() / 4)) {
            forward[i]->forceActiveFocus(Qt::TabFocusReason);
            nextFrame(window).save(QStringLiteral("%1/%2-%3.png").arg(shots, rowName(entry)).arg(i));
        }

        if (const char *reason = kStillOpen.value(QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", reason, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + describeFaults(faults)));
    }
};

LUMORA_TEST_MAIN(TestKeyboardWalk)
#include "tst_keyboard_walk.moc"
