// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The accessibility tree of a window as a screen reader meets it, walked
// in-process through QAccessible, and the faults a student who listens to
// the window would hear (or miss).

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace lumora::test {

struct AccessibleNode {
    QPointer<QObject> object;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QString value;
    QString text; // the text interface's whole text, when it has one
    QAccessible::State state;
    QRect rect; // on the screen
    int depth = 0;

    // Everything a reader may speak of the node.
    QString spoken() const;
    // "Button «اسم» (objectName, File.qml)": for messages.
    QString describe() const;
};

// Every node under `window`, in tree order, hidden ones included.
QList<AccessibleNode> accessibleNodes(QQuickWindow *window);

// One fault of the walk; `files` names the QML files the faulty item is
// made of (its own type's file and the file that places it), so the
// message says where to mend it.
struct AccessibilityFault {
    QString message;
    QStringList files;
};

struct WalkOptions {
    // The window speaks Arabic: a name in English that nobody sees on the
    // screen is a placeholder left behind.
    bool arabic = true;
};

// Checks the tree against what the window shows:
// - every visible, uncovered text (rich text by its plain text) is spoken
//   by some node (behind an open modal popup, nothing need be);
// - no node that is hidden, zero-sized or covered by an opaque item drawn
//   above it is exposed with something to say;
// - every interactive node (focusable, or with a press action) has a
//   name and a role a reader announces as a control;
// - every picture on the tree has a name (decorative ones stay off it);
// - no name is a string-table key, an object name or markup, and in an
//   Arabic window no unseen name is English.
QList<AccessibilityFault> accessibilityFaults(QQuickWindow *window, const WalkOptions &options = {});

// The faults as lines, for a failure message.
QString describeFaults(const QList<AccessibilityFault> &faults);

// The QML file names (File.qml) an object is made of.
QStringList qmlFilesOf(QObject *object);

// The node of `object`, or an empty node when the tree does not expose it.
AccessibleNode nodeOf(QObject *object);

} // namespace lumora::test
