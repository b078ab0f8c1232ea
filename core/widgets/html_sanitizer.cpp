// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/html_sanitizer.h"

#include "core/localization.h"
#include "core/utils/display_text.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <QHash>
#include <QSet>
#include <QUrl>

namespace lumora {

namespace {

// Tags passed on (without attributes, but for those below).
const QSet<QString> &allowedTags()
{
    // Lower case, as readTag gives the names. A tag missing here and from droppedWithContent loses
    // its markup but keeps its text: "<font>x</font>" becomes "x". Images are not listed, so an
    // img tag disappears.
    static const QSet<QString> tags{
        QStringLiteral("a"),          QStringLiteral("abbr"),  QStringLiteral("b"),       QStringLiteral("big"),
        QStringLiteral("blockquote"), QStringLiteral("br"),    QStringLiteral("center"),  QStringLiteral("cite"),
        QStringLiteral("code"),       QStringLiteral("dd"),    QStringLiteral("del"),     QStringLiteral("dfn"),
        QStringLiteral("div"),        QStringLiteral("dl"),    QStringLiteral("dt"),      QStringLiteral("em"),
        QStringLiteral("h1"),         QStringLiteral("h2"),    QStringLiteral("h3"),      QStringLiteral("h4"),
        QStringLiteral("h5"),         QStringLiteral("h6"),    QStringLiteral("hr"),      QStringLiteral("i"),
        QStringLiteral("ins"),        QStringLiteral("kbd"),   QStringLiteral("li"),      QStringLiteral("ol"),
        QStringLiteral("p"),          QStringLiteral("pre"),   QStringLiteral("q"),       QStringLiteral("s"),
        QStringLiteral("samp"),       QStringLiteral("small"), QStringLiteral("span"),    QStringLiteral("strike"),
        QStringLiteral("strong"),     QStringLiteral("sub"),   QStringLiteral("sup"),     QStringLiteral("table"),
        QStringLiteral("tbody"),      QStringLiteral("td"),    QStringLiteral("tfoot"),   QStringLiteral("th"),
        QStringLiteral("thead"),      QStringLiteral("tr"),    QStringLiteral("tt"),      QStringLiteral("u"),
        QStringLiteral("ul"),         QStringLiteral("var"),   QStringLiteral("caption"),
    };
    return tags;
}

// Elements dropped with everything inside them.
const QSet<QString> &droppedWithContent()
{
    // Their content is not text to read. If "style" were missing here, "<style>p{}</style>" would
    // leave "p{}" in the article.
    static const QSet<QString> tags{QStringLiteral("script"),   QStringLiteral("style"),  QStringLiteral("title"),
                                    QStringLiteral("template"), QStringLiteral("iframe"), QStringLiteral("object"),
                                    QStringLiteral("textarea"), QStringLiteral("xmp")};
    return tags;
}

// Attributes that load nothing, on any allowed tag.
const QSet<QString> &layoutAttributes()
{
    // A name added here is accepted on every allowed tag, and its value is escaped but not checked
    // in any other way.
    static const QSet<QString> names{QStringLiteral("dir"), QStringLiteral("align"), QStringLiteral("colspan"),
                                     QStringLiteral("rowspan"), QStringLiteral("start")};
    return names;
}

// Markup nested deeper than this is flattened: no article needs more, and
// rich text lays out each level on the UI thread.
constexpr qsizetype kDeepestMarkup = 32;

// These have no end tag, so sanitize keeps them off its list of open elements. Otherwise each line
// break would count as one more level of nesting.
bool isVoid(const QString &tag)
{
    return tag == QLatin1String("br") || tag == QLatin1String("hr");
}

// Whether opening `tag` ends an open `top` without its end tag, as HTML
// reads "<p>a<p>b" or "<li>a<li>b": such lists and paragraphs do not nest.
bool closesImplicitly(const QString &tag, const QString &top)
{
    static const QSet<QString> endParagraph{
        QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("ul"),         QStringLiteral("ol"),
        QStringLiteral("dl"), QStringLiteral("pre"), QStringLiteral("blockquote"), QStringLiteral("table"),
        QStringLiteral("h1"), QStringLiteral("h2"),  QStringLiteral("h3"),         QStringLiteral("h4"),
        QStringLiteral("h5"), QStringLiteral("h6"),  QStringLiteral("li"),         QStringLiteral("dt"),
        QStringLiteral("dd")};
    // An open paragraph ends at a block, list item or heading, but not at inline markup such as
    // "b".
    if (top == QLatin1String("p"))
        return endParagraph.contains(tag);
    if (tag == QLatin1String("li"))
        return top == QLatin1String("li");
    if (tag == QLatin1String("dt") || tag == QLatin1String("dd"))
        return top == QLatin1String("dt") || top == QLatin1String("dd");
    if (tag == QLatin1String("td") || tag == QLatin1String("th"))
        return top == QLatin1String("td") || top == QLatin1String("th");
    // The caller asks again after each removal. With a row and a cell open, a new "tr" ends the
    // cell first and then the row.
    if (tag == QLatin1String("tr"))
        return top == QLatin1String("tr") || top == QLatin1String("td") || top == QLatin1String("th");
    return false;
}

bool isNameChar(QChar c)
{
    // The colon belongs to the name, so "o:p" is read as one unknown tag and not as "o" followed
    // by something else.
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// Enough of the character references to see what a value really says.
QString decodeEntities(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            out += text.at(i);
            continue;
        }
        // Looked for nearby only: a value of ampersands stays linear.
        const qsizetype found = QStringView(text).mid(i, 13).indexOf(QLatin1Char(';'));
        // `found` counts from the ampersand, `semi` from the start of the text. The 13 units hold
        // the ampersand, up to 11 characters and the semicolon; beyond that the ampersand is plain
        // text.
        const qsizetype semi = found < 0 ? -1 : i + found;
        if (semi < 0) {
            out += text.at(i);
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        char32_t code = 0;
        bool ok = false;
        // The hexadecimal form is tested first because it starts with "#" as well. "&#x41;" and
        // "&#65;" both give "A".
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        else {
            static const QHash<QString, char32_t> named{{QStringLiteral("amp"), '&'},   {QStringLiteral("lt"), '<'},
                                                        {QStringLiteral("gt"), '>'},    {QStringLiteral("quot"), '"'},
                                                        {QStringLiteral("apos"), '\''}, {QStringLiteral("nbsp"), 0xA0}};
            ok = named.contains(name);
            code = named.value(name);
        }
        // Unknown names, zero and numbers past the last Unicode code point stay as written:
        // "&copy;" remains "&copy;".
        if (!ok || code == 0 || code > 0x10FFFF) {
            out += text.at(i);
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        // Continues after the semicolon, so the decoded character is not read again: "&amp;lt;"
        // gives "&lt;" and not "<".
        i = semi;
    }
    return out;
}

bool isWebLink(const QString &value)
{
    // Decoded before the scheme is read, because the renderer decodes too: "&#106;avascript:x"
    // really says "javascript:x" and is refused. A relative address has no scheme and is refused
    // as well.
    const QUrl url(decodeEntities(value).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

struct Tag {
    QString name;
    bool closing = false;
    QList<std::pair<QString, QString>> attributes; // name lower-cased, value raw
};

// Reads a tag from `at` (on "<"); returns the index after its ">", or -1
// when the text ends inside it.
qsizetype readTag(const QString &html, qsizetype at, Tag &tag)
{
    // The caller has checked that a letter follows "<" or "</", so the name is not empty. Tag and
    // attribute names are lower-cased here, and the sets above depend on that.
    const qsizetype n = html.size();
    qsizetype i = at + 1;
    if (i < n && html.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && isNameChar(html.at(i)))
        ++i;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    while (i < n) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('>'))
            return i + 1;
        // A slash only separates, so "<br/>" and "<br />" both read as "br".
        if (c.isSpace() || c == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('=') && html.at(i) != QLatin1Char('>')
               && html.at(i) != QLatin1Char('/'))
            ++i;
        const QString attr = html.mid(attrStart, i - attrStart).toLower();
        while (i < n && html.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && html.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < n && html.at(i).isSpace())
                ++i;
            // Inside quotes a ">" belongs to the value and does not end the tag. A quote that is
            // never closed means the text ends inside the tag.
            if (i < n && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))) {
                const QChar quote = html.at(i);
                const qsizetype end = html.indexOf(quote, i + 1);
                if (end < 0)
                    return -1;
                value = html.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype valueStart = i;
                // A slash does not end an unquoted value, so a link address stays whole.
                while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>'))
                    ++i;
                value = html.mid(valueStart, i - valueStart);
            }
        }
        // A stray "=" gives an empty name. It is consumed with its value, which keeps the loop
        // moving, but not recorded.
        if (!attr.isEmpty())
            tag.attributes.append({attr, value});
    }
    return -1;
}

