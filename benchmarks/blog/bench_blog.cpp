// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Blog benchmark (run under Xvfb; see benchmarks/blog/CMakeLists.txt).
//
// 1. Starts lumora-demo-server with --blog-articles N (1,000 by default),
//    opens a window without the blog and reads the resident memory.
// 2. Loads every article through BlogsController, shows BlogScreen and
//    scrolls it from top to bottom, a fixed distance per frame, recording
//    each frame's time (after animating -> frame swapped) and the memory.
// 3. Does the same with a ListView of plain text delegates over the same
//    model, the yardstick for the cards.
// 4. Times the reply separation of an article with 5,000 comments on its
//    worker, and what it costs the calling thread.
//
// Prints medians and 95th percentiles. Options: --articles N, --step PX.

#include "benchmarks/demo_window.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/main.h"
#include "core/utils/allocator.h"
#include "core/routes/pages.h"
#include "core/services/hive_services.h"
#include "core/service_registry.h"
#include "core/utils/design_units.h"
#include "features/blogs/blog_comment_process.h"
#include "features/blogs/blog_remote_datasource.h"
#include "features/blogs/blogs_controller.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace lumora;
using namespace lumora::bench;

namespace {

// The window's own items beside the page: nothing, the blog, or the plain list.
const char *const windowBody = R"(
    // The window as it is before the blog opens draws text, pictures,
    // rounded and shaded boxes already, and its home page scrolls with the
    // controls' scroll bar: the renderer's shaders and the controls' style
    // for them are not the blog's cost.
    Column {
        visible: root.page.toString() === "" && !plainLoader.active
        Text { text: "مرحبا Lumora"; font.pixelSize: 18 }
        Image { source: "qrc:/Lumora/assets/svgs/calendar.svg"; sourceSize.width: 16; sourceSize.height: 16 }
        Rectangle {
            width: 64; height: 32; radius: 8
            gradient: Gradient { GradientStop { position: 0; color: "#00000000" } GradientStop { position: 1; color: "#B3000000" } }
        }
        ListView {
            width: 64; height: 32
            model: 2
            delegate: Text { required property int index; text: index }
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        }
    }
    // The yardstick: the same model, one line of plain text per article.
    Component {
        id: plain
        ListView {
            objectName: "blogList"
            reuseItems: true
            cacheBuffer: 600
            model: Controllers.blogsController().blogs
            delegate: Text {
                required property var article
                width: ListView.view.width
                height: 40
                text: article.title
                font.pixelSize: 16
            }
        }
    }
    Loader { id: plainLoader; objectName: "plainLoader"; anchors.fill: parent; active: false; sourceComponent: plain }
)";

BlogModel articleWithComments(int count)
{
    boost::json::array comments;
    for (int i = 1; i <= count; ++i) {
        boost::json::object c{{"id", i},
                              {"comment", "تعليق رقم " + std::to_string(i)},
                              {"create_at", 1700000000 + i},
                              {"user", boost::json::object{{"id", i % 50}, {"full_name", "طالب"}}}};
        // Every other comment answers the one before it, which the server
        // also lists as a comment.
        boost::json::array replies;
        if (i % 2 == 1 && i < count)
            replies.push_back(boost::json::object{{"id", i + 1}, {"comment", "رد"}, {"create_at", 1700000000 + i}});
        c["replies"] = std::move(replies);
        comments.push_back(std::move(c));
    }
    return BlogModel::fromJson(boost::json::object{{"id", 1}, {"title", "مقال"}, {"comments", std::move(comments)}});
}

