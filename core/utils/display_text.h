// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Text from the server bounded before it is laid out: a title of a million
// letters would cost seconds of layout to show two lines of it.
struct DisplayText {
    // A title shown on a line or two.
    static constexpr qsizetype titleLimit = 300;
    // The whole title where it is read rather than seen (tooltip, accessible
    // description), still bounded.
    static constexpr qsizetype descriptionLimit = 2000;
    // A body of text (article, notification) shown whole.
    static constexpr qsizetype bodyLimit = 200000;
    // Letters in a row without a break point before one is offered.
    static constexpr qsizetype runLimit = 60;

    // `text` cut to `limit` characters, ending in "…" when cut; a pair of
    // surrogates is never split.
    static QString cut(const QString &text, qsizetype limit);
    static QString title(const QString &text) { return cut(text, titleLimit); }
    static QString description(const QString &text) { return cut(text, descriptionLimit); }
    // Zero-width break opportunities in every run of more than `run`
    // characters without a space, so the run wraps instead of being laid out
    // as one word. In HTML (`html`), tags and character references are left
    // whole.
    static QString breakLongRuns(const QString &text, qsizetype run = runLimit, bool html = false);
};

// QML face: DisplayText.title(text), DisplayText.description(text),
// DisplayText.lines(text, maxLines) for a label of that many lines.
class DisplayTextQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DisplayText)
    QML_SINGLETON
    Q_PROPERTY(int titleLimit READ titleLimit CONSTANT)
public:
    explicit DisplayTextQml(QObject *parent = nullptr) : QObject(parent) { }
    int titleLimit() const { return int(DisplayText::titleLimit); }
    Q_INVOKABLE QString title(const QString &text) const { return DisplayText::title(text); }
    Q_INVOKABLE QString description(const QString &text) const { return DisplayText::description(text); }
    // A label of a few lines shows a title's worth; one without a limit a
    // body's worth, with its long runs broken.
    Q_INVOKABLE QString lines(const QString &text, int maxLines) const;
};

} // namespace lumora
