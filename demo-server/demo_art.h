// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::demo {

// Pictures the server draws itself as SVG: course and article covers,
// avatars with initials, package tiles and badge icons, all in the
// application's plum and navy. The same input always gives the same picture.
class DemoArt
{
public:
    // motif: "math", "physics", "chemistry", "language", "code", "biology",
    // "arabic", "bundle", "news", "tips", "success", "tech"; unknown motifs
    // draw an open book.
    static QByteArray cover(int seed, const QString &motif);
    static QByteArray avatar(int seed, const QString &name);
    static QByteArray packageTile(int seed, int courseCount);
    // name: "star", "flame", "sparkle", "bolt"; empty for any other name.
    static QByteArray badgeIcon(const QString &name);

    // The letters shown on an avatar: first letters of the first two words,
    // titles such as "د." or "Dr." and the Arabic article skipped.
    static QString initials(const QString &name);
};

} // namespace lumora::demo