// For heaptrack: BENCH_BLOG_EXIT_AT=held|shown|scrolled ends the run there
// without tearing anything down, so what is alive then shows as leaked.
void exitIfAskedAt(const char *stage, QProcess &server)
{
    if (qgetenv("BENCH_BLOG_EXIT_AT") == stage) {
        server.kill();
        server.waitForFinished();
        std::fflush(stdout);
        std::exit(0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    shareAllocatorArenas(); // as lumora does
    qputenv("QSG_RENDER_LOOP", "basic"); // frames on this thread, timed end to end
    prepareWindowSurfaces(); // as lumora does
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures show up as they are measured
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false")); // one line per request otherwise
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption articlesOption(QStringLiteral("articles"), QStringLiteral("Articles held."),
                                            QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Pixels scrolled per frame."),
                                        QStringLiteral("px"), QStringLiteral("40"));
    parser.addOptions({articlesOption, stepOption});
    parser.process(app);
    const int articles = parser.value(articlesOption).toInt();
    const qreal step = parser.value(stepOption).toDouble();

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    // 1. The demo server with the articles.
    QProcess server;
    startDemoServerOrFail(server, QStringLiteral("bench-blog-key"),
                          {QStringLiteral("--blog-articles"), QString::number(articles)});
    prepareClient();

    QQmlApplicationEngine engine;
    QQuickWindow *window = showWindowOrFail(engine, windowBody, "qrc:/bench/BlogWindow.qml");
    QTest::qWait(1000);
    const long baseKb = residentKb();
    std::printf("window without the blog      RSS %7.1f MiB\n", baseKb / 1024.0);
    printMemoryShare("without the blog");

    // 2. Every article held, then the blog shown and flicked through.
    auto &registry = ServiceRegistry::instance();
    // The settings store the REST client reads its headers from; no
    // credential store, nobody signed in.
    auto *hive = new HiveServices(home.path());
    hive->open();
    registry.put(hive);
    registry.put(new BlogRemoteDatasource);
    auto *blogs = new BlogsController;
    registry.put(blogs); // its ready hook loads the first page
    waitOrFail([&] { return blogs->blogs()->count() > 0 && !blogs->isLoading(); }, 20000, "the first page of articles");
    while (blogs->blogs()->count() < articles) {
        const int before = blogs->blogs()->count();
        QCoro::waitFor(blogs->getData());
        if (blogs->blogs()->count() == before)
            break;
    }
    std::printf("articles held                %d\n", blogs->blogs()->count());
    const long heldKb = residentKb();
    printMemoryShare("articles held");
    exitIfAskedAt("held", server);

    window->setProperty("page", Pages::url(Pages::Blog));
    QQuickItem *list = nullptr;
    waitOrFail(
        [&] {
            QList<QQuickItem *> found;
            findItems(window->contentItem(), QStringLiteral("blogList"), found);
            list = found.value(0);
            return list != nullptr;
        },
        30000, "the blog list");
    if (!list) {
        std::fprintf(stderr, "the blog did not show\n");
        return 1;
    }
    QTest::qWait(1500);
    {
        QList<QQuickItem *> cardsAlive;
        findItems(list, QStringLiteral("blogItem"), cardsAlive);
        std::printf("blog shown (first cards)     RSS %7.1f MiB   cards instantiated %lld\n", residentKb() / 1024.0,
                    qint64(cardsAlive.size()));
    }
    printMemoryShare("blog shown");
    exitIfAskedAt("shown", server);
    const Scroll cards = flick(window, list, step);
    print("blog cards", cards);
    {
        QList<QQuickItem *> cardsAlive;
        findItems(list, QStringLiteral("blogItem"), cardsAlive);
        std::printf("  cards alive after the scroll %lld\n", qint64(cardsAlive.size()));
    }
    printMemoryShare("blog scrolled, idle");
    exitIfAskedAt("scrolled", server);
    if (qEnvironmentVariableIsSet("BENCH_BLOG_GC")) {
        engine.collectGarbage();
        window->update(); // the frame starts the idle trim
        QTest::qWait(3000);
        std::printf("after a JS collection         RSS %7.1f MiB\n", residentKb() / 1024.0);
        printMemoryShare("after a JS collection");
    }

    // 3. The yardstick.
    window->setProperty("page", QUrl());
    QTest::qWait(500);
    auto *plainLoader = window->findChild<QObject *>(QStringLiteral("plainLoader"));
    plainLoader->setProperty("active", true);
    QQuickItem *plainList = nullptr;
    waitOrFail(
        [&] {
            QList<QQuickItem *> found;
            findItems(window->contentItem(), QStringLiteral("blogList"), found);
            for (QQuickItem *item : found)
                if (item != list)
                    plainList = item;
            return plainList != nullptr;
        },
        30000, "the plain list");
    if (!plainList) {
        std::fprintf(stderr, "the plain list did not show\n");
        return 1;
    }
    QTest::qWait(500);
    // The same speed; the shorter list takes fewer frames.
    const Scroll plain = flick(window, plainList, step);
    print("plain text delegates", plain);
    printRatio("ratio cards/plain", cards, plain);
    std::printf("memory growth with the blog  %7.1f MiB idle after the scroll, %.1f MiB right after it "
                "(records held: %.1f MiB; target <= 40 MiB)\n",
                (cards.settledRssKb - baseKb) / 1024.0, (cards.rssKb - baseKb) / 1024.0, (heldKb - baseKb) / 1024.0);

    // 4. Reply separation of 5,000 comments.
    const BlogModel big = articleWithComments(5000);
    QList<double> workerMs, callerMs;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer t;
        t.start();
        auto future = blogCommentProcessAsync(big);
        callerMs << t.nsecsElapsed() / 1e6;
        future.waitForFinished();
        workerMs << t.nsecsElapsed() / 1e6;
        if (!future.result() || future.result()->comments->size() != 2500)
            std::fprintf(stderr, "unexpected separation result\n");
    }
    std::printf("reply separation, 5000 comments: %6.2f ms median on the worker (p95 %6.2f; target < 50), "
                "%5.3f ms on the calling thread\n",
                percentile(workerMs, 0.5), percentile(workerMs, 0.95), percentile(callerMs, 0.5));

    server.kill();
    server.waitForFinished();
    return 0;
}