// Writes the tag anew from its parsed parts, so nothing of the original spelling gets through. An
// attribute is left out unless it is a layout attribute or the web link of an "a".
QString rebuilt(const Tag &tag)
{
    if (tag.closing)
        return QStringLiteral("</") + tag.name + QLatin1Char('>');
    QString out = QLatin1Char('<') + tag.name;
    for (const auto &[name, value] : tag.attributes) {
        const bool keep = layoutAttributes().contains(name)
            || (tag.name == QLatin1String("a") && name == QLatin1String("href") && isWebLink(value));
        // Decoding before escaping keeps references from being escaped twice: "a&amp;b" comes out
        // as "a&amp;b", not "a&amp;amp;b". Escaping also removes quotes and ">" from the value, so
        // it cannot end the attribute or the tag early.
        if (keep)
            out += QLatin1Char(' ') + name + QStringLiteral("=\"") + decodeEntities(value).trimmed().toHtmlEscaped()
                + QLatin1Char('"');
    }
    return out + QLatin1Char('>');
}

} // namespace

// Walks the text once, copying what lies between tags and rebuilding the tags that are allowed. In
// the result each "<" starts a tag that the next ">" ends. textCutAt, plainOf and splitBlocks find
// tags by that rule, so they must be given this output and not raw HTML.
QString HtmlSanitizer::sanitize(const QString &html)
{
    QString out;
    out.reserve(html.size());
    // The elements open at this point; past kDeepestMarkup levels a tag is
    // left out (its text stays), and so is its end tag.
    struct Open {
        QString name;
        bool kept;
    };
    QList<Open> open;
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        out += QStringView(html).mid(i, (lt < 0 ? n : lt) - i);
        if (lt < 0)
            break;
        i = lt;
        const QStringView rest = QStringView(html).mid(i);
        // Tested before the plain "<!" case, which would match too and end the comment at the
        // first ">" inside it.
        if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        const qsizetype next = i + (rest.startsWith(QLatin1String("</")) ? 2 : 1);
        // "a < b" becomes "a &lt; b", and reading goes on just after the "<".
        if (next >= n || !html.at(next).isLetter()) {
            out += QStringLiteral("&lt;"); // a bare "<" is text
            ++i;
            continue;
        }
        Tag tag;
        const qsizetype after = readTag(html, i, tag);
        if (after < 0)
            break; // the text ends inside a tag: drop the rest
        i = after;
        if (!tag.closing && droppedWithContent().contains(tag.name)) {
            // Everything up to the matching end tag goes too.
            const qsizetype end = html.indexOf(QStringLiteral("</") + tag.name, i, Qt::CaseInsensitive);
            // Without an end tag all that follows counts as content of the element and is dropped.
            if (end < 0)
                break;
            const qsizetype close = html.indexOf(QLatin1Char('>'), end);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (!allowedTags().contains(tag.name))
            continue;
        if (isVoid(tag.name)) {
            // An end tag such as "</br>" is ignored.
            if (!tag.closing)
                out += rebuilt(tag);
            continue;
        }
        if (!tag.closing) {
            // Implicitly ended elements leave the list before the depth is measured, so a long run
            // of "<li>" without end tags stays at one level.
            while (!open.isEmpty() && closesImplicitly(tag.name, open.last().name))
                open.removeLast();
            // With 31 elements open the new tag is still written, with 32 it is not. It joins the
            // list either way, so that its end tag finds it and is left out too.
            const bool kept = open.size() < kDeepestMarkup;
            open.append({tag.name, kept});
            if (kept)
                out += rebuilt(tag);
            continue;
        }
        // Looks for the innermost open element of that name. Those opened inside it are removed
        // from the list along with it: after "<b><i>x</b>" nothing is open.
        qsizetype k = open.size() - 1;
        while (k >= 0 && open.at(k).name != tag.name)
            --k;
        if (k < 0 || open.at(k).kept)
            out += rebuilt(tag);
        if (k >= 0)
            open.resize(k);
    }
    return out;
}

