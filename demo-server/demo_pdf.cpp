// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_pdf.h"

#include <QList>

namespace lumora::demo {

namespace {

// Writes a complete PDF by hand as one byte array. document() first builds the page's drawing
// commands, passing each text through pdfString(), then numbers and appends the objects while
// noting where each begins, and finally writes the cross-reference table and trailer from those
// positions. Sizes and offsets are byte counts of what has been appended, so text must be encoded
// before it is measured.
QByteArray pdfString(const QString &text)
{
    QByteArray out = "(";
    for (const QChar c : text) {
        const ushort code = c.unicode();
        const char ch = code < 256 ? char(code) : '?';
        // Brackets delimit a PDF string and the backslash escapes, so each needs a backslash in
        // front.
        if (ch == '(' || ch == ')' || ch == '\\')
            out += '\\';
        if (code < 32)
            out += ' ';
        else
            out += ch;
    }
    out += ')';
    return out;
}

} // namespace

QByteArray DemoPdf::document(const QString &title, const QStringList &lines)
{
    // The title's baseline is at y = 770. The later Td moves to 750 and each T* goes down 18 more,
    // so the first line stands at 732.
    QByteArray content = "BT\n/F2 20 Tf\n1 0 0 1 56 770 Tm\n0.463 0.176 0.318 rg\n";
    content += pdfString(title) + " Tj\n";
    content += "/F1 12 Tf\n0.1 0.08 0.32 rg\n18 TL\n0 -20 Td\n";
    for (const QString &line : lines)
        content += "T* " + pdfString(line) + " Tj\n";
    content += "ET\n";
    // A thin plum rule under the title.
    content += "0.463 0.176 0.318 RG 1.5 w 56 758 m 539 758 l S\n";

    // An object's number is its place in this list plus one, and references such as "6 0 R" depend
    // on that order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        "/Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };

    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended; the first one starts at byte 15, right after the
        // header.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the padding to ten digits and the space before
    // the line break.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace lumora::demo
