// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The notifications page: unread marks, the click rules with the
// optimistic mark and its rollback, and the details sheet.

#include "core/localization.h"
#include "core/service_registry.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_home_datasource.h"
#include "desktop/features/home/d_nav_controller.h"
#include "core/services/hive_services.h"
#include "core/utils/date_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/remote_fixture.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_shell_window.h"

#include <QDateTime>
#include <QImage>
#include <QTimeZone>

using namespace lumora;
using namespace lumora::test;

namespace {

const QByteArray kNotifications = R"({"success":true,"data":{"notifications":[
  {"id":1,"title":"Read one","message":"<p>first</p>","status":"read","created_at":1704110400},
  {"id":2,"title":"Unread one","message":"<p>Hello <b>there</b>, <a href='https://lumora.example/x'>see</a></p>","status":"unread","created_at":1704110400},
  {"id":3,"title":"Read two","message":"","status":"read","created_at":0},
  {"id":4,"title":"No status","message":"<p>x</p>","created_at":1704110400}]}})";

} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT

    QList<QQuickItem *> entries(ShellWindow &w) { return w.findAll(QStringLiteral("notificationWidget")); }
    QString titleOf(QQuickItem *entry)
    {
        return entry->property("notification").value<QVariant>().isValid()
            ? shownText(entry->findChild<QQuickItem *>(QStringLiteral("notificationTitle")))
            : QString();
    }
    bool dotShown(QQuickItem *entry)
    {
        auto *dot = entry->findChild<QQuickItem *>(QStringLiteral("unreadDot"));
        return dot && dot->isVisible();
    }

    void open(RemoteFixture &f, ShellWindow *&w, const QByteArray &notifications = kNotifications, int count = 4)
    {
        f.registerSession();
        f.hive->setToken(QStringLiteral("session-token"));
        f.server.on("GET", "/api/panel/webinars/purchases", FakeReply::json(200, R"({"data":{"purchases":[]}})"));
        f.server.on("GET", "/api/panel/notifications", FakeReply::json(200, notifications));
        auto &registry = ServiceRegistry::instance();
        registry.put(new DNavController)->selectItem(1);
        registry.put(new DHomeDatasource(&f.connectivity));
        registry.put(new DHomeController);
        w = new ShellWindow;
        if (count >= 0)
            QTRY_COMPARE(entries(*w).size(), count);
    }

    // The entries the list has built, shown or kept for reuse.
    static int builtEntries(QQuickItem *list)
    {
        int built = 0;
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
            built += child->objectName() == QLatin1String("notificationWidget");
        return built;
    }