namespace {

// Where the text of sanitised HTML passes `limit` characters (a reference
// counts as one), or -1.
qsizetype textCutAt(const QString &html, qsizetype limit)
{
    // Counts UTF-16 units outside tags. The answer is an index into the HTML, so the caller can
    // truncate there.
    qsizetype letters = 0;
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                return i;
            i = end;
            continue;
        }
        // Tested when another character turns up, not when the limit is reached: with limit 3,
        // "abc" gives -1 and "abcd" gives 3. Tags after the last allowed character cause no cut.
        // On the second half of a surrogate pair the cut moves back one unit to keep the pair
        // together.
        if (letters == limit)
            return html.at(i).isLowSurrogate() ? i - 1 : i;
        ++letters;
        if (c == QLatin1Char('&')) {
            // Skips to the semicolon, so the reference counts as the one letter already added.
            const qsizetype semi = QStringView(html).mid(i, 13).indexOf(QLatin1Char(';'));
            if (semi > 0)
                i += semi;
        }
    }
    return -1;
}

// The text of sanitised HTML: tags go, the ends of blocks become line breaks.
QString plainOf(const QString &html)
{
    static const QSet<QString> breaking{QStringLiteral("br"), QStringLiteral("p"),  QStringLiteral("div"),
                                        QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("h1"),
                                        QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
                                        QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("blockquote")};
    QString text;
    text.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        text += QStringView(html).mid(i, (lt < 0 ? n : lt) - i);
        if (lt < 0)
            break;
        const qsizetype gt = html.indexOf(QLatin1Char('>'), lt);
        if (gt < 0)
            break;
        qsizetype nameStart = lt + 1;
        if (nameStart < gt && html.at(nameStart) == QLatin1Char('/'))
            ++nameStart;
        qsizetype nameEnd = nameStart;
        while (nameEnd < gt && html.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        // Start and end tags both break the line, but not twice in a row: "<p>a</p><p>b</p>" gives
        // "a" and "b" on adjacent lines. Names compare without lower-casing because sanitised tags
        // already are.
        if (breaking.contains(html.mid(nameStart, nameEnd - nameStart)) && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        i = gt + 1;
    }
    // Zero-width spaces are places to break a line, not text, and splitBlocks uses them as such;
    // plain text goes without them.
    text.remove(QChar(0x200B));
    // Decoded after the tags are gone, or a written "&lt;b&gt;" would turn into "<b>" and be
    // removed as a tag.
    return decodeEntities(text).trimmed();
}

// Sanitised HTML in blocks of about `letters` letters of text: between two
// top-level elements where it can, else (a paragraph of 200,000 letters) at a
// space, the open elements closed at the end of one block and opened again
// at the start of the next; never inside markup nested deeper than any
// article needs.
QStringList splitBlocks(const QString &html, qsizetype letters)
{
    QStringList blocks;
    QStringList open; // the open tags as written, outermost first
    QString current;
    qsizetype count = 0;
    const auto split = [&] {
        // Innermost first, so the end tags nest properly. The name is cut out of the stored tag:
        // "<a href=...>" is closed with "</a>".
        for (qsizetype k = open.size() - 1; k >= 0; --k) {
            const QString &tag = open.at(k);
            qsizetype end = 1;
            while (end < tag.size() && tag.at(end).isLetterOrNumber())
                ++end;
            current += QStringLiteral("</");
            current += QStringView(tag).mid(1, end - 1);
            current += QLatin1Char('>');
        }
        blocks << current;
        // The next block starts with the same open tags, attributes included, so a link or list
        // split in two keeps its look in both halves. With nothing open it starts empty.
        current = open.join(QString());
        count = 0;
    };
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            const QString tag = html.mid(i, (end < 0 ? n : end + 1) - i);
            current += tag;
            i = end < 0 ? n : end;
            if (tag.startsWith(QLatin1String("</"))) {
                // Drops "</" and ">": for "</p>" that is 4 - 3 = 1 character, "p".
                const QStringView name = QStringView(tag).mid(2, tag.size() - 3);
                for (qsizetype k = open.size() - 1; k >= 0; --k) {
                    const QStringView opened = QStringView(open.at(k)).mid(1);
                    // The character after the name must end it, or "</b>" would match an open
                    // "<blockquote>".
                    if (opened.startsWith(name)
                        && (opened.size() == name.size() || !opened.at(name.size()).isLetterOrNumber())) {
                        open.remove(k, open.size() - k);
                        break;
                    }
                }
                // The preferred place: enough letters and no element open, so no markup has to be
                // closed and reopened.
                if (open.isEmpty() && count >= letters)
                    split();
            } else if (!tag.startsWith(QLatin1String("<br")) && !tag.startsWith(QLatin1String("<hr"))) {
                open << tag;
            }
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semi = QStringView(html).mid(i, 13).indexOf(QLatin1Char(';'));
            // The reference is copied whole and counted once, so a block cannot end inside it.
            if (semi > 0) {
                current += QStringView(html).mid(i, semi + 1);
                i += semi;
                ++count;
                continue;
            }
        }
        current += c;
        ++count;
        // The fallback for text that stays inside an element. With 1000 letters asked for, a
        // paragraph of 5000 is split at the first space once 2000 are counted, then again after
        // 2000 more.
        if (count >= 2 * letters && (c.isSpace() || c == QChar(0x200B)) && open.size() <= kDeepestMarkup)
            split();
    }
    // An empty text still gives one empty block, so the list has at least one entry. After a split
    // at the very end no empty block is added.
    if (!current.isEmpty() || blocks.isEmpty())
        blocks << current;
    return blocks;
}

} // namespace

