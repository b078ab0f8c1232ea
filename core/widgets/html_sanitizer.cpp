#include "core/widgets/html_sanitizer.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

namespace lumora {

namespace {

// Tags passed on (without attributes, but for those below).
const QSet<QString> &allowedTags()
{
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
    static const QSet<QString> tags{QStringLiteral("script"),   QStringLiteral("style"),  QStringLiteral("title"),
                                    QStringLiteral("template"), QStringLiteral("iframe"), QStringLiteral("object"),
                                    QStringLiteral("textarea"), QStringLiteral("xmp")};
    return tags;
}

// Attributes that load nothing, on any allowed tag.
const QSet<QString> &layoutAttributes()
{
    static const QSet<QString> names{QStringLiteral("dir"), QStringLiteral("align"), QStringLiteral("colspan"),
                                     QStringLiteral("rowspan"), QStringLiteral("start")};
    return names;
}

bool isNameChar(QChar c)
{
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
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (semi < 0 || semi - i > 12) {
            out += text.at(i);
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        char32_t code = 0;
        bool ok = false;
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
        if (!ok || code == 0 || code > 0x10FFFF) {
            out += text.at(i);
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = semi;
    }
    return out;
}

bool isWebLink(const QString &value)
{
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
            if (i < n && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))) {
                const QChar quote = html.at(i);
                const qsizetype end = html.indexOf(quote, i + 1);
                if (end < 0)
                    return -1;
                value = html.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>'))
                    ++i;
                value = html.mid(valueStart, i - valueStart);
            }
        }
        if (!attr.isEmpty())
            tag.attributes.append({attr, value});
    }
    return -1;
}

QString rebuilt(const Tag &tag)
{
    if (tag.closing)
        return QStringLiteral("</") + tag.name + QLatin1Char('>');
    QString out = QLatin1Char('<') + tag.name;
    for (const auto &[name, value] : tag.attributes) {
        const bool keep = layoutAttributes().contains(name)
            || (tag.name == QLatin1String("a") && name == QLatin1String("href") && isWebLink(value));
        if (keep)
            out += QLatin1Char(' ') + name + QStringLiteral("=\"") + decodeEntities(value).trimmed().toHtmlEscaped()
                + QLatin1Char('"');
    }
    return out + QLatin1Char('>');
}

} // namespace

QString HtmlSanitizer::sanitize(const QString &html)
{
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        out += QStringView(html).mid(i, (lt < 0 ? n : lt) - i);
        if (lt < 0)
            break;
        i = lt;
        const QStringView rest = QStringView(html).mid(i);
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
            if (end < 0)
                break;
            const qsizetype close = html.indexOf(QLatin1Char('>'), end);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (allowedTags().contains(tag.name))
            out += rebuilt(tag);
    }
    return out;
}

QString HtmlSanitizer::plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(sanitize(html));
    return document.toPlainText().trimmed();
}

} // namespace lumora
