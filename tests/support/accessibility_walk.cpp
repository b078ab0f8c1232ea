// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/accessibility_walk.h"

#include "core/localization.h"

#include <QColor>
#include <QHash>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace lumora::test {

namespace {

// Compares what a QML window shows with what its accessibility tree exposes, and reports the
// differences as messages with the QML files concerned. accessibilityFaults gathers both sides,
// the tree's nodes through collectNodes and the visible items through paintOrder, while the
// geometry helpers decide what is really seen. It then goes over the nodes, the shown texts and
// the clickable mouse areas in that order. The node pass fills the spoken texts and the set of
// controls that the two later passes look up, so it has to come first.
QString roleName(QAccessible::Role role)
{
    static const QHash<int, QString> names{
        {QAccessible::Button, QStringLiteral("Button")},
        {QAccessible::CheckBox, QStringLiteral("CheckBox")},
        {QAccessible::StaticText, QStringLiteral("StaticText")},
        {QAccessible::EditableText, QStringLiteral("EditableText")},
        {QAccessible::Graphic, QStringLiteral("Graphic")},
        {QAccessible::Link, QStringLiteral("Link")},
        {QAccessible::PageTab, QStringLiteral("PageTab")},
        {QAccessible::AlertMessage, QStringLiteral("AlertMessage")},
        {QAccessible::Animation, QStringLiteral("Animation")},
        {QAccessible::Indicator, QStringLiteral("Indicator")},
        {QAccessible::Pane, QStringLiteral("Pane")},
        {QAccessible::Dialog, QStringLiteral("Dialog")},
        {QAccessible::Client, QStringLiteral("Client")},
        {QAccessible::Window, QStringLiteral("Window")},
        {QAccessible::Slider, QStringLiteral("Slider")},
        {QAccessible::List, QStringLiteral("List")},
        {QAccessible::ListItem, QStringLiteral("ListItem")},
        {QAccessible::ButtonMenu, QStringLiteral("ButtonMenu")},
        {QAccessible::MenuItem, QStringLiteral("MenuItem")},
        {QAccessible::PopupMenu, QStringLiteral("PopupMenu")},
        {QAccessible::ScrollBar, QStringLiteral("ScrollBar")},
        {QAccessible::ProgressBar, QStringLiteral("ProgressBar")},
    };
    // A role outside the table, such as RadioButton, comes out as "Role" and its number. The names
    // only serve messages, so a gap here changes no verdict.
    return names.value(role, QStringLiteral("Role%1").arg(int(role)));
}

// Roles a screen reader announces as something to act on.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ScrollBar:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Dialog:
    case QAccessible::AlertMessage: return true;
    // An interactive node with a role not listed above is reported by accessibilityFaults, so a
    // new kind of control has to be added to the list.
    default: return false;
    }
}

// Shown and spoken texts both pass through here, so they are compared by their words and not by
// their layout. Separators and no-break spaces become blanks, runs of blanks shrink to one and the
// ends are trimmed: "Save", a line separator and "all " become "Save all".
QString simplified(const QString &text)
{
    QString out = text;
    out.replace(QChar(0x2028), QLatin1Char(' ')).replace(QChar(0x2029), QLatin1Char(' '));
    out.replace(QChar::Nbsp, QLatin1Char(' '));
    return out.simplified();
}

// What a text item shows, as plain text.
QString shownPlainText(QQuickItem *text)
{
    // The text is read through properties by name because the class behind a QML Text is private
    // to Qt.
    const QString raw = text->property("text").toString();
    const int format = text->property("textFormat").toInt();
    // The textFormat property arrives as a bare number, so these values must stay equal to those
    // of Qt's own enum.
    enum { Plain = 0, Rich = 1, Auto = 2, Markdown = 3, Styled = 4 };
    // Automatic format is decided by the content: "<b>Hi</b>" counts as rich and gives "Hi", while
    // "1 < 2" is kept as it stands.
    const bool rich = format == Rich || format == Styled || (format == Auto && Qt::mightBeRichText(raw));
    if (format == Markdown) {
        QTextDocument document;
        document.setMarkdown(raw);
        return simplified(document.toPlainText());
    }
    if (!rich)
        return simplified(raw);
    QTextDocument document;
    document.setHtml(raw);
    return simplified(document.toPlainText());
}