// The steps depend on each other: sanitise, cut, take the plain text, break long runs, add the
// closing note, split. Cutting comes before the breaks, so the limit counts letters of the article
// and not inserted characters.
HtmlSanitizer::Prepared HtmlSanitizer::prepare(const QString &html, const QString &restNotShown)
{
    Prepared out;
    out.html = sanitize(html);
    const qsizetype cutAt = textCutAt(out.html, DisplayText::bodyLimit);
    if (cutAt >= 0) {
        out.html.truncate(cutAt);
        out.cut = true;
    }
    out.plain = plainOf(out.html);
    out.html = DisplayText::breakLongRuns(out.html, DisplayText::runLimit, true);
    if (out.cut) {
        // Added after the cut, so the note itself is not cut off. It is escaped in the HTML, while
        // the plain text takes it as it is.
        out.html += QStringLiteral("<p><b>") + restNotShown.toHtmlEscaped() + QStringLiteral("</b></p>");
        out.plain += QLatin1Char('\n') + restNotShown;
    }
    out.blocks = splitBlocks(out.html, blockLetters);
    // plainBlocks matches blocks entry for entry. A single block reuses the plain text already
    // made; otherwise each block is converted by itself, and the note arrives with the last one.
    if (out.blocks.size() == 1) {
        out.plainBlocks = {out.plain};
    } else {
        for (const QString &block : std::as_const(out.blocks))
            out.plainBlocks << plainOf(block);
    }
    return out;
}

