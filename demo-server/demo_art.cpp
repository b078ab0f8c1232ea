// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_art.h"

#include <QStringList>

namespace lumora::demo {

namespace {

// Builds SVG pictures as text by filling numbered markers in fixed templates. Each public drawing
// method except badgeIcon() picks a colour pair through palette() from its seed, and cover() and
// packageTile() place a white line drawing from motifShapes() on top. avatar() instead writes the
// letters that initials() extracts from a name, escaped for XML. Nothing is stored between calls
// and no random source is used, so a picture depends on its arguments alone.
struct Palette {
    const char *from;
    const char *to;
};

// Variations on the theme's #762D51 (plum) and #191552 (navy).
constexpr Palette kPalettes[] = {
    {"#762D51", "#191552"}, {"#191552", "#4B2C83"}, {"#8E3B63", "#2B1E5E"},
    {"#2E2470", "#762D51"}, {"#5C2140", "#1E3A6E"}, {"#A34B74", "#191552"},
    {"#1D2D6B", "#6A2C59"},
};

const Palette &palette(int seed)
{
    constexpr int count = int(sizeof kPalettes / sizeof kPalettes[0]);
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With seven palettes, seed 9 gives 2 and seed -1 gives (-1 + 7) % 7 =
    // 6, which keeps the index inside the table.
    return kPalettes[((seed % count) + count) % count];
}

QString escapeXml(const QString &text)
{
    QString out = text;
    // The ampersand has to be replaced first; done later, it would also change the "&" of the
    // entities the other replacements insert, turning "&lt;" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

// Line drawings centred on (0, 0), about 200 units across, stroked white.
QString motifShapes(const QString &motif)
{
    // The shapes rely on the group that cover() and packageTile() put around them for stroke
    // colour, width and position. Parts that should be solid or thinner override this with their
    // own fill, stroke or stroke-width.
    if (motif == QLatin1String("math"))
        return QStringLiteral(
            "<path d='M55 -70 L-50 -70 L15 0 L-50 70 L55 70'/>"
            "<path d='M85 -30 L85 10 M65 -10 L105 -10' stroke-width='8'/>"
            "<circle cx='-90' cy='-40' r='7' fill='#fff' stroke='none'/>"
            "<circle cx='-90' cy='40' r='7' fill='#fff' stroke='none'/>");
    if (motif == QLatin1String("physics"))
        return QStringLiteral(
            "<ellipse cx='0' cy='0' rx='95' ry='34'/>"
            "<ellipse cx='0' cy='0' rx='95' ry='34' transform='rotate(60)'/>"
            "<ellipse cx='0' cy='0' rx='95' ry='34' transform='rotate(120)'/>"
            "<circle cx='0' cy='0' r='13' fill='#fff' stroke='none'/>");
    if (motif == QLatin1String("chemistry"))
        return QStringLiteral(
            "<polygon points='0,-80 69,-40 69,40 0,80 -69,40 -69,-40'/>"
            "<circle cx='0' cy='0' r='40' stroke-width='7'/>"
            "<path d='M69 -40 L110 -64 M-69 40 L-110 64' stroke-width='8'/>");
    if (motif == QLatin1String("language"))
        return QStringLiteral(
            "<path d='M-95 -65 L75 -65 Q95 -65 95 -45 L95 25 Q95 45 75 45 L-20 45 L-60 80 L-55 45 L-75 45 "
            "Q-95 45 -95 25 L-95 -45 Q-95 -65 -75 -65 Z'/>"
            "<path d='M-60 -25 L60 -25 M-60 5 L25 5' stroke-width='9'/>");
    if (motif == QLatin1String("code"))
        return QStringLiteral(
            "<path d='M-45 -50 L-100 0 L-45 50'/>"
            "<path d='M45 -50 L100 0 L45 50'/>"
            "<path d='M18 -70 L-18 70'/>");
    if (motif == QLatin1String("biology"))
        return QStringLiteral(
            "<path d='M-110 -30 C-75 -30 -70 30 -35 30 C0 30 0 -30 35 -30 C70 -30 75 30 110 30'/>"
            "<path d='M-110 30 C-75 30 -70 -30 -35 -30 C0 -30 0 30 35 30 C70 30 75 -30 110 -30'/>"
            "<path d='M-35 -22 L-35 22 M35 -22 L35 22 M-95 -20 L-95 20 M95 -20 L95 20' stroke-width='6' "
            "stroke-opacity='0.7'/>");
    // Three stacked cards, 140, 170 and 200 units wide, drawn from back to front with rising
    // stroke opacity. packageTile() uses this motif for its tiles too.
    if (motif == QLatin1String("bundle"))
        return QStringLiteral(
            "<rect x='-70' y='-75' width='140' height='95' rx='14' stroke-opacity='0.45'/>"
            "<rect x='-85' y='-50' width='170' height='105' rx='14' stroke-opacity='0.7'/>"
            "<rect x='-100' y='-22' width='200' height='110' rx='16' fill='#ffffff' fill-opacity='0.12'/>");
    if (motif == QLatin1String("news"))
        return QStringLiteral(
            "<rect x='-95' y='-70' width='190' height='140' rx='14'/>"
            "<rect x='-70' y='-45' width='60' height='50' rx='6' fill='#ffffff' fill-opacity='0.25'/>"
            "<path d='M10 -40 L70 -40 M10 -15 L70 -15 M-70 25 L70 25 M-70 48 L40 48' stroke-width='8'/>");
    if (motif == QLatin1String("tips"))
        return QStringLiteral(
            "<path d='M-30 40 C-30 10 -60 0 -60 -30 C-60 -63 -33 -85 0 -85 C33 -85 60 -63 60 -30 "
            "C60 0 30 10 30 40 Z'/>"
            "<path d='M-25 62 L25 62 M-15 84 L15 84' stroke-width='9'/>"
            "<path d='M-95 -30 L-80 -30 M80 -30 L95 -30 M-72 -92 L-62 -82 M72 -92 L62 -82' stroke-width='7'/>");
    if (motif == QLatin1String("success"))
        return QStringLiteral(
            "<path d='M-50 -75 L50 -75 L50 -20 C50 15 25 35 0 35 C-25 35 -50 15 -50 -20 Z'/>"
            "<path d='M-50 -55 C-95 -55 -90 0 -45 5 M50 -55 C95 -55 90 0 45 5'/>"
            "<path d='M0 35 L0 65 M-40 80 L40 80'/>");
    if (motif == QLatin1String("tech"))
        return QStringLiteral(
            "<rect x='-80' y='-65' width='160' height='105' rx='10'/>"
            "<path d='M-110 70 L110 70 L95 50 L-95 50 Z' fill='#ffffff' fill-opacity='0.2'/>"
            "<path d='M-30 -25 L-50 -10 L-30 5 M30 -25 L50 -10 L30 5' stroke-width='7'/>");
    // arabic and anything else: an open book
    return QStringLiteral(
        "<path d='M0 -45 C-30 -70 -75 -70 -100 -52 L-100 62 C-75 45 -30 45 0 68 "
        "C30 45 75 45 100 62 L100 -52 C75 -70 30 -70 0 -45 Z'/>"
        "<path d='M0 -45 L0 68'/>"
        "<path d='M-75 -25 L-25 -18 M-75 5 L-25 12 M25 -18 L75 -25 M25 12 L75 5' stroke-width='6'/>");
}

QString dots(int seed)
{
    // A small grid of dots on one side, mirrored by the seed.
    QString out;
    // An odd seed puts the grid at the right edge, with centres from x = 470 to 572 of the 640
    // wide cover; an even one puts it at the left, from 40 to 142. The rows lie at y = 40, 70 and
    // 100 in both cases.
    const int baseX = (seed % 2) ? 470 : 40;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            out += QStringLiteral("<circle cx='%1' cy='%2' r='4'/>")
                       .arg(baseX + column * 34)
                       .arg(40 + row * 30);
    return out;
}

} // namespace

QByteArray DemoArt::cover(int seed, const QString &motif)
{
    const Palette &colours = palette(seed);
    // Moves the first wave up by 20 to 69 units for seeds from 0 upwards, so covers that share a
    // palette can still differ. Seed 3 gives 20 + 111 % 50 = 31, and the wave then starts at y =
    // 300 - 31 = 269; a larger lift means a smaller y, which is higher in SVG.
    const int waveLift = 20 + (seed * 37) % 50;
    // The first arg() call fills %1 to %3 together, and each later call fills the lowest marker
    // still left, so the order of the calls has to follow the marker numbers. The four values with
    // waveLift are the first wave, the four constants the second, and the motif comes last as %12.
    // The inserted texts contain no percent sign, which a later call could mistake for a marker.
    const QString svg = QStringLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='360' viewBox='0 0 640 360'>"
        "<defs>"
        "<linearGradient id='bg' x1='0' y1='0' x2='1' y2='1'>"
        "<stop offset='0' stop-color='%1'/><stop offset='1' stop-color='%2'/></linearGradient>"
        "<radialGradient id='glow' cx='0.78' cy='0.18' r='0.65'>"
        "<stop offset='0' stop-color='#ffffff' stop-opacity='0.32'/>"
        "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient>"
        "</defs>"
        "<rect width='640' height='360' fill='url(#bg)'/>"
        "<rect width='640' height='360' fill='url(#glow)'/>"
        "<circle cx='575' cy='35' r='125' fill='#ffffff' fill-opacity='0.06'/>"
        "<circle cx='70' cy='335' r='95' fill='#ffffff' fill-opacity='0.05'/>"
        "<g fill='#ffffff' fill-opacity='0.16'>%3</g>"
        "<path d='M0 %4 C160 %5 330 %6 640 %7 L640 360 L0 360 Z' fill='#ffffff' fill-opacity='0.08'/>"
        "<path d='M0 %8 C200 %9 380 %10 640 %11 L640 360 L0 360 Z' fill='#000000' fill-opacity='0.10'/>"
        "<g transform='translate(320 165)' fill='none' stroke='#ffffff' stroke-width='11' "
        "stroke-linecap='round' stroke-linejoin='round'>%12</g>"
        "</svg>")
                            .arg(QLatin1String(colours.from), QLatin1String(colours.to), dots(seed))
                            .arg(300 - waveLift).arg(250 - waveLift).arg(340 - waveLift).arg(275 - waveLift)
                            .arg(330).arg(300).arg(355).arg(315)
                            .arg(motifShapes(motif));
    return svg.toUtf8();
}

// Goes through the words in order until two letters are found: "Dr. Ab Cd Ef" skips the title and
// gives "AC". A name with one usable word gives one letter, and an empty name or one made of
// titles alone gives an empty string.
QString DemoArt::initials(const QString &name)
{
    static const QStringList titles = {
        QStringLiteral("د."), QStringLiteral("أ."), QStringLiteral("م."), QStringLiteral("Dr."),
        QStringLiteral("Mr."), QStringLiteral("Ms."), QStringLiteral("Mrs."), QStringLiteral("Prof."),
    };
    QStringList letters;
    // Dropping empty parts matters for at(0) below, which needs at least one character; doubled or
    // leading spaces would otherwise produce empty words.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool arabic = false;
    for (const QString &word : words) {
        // A title is recognised only as a whole word with its full stop, in exactly this spelling;
        // "Dr" without the stop counts as a name.
        if (titles.contains(word))
            continue;
        QString w = word;
        // The article is two characters long and is cut only from words of four or more, so at
        // least two characters remain and a short word that merely begins with the same letters is
        // kept whole.
        if (w.startsWith(QStringLiteral("ال")) && w.size() > 3)
            w = w.mid(2);
        const QChar first = w.at(0);
        // Tests the Unicode block U+0600 to U+06FF. One Arabic letter is enough to have the result
        // joined with a space.
        arabic = arabic || (first.unicode() >= 0x0600 && first.unicode() <= 0x06FF);
        letters << QString(first).toUpper();
        if (letters.size() == 2)
            break;
    }
    // Arabic letters stand apart so they keep their isolated forms.
    return letters.join(arabic ? QStringLiteral(" ") : QString());
}

QByteArray DemoArt::avatar(int seed, const QString &name)
{
    // The offset gives an avatar a different palette from a cover with the same seed: seed 0 takes
    // entry 3 here, entry 0 in cover() and entry 1 in packageTile(). palette() wraps the sum
    // around, so seed 4 is back at entry 0.
    const Palette &colours = palette(seed + 3);
    // The letters come from a name and land inside an XML text element, so they are escaped; a
    // word that starts with "<" or "&" would otherwise make the SVG unreadable.
    const QString svg = QStringLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256' viewBox='0 0 256 256'>"
        "<defs><linearGradient id='bg' x1='0' y1='0' x2='1' y2='1'>"
        "<stop offset='0' stop-color='%1'/><stop offset='1' stop-color='%2'/></linearGradient></defs>"
        "<rect width='256' height='256' fill='url(#bg)'/>"
        "<circle cx='205' cy='45' r='80' fill='#ffffff' fill-opacity='0.08'/>"
        "<circle cx='40' cy='230' r='60' fill='#ffffff' fill-opacity='0.06'/>"
        "<text x='128' y='160' text-anchor='middle' font-family='Cairo, DejaVu Sans, sans-serif' "
        "font-size='92' font-weight='bold' fill='#ffffff'>%3</text>"
        "</svg>")
                            .arg(QLatin1String(colours.from), QLatin1String(colours.to),
                                 escapeXml(initials(name)));
    return svg.toUtf8();
}