// An item's own opacity leaves out its parents, so the chain is multiplied: 0.5 inside a parent of
// 0.5 gives 0.25, and one fully transparent ancestor gives 0.
qreal effectiveOpacity(QQuickItem *item)
{
    qreal opacity = 1;
    for (QQuickItem *i = item; i; i = i->parentItem())
        opacity *= i->opacity();
    return opacity;
}

// Scene coordinates let rectangles of items under different parents be intersected. For a rotated
// item this is the upright box around it.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The part of the item inside the window and its clipping ancestors;
// `scrolled` says an empty part is content scrolled out of a view.
QRectF shownRect(QQuickItem *item, bool *scrolled = nullptr)
{
    // Each step can only shrink the rectangle: an item 40 high at y = 700 in a window 720 high
    // keeps 20. Without any overlap the result is empty.
    QRectF rect = sceneRect(item);
    if (QQuickWindow *window = item->window())
        rect &= QRectF(0, 0, window->width(), window->height());
    bool inFlickable = false;
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        // inherits() also matches derived classes, so list and grid views count as well.
        if (parent->inherits("QQuickFlickable"))
            inFlickable = true;
        if (parent->clip())
            rect &= sceneRect(parent);
    }
    // This is set for any item inside a Flickable, even one in full view, so it only means
    // something together with an empty rectangle.
    if (scrolled)
        *scrolled = inFlickable;
    return rect;
}

