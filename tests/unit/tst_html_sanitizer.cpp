// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Server HTML made inert: what loads or runs goes, text, markup and web
// links stay, and broken markup never lets a tag through.

#include "core/utils/display_text.h"
#include "core/widgets/html_sanitizer.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;

// Feeds HTML through the three layers that make a server's text ready to show and compares what
// comes out. HtmlSanitizer::sanitize is checked for exact output, and prepare for what it adds: a
// bounded length, broken runs, plain text and blocks. HtmlBody is tested last, with short text
// that is ready at once and long text that needs the event loop to deliver its answer. Tables
// filled by the _data methods drive the first two, one run for each row.
class TestHtmlSanitizer : public QObject
{
    Q_OBJECT

private slots:
    void sanitize_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // The tags are written anew and not copied: the single quotes around the address come out
        // double, while the reference inside it stays as it was.
        QTest::newRow("markup and a web link kept")
            << "<p dir=\"rtl\">Hello <b>there</b>, <a href='https://lumora.example/x?a=1&amp;b=2'>see</a></p>"
            << "<p dir=\"rtl\">Hello <b>there</b>, <a href=\"https://lumora.example/x?a=1&amp;b=2\">see</a></p>";
        // Tag names match in either case, and an image goes wherever it points, to the network or
        // to a local file.
        QTest::newRow("remote and local images") << "a<img src=\"http://other-host/x.png\">b<IMG SRC='file:///etc/passwd'/>c"
                                                 << "abc";
        // Three ways to load something through styles: a linked sheet, a style element, whose text
        // goes with it, and attributes on a kept tag, which loses them but stays.
        QTest::newRow("style sheets, link and style attribute")
            << "<link rel=\"stylesheet\" href=\"file:///x.css\"><style>p{background-image:url(http://h/i)}</style><p style=\"background-image:url(http://h/i)\" background=\"x.png\">t</p>"
            << "<p>t</p>";
        QTest::newRow("script and title dropped with their text")
            << "<script>alert('<b>')</script><title>T</title>x" << "x";
        // The third address reads javascript only once its reference is decoded, and the fourth
        // hides its scheme behind a space, so the check must work on the decoded, trimmed value. A
        // relative address has no scheme and goes too.
        QTest::newRow("links that are no web address lose their href")
            << "<a href=\"javascript:alert(1)\">1</a><a href=\"file:///etc/passwd\">2</a><a href=\"jav&#x61;script:x\">3</a><a href=\" data:text/html,x\">4</a><a href=\"/relative\">5</a>"
            << "<a>1</a><a>2</a><a>3</a><a>4</a><a>5</a>";
        QTest::newRow("unknown tags go, their text stays") << "<font face=x><iframe2>a</iframe2></font><svg><g>b</g></svg>"
                                                           << "ab";
        QTest::newRow("comments, doctype and processing instructions")
            << "<!DOCTYPE html><!-- <img src=x> -->a<?xml x?>b" << "ab";
        QTest::newRow("a quoted > does not end the tag") << "<p title=\"a>b\" onclick=\"x\">c</p>" << "<p>c</p>";
        // A tag needs a letter after the bracket; before a space or a digit it is text and must
        // come out escaped.
        QTest::newRow("a bare < is text") << "1 < 2 <3" << "1 &lt; 2 &lt;3";
        QTest::newRow("text ending inside a tag") << "ok<img src=\"http://h/" << "ok";
        QTest::newRow("unclosed script drops the rest") << "ok<script>x" << "ok";
        // The value may hold a double quote because single quotes surround it. Written back
        // between double quotes, an unescaped one would end the value early and turn the rest into
        // a real image tag.
        QTest::newRow("quote in an attribute value is escaped")
            << "<p dir='r\"><img src=x>'>t</p>" << "<p dir=\"r&quot;&gt;&lt;img src=x&gt;\">t</p>";
        QTest::newRow("empty") << "" << "";
        // Past 32 open elements a tag and its end go, its text stays.
        QTest::newRow("markup nested past 32 levels flattened")
            << QStringLiteral("<div>").repeated(40) + "x" + QStringLiteral("</div>").repeated(40) + "<p>y</p>"
            << QStringLiteral("<div>").repeated(32) + "x" + QStringLiteral("</div>").repeated(32) + "<p>y</p>";
        // The b inside 32 spans would be the 33rd level, so it goes with its own end tag and the
        // spans still close correctly. Once they are closed the depth is back at zero and the
        // second b stays.
        QTest::newRow("a deep inline tag closed in order")
            << QStringLiteral("<span>").repeated(32) + "<b>x</b>y" + QStringLiteral("</span>").repeated(32) + "<b>z</b>"
            << QStringLiteral("<span>").repeated(32) + "xy" + QStringLiteral("</span>").repeated(32) + "<b>z</b>";
        // Each new p or li closes the one before it. With 30 div elements, the list is level 31
        // and its items level 32, just within the limit; if paragraphs nested, the third would
        // already be dropped.
        QTest::newRow("unclosed paragraphs and items do not nest")
            << QStringLiteral("<div>").repeated(30) + QStringLiteral("<p>a").repeated(40) + "<ul>"
                   + QStringLiteral("<li>i").repeated(40) + "</ul><b>b</b>"
            << QStringLiteral("<div>").repeated(30) + QStringLiteral("<p>a").repeated(40) + "<ul>"
                   + QStringLiteral("<li>i").repeated(40) + "</ul><b>b</b>";
    }
    void sanitize()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(HtmlSanitizer::sanitize(html), expected);
    }
    // A body made ready to show: sanitised, its text bounded with a line
    // saying the rest is not shown, its runs of letters broken, and its
    // plain text for screen readers.
    void prepare_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("letters"); // of the plain text, without the closing line
        QTest::addColumn<QString>("plainStart");
        // Hello there has 11 characters with its space and again has 5, which makes 16; the line
        // break between the paragraphs is not counted and the image leaves nothing.
        QTest::newRow("short") << "<p>Hello <b>there</b></p><p>again<img src=x></p>" << false << 16
                               << "Hello there\nagain";
        const QString run(2 * 1024 * 1024, QChar(0x0628));
        QTest::newRow("one run of 2 M letters")
            << "<p>" + run + "</p>" << true << int(DisplayText::bodyLimit) << QString(10, QChar(0x0628));
        QString paragraphs;
        while (paragraphs.size() < 316 * 1024)
            paragraphs += QStringLiteral("<p>جملة عادية من فقرة طويلة &amp; أخرى.</p>");
        QTest::newRow("316 KB of paragraphs") << paragraphs << true << int(DisplayText::bodyLimit)
                                              << QStringLiteral("جملة عادية من فقرة طويلة & أخرى.\n");
        // Five letters and one reference make 6, not 10: the count is taken on the text as shown.
        QTest::newRow("references count once") << QString(5, QLatin1Char('a')) + "&amp;" << false << 6 << "aaaaa&";
    }
    void prepare()
    {
        QFETCH(QString, html);
        QFETCH(bool, cut);
        QFETCH(int, letters);
        QFETCH(QString, plainStart);
        const QString rest = QStringLiteral("لم يُعرض الباقي");
        const HtmlSanitizer::Prepared prepared = HtmlSanitizer::prepare(html, rest);
        QCOMPARE(prepared.cut, cut);
        QVERIFY(prepared.plain.startsWith(plainStart));
        // The closing line must be there when the text was cut and absent when it was not, in the
        // HTML as well as in the plain text below.
        QCOMPARE(prepared.html.endsWith(QStringLiteral("<p><b>") + rest + QStringLiteral("</b></p>")), cut);
        QCOMPARE(prepared.plain.endsWith(QLatin1Char('\n') + rest), cut);
        // Takes off the closing line and the line break before it, so that only the letters of the
        // body are counted.
        const QString body = cut ? prepared.plain.chopped(rest.size() + 1) : prepared.plain;
        QCOMPARE(body.size() - body.count(QLatin1Char('\n')), letters);
        // No run of letters longer than the limit is left to lay out.
        qsizetype run = 0, longest = 0;
        bool inTag = false;
        for (const QChar c : prepared.html) {
            inTag = c == QLatin1Char('<') ? true : c == QLatin1Char('>') ? false : inTag;
            // Tags, spaces, break points and the closing bracket itself start the count again.
            // References count by their written length here, so this is stricter than counting
            // letters as shown.
            run = inTag || c.isSpace() || c == QChar(0x200B) || c == QLatin1Char('>') ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest <= DisplayText::runLimit, qPrintable(QString::number(longest)));

        // In blocks that each lay out quickly, which together say it all.
        const auto countLetters = [](const QString &text) {
            // Leaves white space out, since splitting into blocks may change the line breaks
            // between paragraphs but must not lose a letter.
            return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
        };
        QCOMPARE(prepared.plainBlocks.size(), prepared.blocks.size());
        QCOMPARE(countLetters(prepared.plainBlocks.join(QString())), countLetters(prepared.plain));
        for (const QString &block : prepared.blocks)
            QVERIFY2(block.size() <= 3 * HtmlSanitizer::blockLetters, qPrintable(QString::number(block.size())));
        // Holds in both directions: input up to twice the block size stays whole, and longer input
        // must be split.
        QCOMPARE(prepared.blocks.size() > 1, html.size() > 2 * HtmlSanitizer::blockLetters);
    }

    // A short body is ready at once; a long one follows from the worker,
    // and only the newest of several answers is shown.
    void bodyOffTheUiThread()
    {
        HtmlBody body;
        body.setHtml(QStringLiteral("<p>short</p>"));
        // No event loop has run since setHtml, so a short body must have been prepared within the
        // call.
        QVERIFY(body.ready());
        QCOMPARE(body.text(), QStringLiteral("<p>short</p>"));
        QCOMPARE(body.plainText(), QStringLiteral("short"));

        // The older text is three times as long, so its answer may well arrive after the newer
        // one, the order in which a stale result could win.
        const QString older = "<p>" + QString(300 * 1024, QLatin1Char('x')) + "</p>";
        const QString newer = "<p>" + QString(100 * 1024, QLatin1Char('y')) + "</p>";
        // Created after the short body was set, so it counts only the signals of the two long
        // ones.
        QSignalSpy changed(&body, &HtmlBody::textChanged);
        body.setHtml(older);
        QVERIFY(!body.ready());
        // The short text must vanish at once and not stand in for the new body while the worker is
        // busy.
        QVERIFY(body.text().isEmpty());
        body.setHtml(newer);
        QTRY_VERIFY(body.ready());
        QTest::qWait(100); // the older answer, if it were shown, would come now
        QVERIFY(body.plainText().startsWith(QLatin1Char('y')));
        QVERIFY(!body.cut());
        QCOMPARE(changed.size(), 3); // cleared twice, then the newer text
    }
};

LUMORA_TEST_GUILESS_MAIN(TestHtmlSanitizer)
#include "tst_html_sanitizer.moc"