// ---- HtmlBody --------------------------------------------------------------------

void HtmlBody::setHtml(const QString &html)
{
    // Setting the same text again does nothing, so it starts no second worker.
    if (html == m_html)
        return;
    m_html = html;
    emit htmlChanged();
    // Raised for short texts too. If a long text (1) is still being prepared when a short one (2)
    // is shown, the late answer finds 1 != 2 and is discarded.
    const int generation = ++m_generation;
    // Looked up before the worker starts, which then gets the finished text by value.
    const QString rest = Localization::instance().tr(QStringLiteral("restNotShown"));
    // Short texts are prepared at once, so they show without an empty state in between.
    if (html.size() <= inlineLimit) {
        show(HtmlSanitizer::prepare(html, rest));
        return;
    }
    // Until the worker answers, nothing of the old text stays.
    m_prepared = {};
    m_ready = false;
    emit textChanged();
    // The watcher goes with this object; the worker's answer then with it.
    auto *watcher = new QFutureWatcher<HtmlSanitizer::Prepared>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        // Before the generation test, so watchers of outdated texts are deleted as well.
        watcher->deleteLater();
        if (generation == m_generation)
            show(watcher->result());
    });
    // Set after the connection, so a worker that finishes quickly is not missed. The lambda holds
    // copies and does not touch this object, which may be gone before the worker ends.
    watcher->setFuture(QtConcurrent::run([html, rest] { return HtmlSanitizer::prepare(html, rest); }));
}

void HtmlBody::show(HtmlSanitizer::Prepared prepared)
{
    // Text and ready flag are both set before the signal, so its handlers see them in step.
    m_prepared = std::move(prepared);
    m_ready = true;
    emit textChanged();
}

QString HtmlSanitizer::plainText(const QString &html)
{
    // Sanitised first because plainOf needs that form. Unlike prepare, this neither shortens the
    // text nor adds a note.
    return plainOf(sanitize(html));
}

} // namespace lumora