bool isAncestor(QQuickItem *ancestor, QQuickItem *item)
{
    // The walk starts at the item itself, so an item counts as its own ancestor.
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

// Items in the order they are painted (children by z, then in order).
QList<QQuickItem *> paintOrder(QQuickItem *root)
{
    QList<QQuickItem *> out;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        // Returning here drops the whole subtree, so hidden items are missing from the order and
        // coveringItem does not find them.
        if (!item->isVisible())
            return;
        out << item;
        QList<QQuickItem *> children = item->childItems();
        // The sort must be stable: siblings with equal z are painted in the order they were added,
        // and the later one lies on top.
        std::stable_sort(children.begin(), children.end(),
                         [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
        for (QQuickItem *child : children)
            visit(child);
    };
    visit(root);
    return out;
}

// Only rectangles with a fully opaque colour count as covers; images and other items do not. The
// limit of 0.999 leaves room for rounding in the multiplied opacities.
bool isOpaque(QQuickItem *item)
{
    if (!item->inherits("QQuickRectangle") || effectiveOpacity(item) < 0.999)
        return false;
    return item->property("color").value<QColor>().alpha() == 255;
}

// The opaque item drawn above `item` that hides the middle of what it
// shows, or null.
QQuickItem *coveringItem(QQuickItem *item, const QList<QQuickItem *> &order, const QRectF &shown)
{
    const qsizetype index = order.indexOf(item);
    if (index < 0 || shown.isEmpty())
        return nullptr;
    // Only the centre decides: for an item shown from x = 0 to 100, a cover from 60 to 100 misses
    // the centre at 50 and hides nothing, while one from 40 on does.
    const QPointF centre = shown.center();
    for (qsizetype i = index + 1; i < order.size(); ++i) {
        QQuickItem *above = order.at(i);
        // An item's own descendants are part of it, so a button's background rectangle does not
        // count as hiding the button.
        if (isAncestor(item, above) || isAncestor(above, item) || !isOpaque(above))
            continue;
        // The cover is clipped too, since a part of it that is cut off cannot hide anything.
        if (shownRect(above).contains(centre))
            return above;
    }
    return nullptr;
}

// Appends the node before its children, which gives tree order. An invalid node ends its branch,
// but one marked invisible is still recorded with its state, so callers have to test that
// themselves.
void collectNodes(QAccessibleInterface *node, int depth, QList<AccessibleNode> &out)
{
    if (!node || !node->isValid())
        return;
    AccessibleNode entry;
    entry.object = node->object();
    entry.role = node->role();
    entry.name = node->text(QAccessible::Name);
    entry.description = node->text(QAccessible::Description);
    entry.value = node->text(QAccessible::Value);
    // Only some nodes have a text interface; for the others the text stays empty.
    if (QAccessibleTextInterface *text = node->textInterface())
        entry.text = text->text(0, text->characterCount());
    entry.state = node->state();
    entry.rect = node->rect();
    entry.depth = depth;
    out << entry;
    for (int i = 0; i < node->childCount(); ++i)
        collectNodes(node->child(i), depth + 1, out);
}

// One Arabic letter is enough, so a mixed text counts as Arabic. A text like "2024" is neither
// Arabic here nor Latin in hasLatin.
bool hasArabic(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

bool hasLatin(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

} // namespace

// Empty parts are left out, and the joined text is normalised like the shown texts, so that
// accessibilityFaults can search it for them.
QString AccessibleNode::spoken() const
{
    QStringList parts;
    for (const QString &part : {name, description, value, text})
        if (!part.isEmpty())
            parts << part;
    return simplified(parts.join(QLatin1Char(' ')));
}

QString AccessibleNode::describe() const
{
    QString out = roleName(role) + QStringLiteral(" «") + name + QStringLiteral("»");
    if (!description.isEmpty())
        out += QStringLiteral(" [") + description + QLatin1Char(']');
    QStringList where;
    // The object is held by a guarded pointer, which turns null if the item was destroyed after
    // the walk.
    if (object && !object->objectName().isEmpty())
        where << object->objectName();
    const QStringList files = qmlFilesOf(object);
    // The first file is the innermost one, nearest to the object.
    if (!files.isEmpty())
        where << files.first();
    if (!where.isEmpty())
        out += QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QLatin1Char(')');
    return out;
}

// Collects files from the object outwards, each one once. A null object gives an empty list.
QStringList qmlFilesOf(QObject *object)
{
    QStringList files;
    auto add = [&](const QString &file) {
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    };
    for (QObject *o = object; o;) {
        for (const QMetaObject *meta = o->metaObject(); meta; meta = meta->superClass()) {
            const QString type = QString::fromLatin1(meta->className());
            // The QML engine builds class names from the type's name: "AppButton_QMLTYPE_12" is
            // cut before the marker and gives "AppButton.qml". Superclasses are searched too, as a
            // QML type may extend another.
            const qsizetype cut = type.indexOf(QLatin1String("_QMLTYPE_"));
            if (cut > 0)
                add(type.left(cut) + QStringLiteral(".qml"));
        }
        // The context adds the file in which the object was written down, which the class name
        // does not tell.
        if (QQmlContext *context = QQmlEngine::contextForObject(o))
            add(context->baseUrl().fileName());
        // Items are followed by visual parent, as that is where they appear in the window; other
        // objects have only their QObject parent.
        auto *item = qobject_cast<QQuickItem *>(o);
        o = item ? static_cast<QObject *>(item->parentItem()) : o->parent();
    }
    // This name is removed for every object, so the list may end up empty, and describe() then
    // names no file.
    files.removeAll(QStringLiteral("ShellWindow.qml"));
    return files;
}

QList<AccessibleNode> accessibleNodes(QQuickWindow *window)
{
    // The window itself is the first node, at depth 0.
    QList<AccessibleNode> nodes;
    collectNodes(QAccessible::queryAccessibleInterface(window), 0, nodes);
    return nodes;
}

AccessibleNode nodeOf(QObject *object)
{
    AccessibleNode entry;
    QAccessibleInterface *node = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    if (!node)
        return entry;
    // The whole subtree is collected but only its first node kept, so the depth is 0 here wherever
    // the object sits in the window.
    QList<AccessibleNode> one;
    collectNodes(node, 0, one);
    return one.isEmpty() ? entry : one.first();
}

QList<AccessibilityFault> accessibilityFaults(QQuickWindow *window, const WalkOptions &options)
{
    QList<AccessibilityFault> faults;
    auto fault = [&](QObject *object, const QString &message) {
        faults << AccessibilityFault{message, qmlFilesOf(object)};
    };

    const QList<AccessibleNode> nodes = accessibleNodes(window);
    const QList<QQuickItem *> order = paintOrder(window->contentItem());

    // A modal popup holds the reader as it holds the keyboard: what lies
    // behind it is off the tree, and nobody need read it there.
    const bool modalOpen = std::any_of(order.cbegin(), order.cend(), [](QQuickItem *item) {
        // The item on the screen belongs to a popup object, its QObject parent, and that object
        // carries the modal property. As the order holds visible items only, a closed popup does
        // not count.
        return item->inherits("QQuickPopupItem") && item->parent() && item->parent()->property("modal").toBool();
    });
    auto behindModal = [&](QQuickItem *item) {
        if (!modalOpen)
            return false;
        // An item inside any popup or the overlay counts as in front, whether or not that popup is
        // the modal one.
        for (QQuickItem *i = item; i; i = i->parentItem())
            if (i->inherits("QQuickPopupItem") || i->inherits("QQuickOverlay"))
                return false;
        return true;
    };

    // What the window shows in text, and where.
    QList<QPair<QQuickItem *, QString>> shownTexts;
    // Whole shown texts, used below to tell a name that is also on the screen from one that nobody
    // sees.
    QSet<QString> seen;
    for (QQuickItem *item : order) {
        if (!item->inherits("QQuickText") || effectiveOpacity(item) < 0.01)
            continue;
        const QString text = shownPlainText(item);
        const QRectF shown = shownRect(item);
        if (text.isEmpty() || shown.width() < 1 || shown.height() < 1 || coveringItem(item, order, shown)
            || behindModal(item))
            continue;
        shownTexts << qMakePair(item, text);
        seen.insert(text);
    }

    QStringList spoken;
    QSet<QQuickItem *> controls;
    // Matches "sendButton" and "error_title" but not "Log in". A plain lower-case word like "send"
    // matches as well, so a match alone does not make a fault below.
    static const QRegularExpression keyLike(QStringLiteral("^[a-z][a-z0-9]*([A-Z_][A-Za-z0-9]*)*$"));
    // A letter must follow the bracket, so "<b>" and "</p>" match while "a < 3" does not.
    static const QRegularExpression markup(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^>]*>"));
    for (const AccessibleNode &node : nodes) {
        auto *item = qobject_cast<QQuickItem *>(node.object.data());
        if (!item)
            continue; // the window itself
        const QString says = node.spoken();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
        const QStringList actionNames = actions ? actions->actionNames() : QStringList();
        // Being focusable is not enough, as the item must also be a Tab stop; a press or toggle
        // action suffices by itself.
        const bool interactive = (node.state.focusable && item->activeFocusOnTab())
            || actionNames.contains(QAccessibleActionInterface::pressAction())
            || actionNames.contains(QAccessibleActionInterface::toggleAction());

        // Exposed though nobody sees it.
        if (!says.isEmpty() || interactive) {
            bool scrolled = false;
            const QRectF shown = shownRect(item, &scrolled);
            // What the tree marks invisible a reader passes over (as
            // accessibleNames does); what it does not, it reads.
            if (node.state.invisible)
                continue;
            // Each of these checks ends the node's turn, so a node gets at most one fault about
            // its visibility.
            if (effectiveOpacity(item) < 0.01) {
                fault(item, QStringLiteral("hidden, yet on the tree: ") + node.describe());
                continue;
            }
            // This comes before the window check because a zero-sized item also has an empty shown
            // rectangle and would be reported as outside the window.
            if (item->width() <= 0 || item->height() <= 0) {
                fault(item, QStringLiteral("zero-sized, yet on the tree: ") + node.describe());
                continue;
            }
            // Content scrolled out of a view can be brought back by scrolling, so it may stay on
            // the tree.
            if (shown.isEmpty() && !scrolled) {
                fault(item, QStringLiteral("outside the window, yet on the tree: ") + node.describe());
                continue;
            }
            if (QQuickItem *above = coveringItem(item, order, shown)) {
                fault(item,
                      QStringLiteral("covered by %1, yet on the tree: %2")
                          .arg(above->objectName().isEmpty() ? QString::fromLatin1(above->metaObject()->className())
                                                             : above->objectName(),
                               node.describe()));
                continue;
            }
        }
        // Nodes with nothing to say and nothing to act on skip the block above, so invisible ones
        // among them are dropped here.
        if (node.state.invisible)
            continue;
        // Only nodes that passed the checks above count as spoken; a text read by a hidden node
        // alone is still reported as unread below.
        spoken << says;

        if (interactive) {
            controls.insert(item);
            // An edit field whose name is just its objectName is treated as nameless, since an
            // internal identifier tells a listener nothing.
            const bool objectNamed = node.role == QAccessible::EditableText && node.name == item->objectName();
            if (node.name.trimmed().isEmpty() || objectNamed)
                fault(item, QStringLiteral("a control without a name: ") + node.describe());
            if (!isControlRole(node.role))
                fault(item, QStringLiteral("a control announced as %1: %2").arg(roleName(node.role), node.describe()));
        }
        if (node.role == QAccessible::Graphic && node.name.trimmed().isEmpty())
            fault(item,
                  QStringLiteral("a picture without a name (name it or leave it off the tree): ") + node.describe());
        // The first match wins, so each string raises at most one fault. "send" shown on the
        // screen passes unless it is a localization key, while an unseen "sendButton" is reported.
        for (const QString &text : {node.name, node.description}) {
            if (text.isEmpty())
                continue;
            // A server's word the window shows as it came is no key left behind.
            if (keyLike.match(text).hasMatch()
                && (Localization::instance().hasKey(text) || !seen.contains(simplified(text))))
                fault(item, QStringLiteral("a name that is a key or an object name: ") + node.describe());
            else if (markup.match(text).hasMatch())
                fault(item, QStringLiteral("markup in a name: ") + node.describe());
            else if (options.arabic && hasLatin(text) && !hasArabic(text) && !seen.contains(simplified(text)))
                fault(item, QStringLiteral("an English name nobody sees in the Arabic window: ") + node.describe());
        }
    }

    // Every text on the screen is read by some node.
    for (const auto &[item, text] : shownTexts) {
        // Containment is enough, because a node may say more than the text: "Send" is reached by a
        // button that speaks "Send message".
        const bool reached =
            std::any_of(spoken.cbegin(), spoken.cend(), [&](const QString &s) { return s.contains(text); });
        if (!reached)
            fault(item,
                  QStringLiteral("text on the screen that no node reads: «%1» (%2)")
                      .arg(text.left(80), item->objectName()));
    }

    // Everything that reacts to a click is a control on the tree.
    for (QQuickItem *item : order) {
        // The pointing-hand cursor is taken as the sign of a clickable area; mouse areas without
        // it are not checked.
        if (!item->inherits("QQuickMouseArea") || !item->isEnabled()
            || item->property("cursorShape").toInt() != Qt::PointingHandCursor)
            continue;
        const QRectF shown = shownRect(item);
        if (shown.width() < 1 || shown.height() < 1 || coveringItem(item, order, shown) || behindModal(item))
            continue;
        bool reached = false;
        // The control may be the area itself or any item around it, so a mouse area inside a
        // button on the tree is fine.
        for (QQuickItem *i = item; i && !reached; i = i->parentItem())
            reached = controls.contains(i);
        if (!reached)
            fault(item,
                  QStringLiteral("reacts to a click but is no control on the tree: %1 in %2")
                      .arg(item->objectName(), item->parentItem() ? item->parentItem()->objectName() : QString()));
    }
    return faults;
}

QString describeFaults(const QList<AccessibilityFault> &faults)
{
    QStringList lines;
    // Each line names at most four files, innermost first, as in "message   <- Button.qml <
    // Page.qml". No faults give an empty string.
    for (const AccessibilityFault &f : faults)
        lines << f.message + QStringLiteral("   <- ") + f.files.mid(0, 4).join(QStringLiteral(" < "));
    return lines.join(QLatin1Char('\n'));
}

} // namespace lumora::test
