// Server HTML made inert: what loads or runs goes, text, markup and web
// links stay, and broken markup never lets a tag through.

#include "core/widgets/html_sanitizer.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace lumora;

class TestHtmlSanitizer : public QObject
{
    Q_OBJECT

private slots:
    void sanitize_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("markup and a web link kept")
            << "<p dir=\"rtl\">Hello <b>there</b>, <a href='https://lumora.example/x?a=1&amp;b=2'>see</a></p>"
            << "<p dir=\"rtl\">Hello <b>there</b>, <a href=\"https://lumora.example/x?a=1&amp;b=2\">see</a></p>";
        QTest::newRow("remote and local images") << "a<img src=\"http://other-host/x.png\">b<IMG SRC='file:///etc/passwd'/>c"
                                                 << "abc";
        QTest::newRow("style sheets, link and style attribute")
            << "<link rel=\"stylesheet\" href=\"file:///x.css\"><style>p{background-image:url(http://h/i)}</style><p style=\"background-image:url(http://h/i)\" background=\"x.png\">t</p>"
            << "<p>t</p>";
        QTest::newRow("script and title dropped with their text")
            << "<script>alert('<b>')</script><title>T</title>x" << "x";
        QTest::newRow("links that are no web address lose their href")
            << "<a href=\"javascript:alert(1)\">1</a><a href=\"file:///etc/passwd\">2</a><a href=\"jav&#x61;script:x\">3</a><a href=\" data:text/html,x\">4</a><a href=\"/relative\">5</a>"
            << "<a>1</a><a>2</a><a>3</a><a>4</a><a>5</a>";
        QTest::newRow("unknown tags go, their text stays") << "<font face=x><iframe2>a</iframe2></font><svg><g>b</g></svg>"
                                                           << "ab";
        QTest::newRow("comments, doctype and processing instructions")
            << "<!DOCTYPE html><!-- <img src=x> -->a<?xml x?>b" << "ab";
        QTest::newRow("a quoted > does not end the tag") << "<p title=\"a>b\" onclick=\"x\">c</p>" << "<p>c</p>";
        QTest::newRow("a bare < is text") << "1 < 2 <3" << "1 &lt; 2 &lt;3";
        QTest::newRow("text ending inside a tag") << "ok<img src=\"http://h/" << "ok";
        QTest::newRow("unclosed script drops the rest") << "ok<script>x" << "ok";
        QTest::newRow("quote in an attribute value is escaped")
            << "<p dir='r\"><img src=x>'>t</p>" << "<p dir=\"r&quot;&gt;&lt;img src=x&gt;\">t</p>";
        QTest::newRow("empty") << "" << "";
    }
    void sanitize()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(HtmlSanitizer::sanitize(html), expected);
    }
};

LUMORA_TEST_GUILESS_MAIN(TestHtmlSanitizer)
#include "tst_html_sanitizer.moc"