QByteArray DemoArt::packageTile(int seed, int courseCount)
{
    const Palette &colours = palette(seed + 1);
    // The gradient runs from the bottom left to the top right, unlike the covers. The bundle motif
    // is centred at x = 170 and reaches about 100 units to each side, so it ends near 270, clear
    // of the count's circle, which spans 298 to 422.
    const QString svg = QStringLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='480' height='320' viewBox='0 0 480 320'>"
        "<defs><linearGradient id='bg' x1='0' y1='1' x2='1' y2='0'>"
        "<stop offset='0' stop-color='%1'/><stop offset='1' stop-color='%2'/></linearGradient></defs>"
        "<rect width='480' height='320' fill='url(#bg)'/>"
        "<circle cx='420' cy='40' r='110' fill='#ffffff' fill-opacity='0.07'/>"
        "<g transform='translate(170 165)' fill='none' stroke='#ffffff' stroke-width='10' "
        "stroke-linecap='round' stroke-linejoin='round'>%3</g>"
        "<circle cx='360' cy='165' r='62' fill='#ffffff' fill-opacity='0.16'/>"
        "<text x='360' y='192' text-anchor='middle' font-family='Cairo, DejaVu Sans, sans-serif' "
        "font-size='74' font-weight='bold' fill='#ffffff'>%4</text>"
        "</svg>")
                            .arg(QLatin1String(colours.from), QLatin1String(colours.to),
                                 motifShapes(QStringLiteral("bundle")))
                            .arg(courseCount);
    return svg.toUtf8();
}

