// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/display_text.h"

#include <algorithm>

namespace lumora {

QString DisplayText::cut(const QString &text, qsizetype limit)
{
    // A limit of zero or less means no cut. Past this line text.at(limit) is a valid index.
    if (text.size() <= limit || limit <= 0)
        return text;
    qsizetype end = limit;
    // The cut would fall inside a surrogate pair, so the whole pair is dropped.
    if (text.at(end).isLowSurrogate())
        --end;
    QString out = text.left(end);
    // The ellipsis follows a letter directly: "Hello world" cut to 6 gives "Hello" and the sign.
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out + QChar(0x2026);
}

QString DisplayText::breakLongRuns(const QString &text, qsizetype run, bool html)
{
    constexpr QChar zeroWidthSpace(0x200B);
    // Most text has no such run: it is returned without a copy.
    qsizetype length = 0, i = 0;
    const qsizetype n = text.size();
    bool needed = false;
    for (; i < n && !needed; ++i) {
        const QChar c = text.at(i);
        // In HTML this pass counts the inside of tags and references letter by letter, so it can
        // ask for the second pass where that one adds no break.
        length = c.isSpace() || c == zeroWidthSpace || (html && (c == QLatin1Char('<') || c == QLatin1Char('>')))
            ? 0
            : length + 1;
        needed = length > run;
    }
    if (!needed)
        return text;
    QString out;
    // Room for one break per full run: 130 letters with a run of 60 reserve 133. `run` must not be
    // zero, as it divides here.
    out.reserve(n + n / run + 1);
    length = 0;
    bool inTag = false;
    for (i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Tags are copied as they are; a break inside one could change an attribute such as a link
        // target.
        if (html && inTag) {
            out += c;
            inTag = c != QLatin1Char('>');
            continue;
        }
        if (html && c == QLatin1Char('<')) {
            out += c;
            inTag = true;
            length = 0;
            continue;
        }
        if (c.isSpace() || c == zeroWidthSpace) {
            out += c;
            length = 0;
            continue;
        }
        // The break goes in front of the letter that would exceed the run, so 130 letters in runs
        // of 60 get one after 60 and one after 120. A low surrogate waits, which keeps its pair
        // together.
        if (length >= run && !c.isLowSurrogate()) {
            out += zeroWidthSpace;
            length = 0;
        }
        if (html && c == QLatin1Char('&')) {
            // A character reference stays whole: it counts as one letter.
            // Looked for nearby only: a text of ampersands stays linear.
            const qsizetype semi = QStringView(text).mid(i, 13).indexOf(QLatin1Char(';')) + i;
            // Without a semicolon nearby indexOf gives -1, semi is i - 1, and the ampersand is
            // copied as a plain letter.
            if (semi > i) {
                out += QStringView(text).mid(i, semi - i + 1);
                i = semi;
                ++length;
                continue;
            }
        }
        out += c;
        ++length;
    }
    return out;
}

QString DisplayTextQml::lines(const QString &text, int maxLines) const
{
    // A wide line holds some 150 letters.
    if (maxLines > 0)
        return DisplayText::cut(text, std::max<qsizetype>(DisplayText::titleLimit, qsizetype(maxLines) * 150));
    // The cut comes first, so the search for long runs works on a bounded text. With a line limit,
    // one or two lines get 300 characters and three get 450.
    return DisplayText::breakLongRuns(DisplayText::cut(text, DisplayText::bodyLimit));
}

} // namespace lumora
