// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile answers benchmark (see CMakeLists.txt). Without arguments it runs
// itself once per answer (--case N) and once per page with everyday data
// (--everyday N), each in a fresh process so its peak RSS is its own, and
// prints the figures with the targets.

#include "core/utils/process_memory.h"
#include "tests/support/hostile_pages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <cstdio>

using namespace lumora;
using namespace lumora::test;
using namespace lumora::test::hostile;

namespace {

struct Figures {
    bool ok = false;
    double shownMs = 0, actionMs = 0, stallMs = 0, stallCpuMs = 0;
    long peakKb = 0;
    int rows = 0;
};

// One page in this process: the window made, the page reached, its data shown.
int runOne(int argc, char **argv, int index, bool everyday)
{
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
        qputenv("QML_IMPORT_PATH", LUMORA_BUILD_QML_DIR);
    QGuiApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Localization::instance().init();
    const Case c = cases().at(index);
    RemoteFixture f;
    // A page that loads with the window gets its answer once the window is
    // made, so that its stalls are the data's and not the window's.
    serve(f, c.page, everyday ? everydayAnswer(c.page) : c.answer(), c.page == Page::Course ? 0 : 1000);
    UiStallWatch watch;
    Figures figures;
    QElapsedTimer action; // from the window made, or the student's action on it
    {
        ShellWindow w(shellPage(c.page));
        watch.start();
        action.start();
        figures.ok = w.window && showPage(w, c.page, 120000, &action);
        figures.shownMs = watch.elapsedMs();
        figures.actionMs = action.nsecsElapsed() / 1e6;
        QTest::qWait(300); // the frames after the data
        watch.stop();
        figures.rows = w.window ? built(w.window->contentItem(), QString::fromLatin1(c.row)) : 0;
    }
    figures.stallMs = watch.longestMs();
    figures.stallCpuMs = watch.longestCpuMs();
    std::printf("result %d %.1f %.1f %.1f %.1f %ld %d\n", figures.ok ? 1 : 0, figures.shownMs, figures.actionMs,
                figures.stallMs, figures.stallCpuMs, statusKb("VmHWM"), figures.rows);
    return figures.ok ? 0 : 1;
}

Figures measure(const QString &program, int index, bool everyday)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {everyday ? QStringLiteral("--everyday") : QStringLiteral("--case"), QString::number(index)});
    child.waitForFinished(300000);
    Figures figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 8 && parts.at(0) == "result") {
            figures.ok = parts.at(1) == "1";
            figures.shownMs = parts.at(2).toDouble();
            figures.actionMs = parts.at(3).toDouble();
            figures.stallMs = parts.at(4).toDouble();
            figures.stallCpuMs = parts.at(5).toDouble();
            figures.peakKb = parts.at(6).toLong();
            figures.rows = parts.at(7).toInt();
        }
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3)
        return runOne(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[1]) == "--everyday");
    QCoreApplication app(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    std::printf("hostile answers (shown: from the window made to the data shown, for the pages loading with the\n"
                "window 1 s of it the server's wait; action: from the student's last action (opening the course,\n"
                "the article, the notification) to the data shown; stall: the longest time between two ticks of\n"
                "a 5 ms timer once the window is made, on the clock and in the UI thread's own CPU time)\n");
    std::printf("  %-38s %9s %9s %9s %9s %9s %9s %9s %5s\n", "answer", "shown ms", "action ms", "stall ms", "(cpu)",
                "peak MiB", "everyday", "extra", "rows");
    QHash<int, Figures> everyday; // by page
    bool met = true;
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i) {
        const Case &c = all.at(i);
        const int page = int(c.page);
        if (!everyday.contains(page))
            everyday.insert(page, measure(program, i, true));
        const Figures base = everyday.value(page);
        const Figures f = measure(program, i, false);
        const double extra = (f.peakKb - base.peakKb) / 1024.0;
        std::printf("  %-38s %9.0f %9.0f %9.0f %9.0f %9.1f %9.1f %+9.1f %5d%s\n", c.name, f.shownMs, f.actionMs,
                    f.stallMs, f.stallCpuMs, f.peakKb / 1024.0, base.peakKb / 1024.0, extra, f.rows,
                    f.ok ? "" : "  NOT SHOWN");
        met = met && f.ok && f.stallCpuMs <= 100 && extra <= 120
            && (QByteArray(c.name) != "10,000 lessons" || f.actionMs <= 1000);
        std::fflush(stdout);
    }
    std::printf("  everyday pages' longest stalls (cpu):");
    for (auto it = everyday.cbegin(); it != everyday.cend(); ++it)
        std::printf(" %.0f", it.value().stallCpuMs);
    std::printf(" ms\n  targets: longest stall <= 100 ms, 10,000 lessons shown within 1 s of the action, peak RSS\n"
                "  within 120 MiB of the everyday page: %s\n",
                met ? "met" : "MISSED");
    return 0;
}
