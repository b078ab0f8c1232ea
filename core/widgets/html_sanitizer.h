// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// HTML from the server made inert before Qt's rich text sees it: nothing in
// it may make the client fetch or read anything by itself. Images, style
// sheets, scripts, frames and forms go (with the contents of scripts, styles
// and titles); of the attributes only layout ones stay, and a link's href
// only when it is an http or https address. The text and the markup of
// paragraphs, emphasis, lists and tables are kept.
class HtmlSanitizer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString sanitize(const QString &html);
    // The text of the sanitized HTML without its markup, as a screen reader
    // should read it.
    Q_INVOKABLE static QString plainText(const QString &html);

    // What a text control is given to show a body of server HTML.
    struct Prepared {
        QString html; // sanitised, bounded, long runs broken
        QString plain; // the same as plain text, for screen readers
        bool cut = false;
        // `html` in blocks of some blockLetters letters of text each, every
        // one whole HTML, so that no frame lays out more than one; and the
        // plain text of each.
        QStringList blocks;
        QStringList plainBlocks;
    };
    static constexpr qsizetype blockLetters = 4000;
    // Sanitises `html`, keeps its first DisplayText::bodyLimit characters of
    // text followed by a paragraph saying `restNotShown`, and offers break
    // points in runs of letters without one. Safe on any thread.
    static Prepared prepare(const QString &html, const QString &restNotShown);
};

// A body of server HTML made ready to show (HtmlSanitizer::prepare): at once
// when it is short, on a worker thread when that would cost more than a frame;
// `text` follows when it is ready, and a newer `html` wins over an older one.
class HtmlBody : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY textChanged)
    Q_PROPERTY(QStringList blocks READ blocks NOTIFY textChanged)
    Q_PROPERTY(QStringList plainBlocks READ plainBlocks NOTIFY textChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY textChanged)
    Q_PROPERTY(bool cut READ cut NOTIFY textChanged)
public:
    // Shorter than this, the work is done at once.
    static constexpr qsizetype inlineLimit = 16 * 1024;

    using QObject::QObject;

    QString html() const { return m_html; }
    void setHtml(const QString &html);
    QString text() const { return m_prepared.html; }
    QString plainText() const { return m_prepared.plain; }
    QStringList blocks() const { return m_prepared.blocks; }
    QStringList plainBlocks() const { return m_prepared.plainBlocks; }
    bool ready() const { return m_ready; }
    bool cut() const { return m_prepared.cut; }

signals:
    void htmlChanged();
    void textChanged();

private:
    void show(HtmlSanitizer::Prepared prepared);

    QString m_html;
    HtmlSanitizer::Prepared m_prepared;
    bool m_ready = true;
    // Which answer of the worker is awaited; older ones are dropped.
    int m_generation = 0;
};

} // namespace lumora