private slots:
    void initTestCase() { Localization::instance().init(); }

    void unreadFirstWithTheirDots()
    {
        RemoteFixture f;
        ShellWindow *w = nullptr;
        open(f, w);
        std::unique_ptr<ShellWindow> keep(w);
        const auto list = entries(*w);
        QCOMPARE(titleOf(list[0]), QStringLiteral("Unread one"));
        QVERIFY(dotShown(list[0]));
        QVERIFY(!dotShown(list[1]) && !dotShown(list[2]) && !dotShown(list[3]));
    }

    void clickingUnreadMarksAtOnceAndRollsBackWhenRefused()
    {
        RemoteFixture f;
        LogCapture log;
        ShellWindow *w = nullptr;
        f.server.on("POST", "/api/panel/notifications/2/seen",
                    [] { FakeReply r = FakeReply::json(200, R"({"success":false})"); r.delayMs = 300; return r; }());
        open(f, w);
        std::unique_ptr<ShellWindow> keep(w);
        QQuickItem *unread = entries(*w)[0];
        w->click(unread);
        QVERIFY(!dotShown(entries(*w)[0])); // gone before the server answers
        QTRY_VERIFY(w->find("sheetPanel"));
        // The sheet shows the entry as it was built.
        QCOMPARE(w->find("sheetTitle")->property("text").toString(), QStringLiteral("Unread one"));

        QTRY_VERIFY(dotShown(entries(*w)[0]));
        QTRY_VERIFY(log.contains(QStringLiteral("Toast (error): Failed to mark notification as read")));
        QCOMPARE(f.server.requestsTo("/api/panel/notifications/2/seen").size(), 1);
    }

    void clickRules_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("seenPath");
        QTest::addColumn<int>("requests");
        QTest::newRow("read: no request") << QStringLiteral("Read one") << QByteArray("/api/panel/notifications/1/seen") << 0;
        QTest::newRow("missing status counts as unread")
            << QStringLiteral("No status") << QByteArray("/api/panel/notifications/4/seen") << 1;
    }
    void clickRules()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, seenPath);
        QFETCH(int, requests);
        RemoteFixture f;
        LogCapture log;
        f.server.on("POST", seenPath, FakeReply::json(200, R"({"success":true})"));
        ShellWindow *w = nullptr;
        open(f, w);
        std::unique_ptr<ShellWindow> keep(w);
        QQuickItem *entry = nullptr;
        for (QQuickItem *e : entries(*w))
            if (titleOf(e) == title)
                entry = e;
        QVERIFY(entry);
        w->click(entry);
        QTRY_VERIFY(w->find("sheetPanel"));
        QTest::qWait(100); // room for a request that must not come
        QTRY_COMPARE(f.server.requestsTo(seenPath).size(), requests);
        QVERIFY(log.linesStartingWith(QStringLiteral("Toast")).isEmpty());
    }

    // A thousand notifications: only the entries near the view are built,
    // at the top and after scrolling to the end.
    void longListBuildsOnlyWhatIsNearTheView()
    {
        RemoteFixture f;
        QByteArray list;
        for (int id = 1; id <= 1000; ++id)
            list += QStringLiteral(R"(%1{"id":%2,"title":"Notice %2","message":"<p>x</p>","status":"%3","created_at":%4})")
                        .arg(id > 1 ? QStringLiteral(",") : QString())
                        .arg(id)
                        .arg(id % 7 ? QStringLiteral("read") : QStringLiteral("unread"))
                        .arg(1704110400 - id * 60)
                        .toUtf8();
        ShellWindow *w = nullptr;
        open(f, w, R"({"success":true,"data":{"notifications":[)" + list + "]}}", -1);
        std::unique_ptr<ShellWindow> keep(w);
        QQuickItem *view = nullptr;
        QTRY_VERIFY((view = w->find("notificationsList")) && view->property("count").toInt() == 1000);
        QTRY_VERIFY(!entries(*w).isEmpty());
        QVERIFY2(builtEntries(view) < 60, qPrintable(QString::number(builtEntries(view))));

        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_VERIFY(view->property("atYEnd").toBool());
        QTRY_VERIFY([&] {
            for (QQuickItem *e : entries(*w))
                if (titleOf(e) == QLatin1String("Notice 1000")) // the last: read ones follow the unread
                    return true;
            return false;
        }());
        QVERIFY2(builtEntries(view) < 60, qPrintable(QString::number(builtEntries(view))));
    }

    void sheetRendersTheMessageAndClosesOutsideThePanel()
    {
        RemoteFixture f;
        f.server.on("POST", "/api/panel/notifications/2/seen", FakeReply::json(200, R"({"success":true})"));
        ShellWindow *w = nullptr;
        open(f, w);
        std::unique_ptr<ShellWindow> keep(w);
        w->click(entries(*w)[0]);
        QTRY_VERIFY(w->find("sheetPanel"));
        QQuickItem *panel = w->find("sheetPanel");
        QTRY_COMPARE(panel->mapToScene({0, panel->height()}).y(), qreal(w->window->height()));

        // HTML is rendered: the link is a link, the markup is not shown.
        QQuickItem *message = w->find("sheetMessage");
        QVERIFY(!message->property("text").toString().isEmpty());
        QCOMPARE(message->property("textFormat").toInt(), int(Qt::RichText));
        QVERIFY(message->property("contentWidth").toReal() < message->width());
        QVERIFY(message->property("lineCount").toInt() >= 1);

        // The date in the current language (Arabic here) for noon UTC.
        QCOMPARE(shownText(w->find("sheetDate")),
                 timeStampToDateHour(qint64(1704110400) * 1000, QLocale(QStringLiteral("ar"))));
        QVERIFY(w->find("sheetPage")->property("rightToLeft").toBool());

        // Inside the panel: stays open. Outside: closes.
        w->click(w->find("sheetTitle"));
        QTest::qWait(100);
        QVERIFY(w->find("sheetPanel"));
        w->clickAt({10, 10});
        QTRY_VERIFY(!w->find("sheetPanel"));

        // The close button closes it too.
        w->click(entries(*w)[0]);
        QTRY_VERIFY(w->find("sheetClose"));
        panel = w->find("sheetPanel");
        QTRY_COMPARE(panel->mapToScene({0, panel->height()}).y(), qreal(w->window->height())); // risen
        w->click(w->find("sheetClose"));
        QTRY_VERIFY(!w->find("sheetPanel"));
        VERIFY_NO_QML_WARNINGS(*w);
    }

    // HTML from the server loads nothing by itself: no remote image, no
    // local file, no style sheet; its text and web link stay.
    void messageHtmlLoadsNothing()
    {
        RemoteFixture f;
        FakeHttpServer other;
        other.setDefaultReply(FakeReply::json(200, "{}"));
        QImage big(400, 400, QImage::Format_RGB32);
        big.fill(Qt::red);
        const QString local = f.dir.filePath(QStringLiteral("big.png"));
        QVERIFY(big.save(local));
        // JSON text: the quotes inside the HTML are escaped.
        const QString message = QStringLiteral("<p>see <a href=\\\"https://lumora.example/x\\\">this</a></p>"
                                               "<img src=\\\"http://127.0.0.1:%1/x.png\\\">"
                                               "<img src=\\\"file://%2\\\">"
                                               "<link rel=\\\"stylesheet\\\" href=\\\"http://127.0.0.1:%1/s.css\\\">")
                                    .arg(other.port())
                                    .arg(local);
        const QByteArray list = "{\"data\":{\"notifications\":[{\"id\":7,\"title\":\"Pictures\",\"status\":\"read\","
                                "\"created_at\":0,\"message\":\"" + message.toUtf8() + "\"}]}}";
        ShellWindow *w = nullptr;
        open(f, w, list, 1);
        std::unique_ptr<ShellWindow> keep(w);
        w->click(entries(*w)[0]);
        QTRY_VERIFY(w->find("sheetMessage"));
        QQuickItem *text = w->find("sheetMessage");
        QTRY_VERIFY(text->property("lineCount").toInt() >= 1);
        QVERIFY(text->property("text").toString().contains(QStringLiteral("https://lumora.example/x")));
        QVERIFY2(text->property("contentHeight").toReal() < 200, "a local picture was drawn");
        QTest::qWait(300); // room for a fetch that must not come
        QVERIFY(other.requests().isEmpty());
    }

    void englishRunsLeftToRight()
    {
        Localization::instance().setLocale(QStringLiteral("en"));
        RemoteFixture f;
        f.server.on("POST", "/api/panel/notifications/4/seen", FakeReply::json(200, R"({"success":true})"));
        ShellWindow *w = nullptr;
        open(f, w);
        std::unique_ptr<ShellWindow> keep(w);
        w->click(entries(*w)[3]);
        QTRY_VERIFY(w->find("sheetPage"));
        const bool rtl = w->find("sheetPage")->property("rightToLeft").toBool();
        const QString date = shownText(w->find("sheetDate"));
        Localization::instance().setLocale(QStringLiteral("ar"));
        QVERIFY(!rtl);
        QCOMPARE(date, QStringLiteral("1 Jan 2024  12:00"));
    }
};

LUMORA_TEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