QByteArray DemoArt::badgeIcon(const QString &name)
{
    // The outlines are drawn for a 24x24 box and filled white by the group below, not stroked like
    // the motifs. An unknown name returns before the wrapper is built, so the caller gets an empty
    // array and not an empty picture.
    QString shape;
    if (name == QLatin1String("star"))
        shape = QStringLiteral("<path d='M12 2 L14.9 8.3 L21.8 9 L16.6 13.6 L18.1 20.4 L12 16.9 L5.9 20.4 "
                               "L7.4 13.6 L2.2 9 L9.1 8.3 Z'/>");
    else if (name == QLatin1String("flame"))
        shape = QStringLiteral("<path d='M12 2 C13 6 17 8 17 13.5 C17 17.6 14.8 21 12 21 C9.2 21 7 18.6 7 15.5 "
                               "C7 12.5 9 11 9.5 8.5 C10.6 10 11 11.2 11 12.5 C12.6 10.5 12.8 6.5 12 2 Z'/>");
    else if (name == QLatin1String("sparkle"))
        shape = QStringLiteral("<path d='M12 2 L13.8 10.2 L22 12 L13.8 13.8 L12 22 L10.2 13.8 L2 12 L10.2 10.2 Z'/>"
                               "<circle cx='19' cy='5' r='1.6'/>");
    else if (name == QLatin1String("bolt"))
        shape = QStringLiteral("<path d='M13.5 2 L5 13.5 L11 13.5 L10 22 L19 10 L13 10 Z'/>");
    else
        return {};
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
                          "<g fill='#ffffff'>%1</g></svg>")
        .arg(shape)
        .toUtf8();
}

} // namespace lumora::demo
