// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The common controls, loaded from Lumora.Widgets into an offscreen window
// and driven with the mouse and keyboard.
#include "core/localization.h"
#include "core/main.h"
#include "core/routes/navigator.h"
#include "core/utils/design_units.h"
#include "core/utils/toast_utils.h"
#include "core/widgets/cached_image_network.h"
#include "core/widgets/toast_queue.h"
#include "tests/support/accessible_names.h"
#include "tests/support/test_main.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

// One window holding `body` under an item that lays out right to left, as
// the application root does.
class Scene
{
public:
    // Puts the QML snippet under a mirrored root item and waits for the window to appear. It
    // returns false when the QML fails to load, when the root object is not a window, or when the
    // window is not exposed within Qt's default wait. The find, type and click helpers use the
    // window set here, so callers check the result first.
    bool load(const QByteArray &body)
    {
        prepareEngine(engine);
        // The wrapper's strings use single quotes so that no escaping is needed in the C++
        // literal. DesignUnits gets the size once at completion and again on each width change; a
        // change of height alone does not pass it on. The width of 1200 is the base of the font
        // sizes that the text test computes.
        const QByteArray qml = "import QtQuick\nimport QtQuick.Window\nimport QtQuick.Controls as QQC\nimport Lumora\nimport Lumora.Widgets as W\n"
                               "Window {\n width: 1200; height: 800; visible: true\n"
                               " onWidthChanged: DesignUnits.setWindowSize(width, height)\n"
                               " Component.onCompleted: DesignUnits.setWindowSize(width, height)\n"
                               " Item {\n  objectName: 'root'; anchors.fill: parent\n"
                               "  LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true\n"
                               + body + "\n }\n}\n";
        // The address is only the base for resolving relative URLs and naming the source in
        // warnings; the document itself comes from the bytes.
        engine.loadData(qml, QUrl(QStringLiteral("qrc:/tst_controls/Scene.qml")));
        // loadData returns nothing, so an empty list of root objects is the sign that the snippet
        // did not compile or could not be created.
        if (engine.rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        return window && QTest::qWaitForWindowExposed(window);
    }

    // Searches the whole window, or only below `in` when several controls contain parts with the
    // same name. The result is null when nothing of type T has that name. Popups are not items, so
    // they have to be looked up as QObject.
    template<class T = QQuickItem> T *find(const QString &name, QObject *in = nullptr) const
    {
        QObject *scope = in ? in : window;
        // findChild looks only at descendants, so the starting object is compared separately.
        if (scope->objectName() == name)
            return qobject_cast<T *>(scope);
        return scope->findChild<T *>(name);
    }

    // Sends one key click per byte to whatever has the focus in the window, so the target has to
    // be focused beforehand and the text has to be plain ASCII.
    void type(const char *text) const
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }

    // Clicks the middle of the item with a real mouse event, so whatever lies on top at that point
    // receives it.
    void click(QQuickItem *item) const
    {
        // A failed QVERIFY returns only from this helper. For a null item the test is marked as
        // failed, but the calling function goes on with its next line.
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    // The engine owns the window and everything in it, so item pointers obtained from a Scene are
    // valid only while that Scene lives.
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

// Builds a 64 by 64 picture whose even rows carry a gradient while the odd rows stay red. Pixel
// (10, 4) becomes rgb(40, 16, 99) and pixel (10, 5) remains red. The largest channel value
// computed is 63 * 4 = 252, which still fits in a byte.
QByteArray pngBytes()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, 99));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers every GET with `body`; with `holdHalf` it sends the first half and
// waits for release(). Without a length the reply ends when it closes.
class ImageServer : public QObject
{
public:
    QByteArray body = pngBytes();
    // When false, the reply has no Content-Length, so the client cannot know the total before the
    // connection closes.
    bool announceLength = true;
    bool holdHalf = false;
    // Inserted into the reply head as it stands, so every header given here has to end with its
    // own "\r\n".
    QByteArray extraHeaders;
    // Counts the requests that reached the server; a picture served from the disk cache leaves it
    // unchanged.
    int requests = 0;

    // Port 0 lets the system choose a free port, so url() gives a usable address only after
    // start() has succeeded.
    bool start() { return server.listen(QHostAddress::LocalHost, 0); }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server.serverPort()).arg(path);
    }
    // Sends the rest of the body to each held connection and closes it. The split is at size / 2
    // in both places, so an odd size loses nothing: 101 bytes go out as 50 and then 51. The body
    // must not change in between.
    void release()
    {
        for (const auto &socket : std::as_const(held)) {
            // The entry is null when the client has already gone and its socket was deleted.
            if (socket) {
                socket->write(body.mid(body.size() / 2));
                // Closes only after the bytes still waiting have been written, so the second half
                // is not cut off.
                socket->disconnectFromHost();
            }
        }
        held.clear();
    }

    ImageServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes them until none is left.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Answers once the blank line that ends a request's head arrives; the method
                    // and path are not looked at, so every path gets the same picture.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n" + extraHeaders;
                    if (announceLength)
                        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                    socket->write(head + "\r\n");
                    if (holdHalf) {
                        socket->write(body.left(body.size() / 2));
                        // The connection stays open with half of the body sent, which keeps the
                        // client in its loading state until release().
                        held.append(socket);
                    } else {
                        socket->write(body);
                        socket->disconnectFromHost();
                    }
                });
                // Each socket deletes itself once disconnected, which also turns its entry in
                // `held` to null.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    QTcpServer server;
    // Guarded pointers, because a client may drop the connection and so delete the socket before
    // release() runs.
    QList<QPointer<QTcpSocket>> held;
};

} // namespace

// Each test builds its own Scene from a QML snippet, finds the controls by objectName and checks
// their properties after real mouse or key events. The navigator and the toast queue are shared by
// the whole process and are reset before each test.
class TstControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Switches QStandardPaths to its test locations. It comes before the removal below, so
        // that a cache path derived from them does not point at the user's real files.
        QStandardPaths::setTestModeEnabled(true);
        Localization::instance().tr(QString()); // loads the start locale's table
        QDir(CachedImageNetwork::cacheDirectory()).removeRecursively();
        loadFonts();
    }

    // Qt Test calls this before every test function and again for each data row, so pages pushed
    // or toasts raised by one run do not reach the next.
    void init()
    {
        Navigator::instance().reset();
        ToastQueue::instance().reset();
    }

    void appBarTitleAndLeading()
    {
        Scene scene;
        QVERIFY(scene.load(R"(
            W.CustomAppBar { objectName: "both"; title: "ignored"
                titleView: Text { objectName: "customTitle"; text: "view" } }
            W.CustomAppBar { objectName: "withLeading"; y: 60; title: "t"
                leading: Rectangle { objectName: "customLeading"; width: 20; height: 20 } }
            W.CustomAppBar { objectName: "plain"; y: 120; title: "عنوان" }
            W.CustomAppBar { objectName: "withBack"; y: 180; property int backs: 0; onBack: backs++ }
        )"));

        // Both a title and a titleView are given: the view wins and the title's own text item is
        // hidden.
        auto *both = scene.find("both");
        QVERIFY(!scene.find("titleText", both)->isVisible());
        auto *customTitle = scene.find("customTitle");
        QVERIFY(customTitle->isVisible());
        QVERIFY(both->isAncestorOf(customTitle));
        QCOMPARE(both->height(), 56.0);

        // A leading item takes the place of the back button and is put inside the leading area.
        auto *withLeading = scene.find("withLeading");
        QVERIFY(!scene.find("backButton", withLeading)->isVisible());
        auto *customLeading = scene.find("customLeading");
        QVERIFY(customLeading->isVisible());
        QVERIFY(scene.find("leadingArea", withLeading)->isAncestorOf(customLeading));

        auto *plain = scene.find("plain");
        auto *title = scene.find("titleText", plain);
        QVERIFY(title->isVisible());
        QCOMPARE(title->property("text").toString(), QStringLiteral("عنوان"));
        // Right to left: the back button sits at the right-hand edge.
        auto *back = scene.find("backButton", plain);
        QVERIFY(back->isVisible());
        QVERIFY(back->mapToScene(QPointF(0, 0)).x() > scene.window->width() / 2);

        // Without onBack the back button closes the current route.
        Navigator::instance().pushPage(QUrl(QStringLiteral("qrc:/first.qml")));
        // Two pages are pushed so that one step back can be told from a full reset: the depth goes
        // from 2 to 1.
        Navigator::instance().pushPage(QUrl(QStringLiteral("qrc:/second.qml")));
        scene.click(back);
        QCOMPARE(Navigator::instance().depth(), 1);

        // With onBack it runs that instead.
        auto *withBack = scene.find("withBack");
        Navigator::instance().pushPage(QUrl(QStringLiteral("qrc:/second.qml")));
        scene.click(scene.find("backButton", withBack));
        // The depth was 1 and the push made it 2. It is still 2 after the click, so the handler
        // ran and the navigator was left alone.
        QCOMPARE(withBack->property("backs").toInt(), 1);
        QCOMPARE(Navigator::instance().depth(), 2);
    }

    void buttonTextContentAndAction()
    {
        Scene scene;
        QVERIFY(scene.load(R"(
            W.CustomButton { objectName: "both"; width: 200; height: 50; text: "login"
                content: Rectangle { objectName: "content"; width: 10; height: 10 }
                property int presses: 0; onPressed: presses++ }
            W.CustomButton { objectName: "noAction"; y: 60; width: 200; height: 50; text: "x" }
            W.CustomButton { objectName: "contentOnly"; y: 120; width: 200; height: 50
                content: Rectangle { objectName: "content2"; width: 10; height: 10 }
                onPressed: {} }
        )"));

        // Text and content are both set: the text is shown, translated from its key, and the
        // content is hidden.
        auto *both = scene.find("both");
        auto *text = scene.find("buttonText", both);
        QVERIFY(text->isVisible());
        QCOMPARE(text->property("text").toString(), Localization::instance().tr(QStringLiteral("login")));
        QVERIFY(!scene.find("content")->isVisible());
        scene.click(both);
        QCOMPARE(both->property("presses").toInt(), 1);

        // A screen reader's press runs the action too.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(scene.find("bothButton"));
        QVERIFY(accessible && accessible->actionInterface());
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), Localization::instance().tr(QStringLiteral("login")));
        // Goes through the accessibility interface with no mouse event, so the count rising from 1
        // to 2 shows that this path reaches the same handler.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(both->property("presses").toInt(), 2);

        // No handler: disabled.
        QVERIFY(!scene.find("noActionButton")->isEnabled());
        scene.click(scene.find("noAction"));

        QVERIFY(scene.find("content2")->isVisible());
        // Without a text the content is shown and the button's text item is hidden.
        QVERIFY(!scene.find("buttonText", scene.find("contentOnly"))->isVisible());
    }

    void tabFollowsReadingOrder()
    {
        Scene scene;
        QVERIFY(scene.load(R"(
            Column {
                W.CustomFormField { objectName: "field"; width: 300 }
                W.CustomButton { objectName: "button"; width: 200; height: 50; text: "go"; onPressed: {} }
                W.CircleIconButton { objectName: "circle"; onPressed: {} }
                W.CustomRichText { objectName: "rich"; property int taps: 0; onTap: taps++ }
            }
        )"));
        // Clicking the field's outline gives its input the focus, which is the starting point for
        // the Tab presses below.
        scene.click(scene.find("outline"));
        QVERIFY(scene.find("input")->hasActiveFocus());
        const QStringList order{QStringLiteral("buttonButton"), QStringLiteral("circleButton"), QStringLiteral("resend")};
        // Each Tab has to land on the next name in the list, so an extra focus stop between two
        // controls fails as well. The message names the control that was missed.
        for (const QString &name : order) {
            QTest::keyClick(scene.window, Qt::Key_Tab);
            QVERIFY2(scene.find(name)->hasActiveFocus(), qPrintable(name));
        }
        QTest::keyClick(scene.window, Qt::Key_Return);
        // Return is pressed while "resend" still has the focus from the last Tab, so the first tap
        // comes from the keyboard.
        QCOMPARE(scene.find("rich")->property("taps").toInt(), 1);

        // Only "resend" reacts to the pointer.
        scene.click(scene.find("question"));
        QCOMPARE(scene.find("rich")->property("taps").toInt(), 1);
        scene.click(scene.find("resend"));
        QCOMPARE(scene.find("rich")->property("taps").toInt(), 2);
    }

    void formFieldFiltersOutlinesAndFocus()
    {
        Scene scene;
        // The validator returns null for a valid text and a message key otherwise. The phone field
        // shares its text with the holder, and FocusReleaser is there for the press outside the
        // fields.
        QVERIFY(scene.load(R"(
            TextHolder { id: holder; objectName: "holder" }
            FocusReleaser {}
            W.CustomFormField { objectName: "phone"; width: 300; textHolder: holder; digitsOnly: true
                validator: (t) => t.length < 3 ? "tooShort" : null
                property string lastChanged; onChanged: (t) => lastChanged = t }
            W.CustomFormField { objectName: "letters"; y: 120; width: 300; digitsOnly: true; inputFilters: [/[a-z]/] }
            W.CustomFormField { objectName: "unfilled"; y: 220; width: 300; fillColor: "red" }
            W.CustomFormField { objectName: "filled"; y: 320; width: 300; filled: true; fillColor: "red" }
            Rectangle { objectName: "elsewhere"; y: 500; width: 300; height: 100 }
        )"));

        auto *phone = scene.find("phone");
        auto *input = scene.find("input", phone);
        auto *outline = scene.find("outline", phone);
        auto *error = scene.find("errorText", phone);
        QVERIFY(!error->isVisible()); // not yet touched

        scene.click(outline);
        QVERIFY(input->hasActiveFocus());
        scene.type("7a9!");
        // Of "7a9!" only the digits are kept. The holder and the changed signal see the filtered
        // "79", not what was typed.
        QCOMPARE(input->property("text").toString(), QStringLiteral("79"));
        QCOMPARE(scene.find<QObject>("holder")->property("text").toString(), QStringLiteral("79"));
        QCOMPARE(phone->property("lastChanged").toString(), QStringLiteral("79"));

        // Focused and invalid: black outline, error below.
        QCOMPARE(outline->property("border").value<QObject *>()->property("color").value<QColor>(), QColor(Qt::black));
        QVERIFY(error->isVisible());
        // "79" has two characters and the validator asks for at least three, so its message is
        // shown.
        QCOMPARE(error->property("text").toString(), QStringLiteral("tooShort"));
        QCOMPARE(error->property("lineCount").toInt(), 1);

        // A press elsewhere takes the focus; the outline turns red.
        scene.click(scene.find("elsewhere"));
        QVERIFY(!input->hasActiveFocus());
        QCOMPARE(outline->property("border").value<QObject *>()->property("color").value<QColor>(),
                 QColor::fromRgba(0xFFC94127));

        // The holder drives the field too.
        scene.find<QObject>("holder")->setProperty("text", QStringLiteral("12345"));
        // The field has no focus here, so the text comes from the holder alone. Five characters
        // satisfy the validator, and the error disappears without another key press.
        QCOMPARE(input->property("text").toString(), QStringLiteral("12345"));
        QVERIFY(!error->isVisible());

        // inputFilters replace digits-only.
        auto *letters = scene.find("letters");
        scene.click(scene.find("outline", letters));
        scene.type("a1b2");
        // digitsOnly is also set on this field. With both rules applied nothing could pass; "ab"
        // shows that the given filter alone decides.
        QCOMPARE(scene.find("input", letters)->property("text").toString(), QStringLiteral("ab"));

        // A fill colour draws only with `filled`.
        QCOMPARE(scene.find("outline", scene.find("unfilled"))->property("color").value<QColor>().alpha(), 0);
        QCOMPARE(scene.find("outline", scene.find("filled"))->property("color").value<QColor>(), QColor(Qt::red));
    }

    void textWithTextFieldCaptionAndPassThrough()
    {
        Scene scene;
        QVERIFY(scene.load(R"(
            TextHolder { id: holder; objectName: "holder"; text: "12" }
            W.TextWithTextField { objectName: "shown"; width: 300; label: "phone"; hint: "7XXXXXXX"
                textHolder: holder; filled: true; digitsOnly: true }
            W.TextWithTextField { objectName: "hidden"; y: 200; width: 300; label: "phone"; hideLabel: true }
        )"));
        auto *shown = scene.find("shown");
        auto *caption = scene.find("caption", shown);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->property("text").toString(), Localization::instance().tr(QStringLiteral("phone")));
        QCOMPARE(caption->property("font").value<QFont>().weight(), QFont::Medium);
        // Compares the colour including its alpha, here a fully opaque dark grey.
        QCOMPARE(caption->property("effectiveColor").value<QColor>(), QColor::fromRgba(0xFF242424));
        auto *field = scene.find("field", shown);
        QCOMPARE(field->width(), 300.0);
        QCOMPARE(field->property("hint").toString(), QStringLiteral("7XXXXXXX"));
        // Filled with onSurface unless told otherwise; the holder's text shows.
        QCOMPARE(scene.find("outline", field)->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(scene.find("input", field)->property("text").toString(), QStringLiteral("12"));
        scene.click(scene.find("outline", field));
        // The click may leave the cursor anywhere in "12". End moves it behind the 2, so that the
        // typed 3 gives "123"; the x is dropped by digitsOnly.
        QTest::keyClick(scene.window, Qt::Key_End);
        scene.type("3x");
        QCOMPARE(scene.find<QObject>("holder")->property("text").toString(), QStringLiteral("123"));

        auto *hidden = scene.find("hidden");
        QVERIFY(!scene.find("caption", hidden)->isVisible());
        // A hidden label gives up its space as well, so the whole control becomes shorter.
        QVERIFY(hidden->height() < shown->height());
    }

    void textSizesFollowTheWindowNotTheSystem()
    {
        Scene scene;
        QVERIFY(scene.load(R"(
            W.CustomTextWidget { objectName: "plain"; label: "عنوان" }
            W.CustomTextWidget { objectName: "long"; y: 80; width: 100; style: "labelSmall"
                label: "a label far too long to fit into one hundred pixels" }
            W.CustomTextWidget { objectName: "twoLines"; y: 160; width: 100; maxLines: 2; style: "labelSmall"
                label: "a label far too long to fit into one hundred pixels on two lines either" }
        )"));
        auto *plain = scene.find("plain");
        auto fontOf = [](QQuickItem *item) { return item->property("font").value<QFont>(); };
        // The size is 16 units scaled by the window's width over 375: 16 * 1200 / 375 = 51.2, cut
        // to 51 pixels.
        QCOMPARE(fontOf(plain).pixelSize(), int(16 * 1200 / 375.0));
        QCOMPARE(fontOf(plain).family(), QStringLiteral("Cairo"));
        QCOMPARE(fontOf(plain).weight(), QFont::Bold);

        // The system's text size does not reach it; the window's width does.
        QFont big = QGuiApplication::font();
        big.setPointSize(40);
        QGuiApplication::setFont(big);
        QCOMPARE(fontOf(plain).pixelSize(), int(16 * 1200 / 375.0));
        scene.window->setWidth(2400);
        // Twice the width gives 102.4, cut to 102 pixels. The comparison is retried because the
        // resize may reach the QML only after events have been handled.
        QTRY_COMPARE(fontOf(plain).pixelSize(), int(16 * 2400 / 375.0));

        auto *longText = scene.find("long");
        // No maxLines is set on this one, so a single line with the rest cut off is the default.
        QVERIFY(longText->property("truncated").toBool());
        QCOMPARE(longText->property("lineCount").toInt(), 1);
        auto *twoLines = scene.find("twoLines");
        QVERIFY(twoLines->property("truncated").toBool());
        QCOMPARE(twoLines->property("lineCount").toInt(), 2);
    }

    void imagesWithoutAddressShowTheProfilePicture_data()
    {
        // The first four rows hold no web address that could be fetched. The last one is well
        // formed, but the connection to it is expected to be refused, so it covers a load that
        // starts and then fails.
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("no scheme") << "not an address";
        QTest::newRow("refused") << "http://127.0.0.1:1/a.png";
    }
    void imagesWithoutAddressShowTheProfilePicture()
    {
        QFETCH(QString, url);
        Scene scene;
        // arg() replaces every "%1", so both controls get the row's address.
        QVERIFY(scene.load(QStringLiteral(R"(
            W.CustomImage { objectName: "photo"; width: 120; height: 80; url: "%1" }
            W.CustomCachedImage { objectName: "avatar"; x: 200; width: 80; height: 80; url: "%1" })")
                               .arg(url).toUtf8()));
        for (const char *name : {"photo", "avatar"}) {
            auto *image = scene.find(name);
            // Retried because a refused connection is reported only after the event loop has run.
            // The message names the control that failed.
            QTRY_VERIFY2(scene.find("failureImage", image)->isVisible(), name);
            QVERIFY(!scene.find("placeholder", image)->isVisible());
            QVERIFY(!scene.find("image", image)->isVisible());
            QCOMPARE(scene.find("failureImage", image)->property("status").toInt(), 1); // Image.Ready
        }
    }

    // While loading: grey box and a ring of bytes received / total; an
    // unknown total counts as 1, so the ring is full.
    void customImageProgress_data()
    {
        QTest::addColumn<bool>("announceLength");
        QTest::newRow("known total") << true;
        QTest::newRow("unknown total") << false;
    }
    void customImageProgress()
    {
        QFETCH(bool, announceLength);
        ImageServer server;
        server.announceLength = announceLength;
        // Half of the picture keeps the control loading for as long as the checks need, with a
        // known number of bytes received.
        server.holdHalf = true;
        QVERIFY(server.start());
        Scene scene;
        QVERIFY(scene.load(QStringLiteral(R"(W.CustomImage { objectName: "photo"; width: 120; height: 80; url: "%1" })")
                               .arg(server.url("a.png")).toUtf8()));
        auto *image = scene.find("photo");
        auto *ring = scene.find("progressRing", image);
        // Waits until the first bytes have been reported; before that the ring's value is zero.
        QTRY_VERIFY(ring->property("value").toReal() > 0);
        QVERIFY(scene.find("placeholder", image)->isVisible());
        // The expected share uses the same integer division as the server: for 101 bytes it would
        // be 50 / 101, not exactly one half.
        if (announceLength)
            QCOMPARE(ring->property("value").toReal(), qreal(server.body.size() / 2) / server.body.size());
        else
            QCOMPARE(ring->property("value").toReal(), 1.0);

        server.release();
        QTRY_VERIFY(scene.find("image", image)->isVisible());
        QVERIFY(!scene.find("placeholder", image)->isVisible());
        QVERIFY(!scene.find("failureImage", image)->isVisible());
    }

    void onlyCachedImagesReachTheDiskCache_data()
    {
        // The outcome has to be the same in both rows: a picture marked for the cache is stored
        // even when the server sends no caching headers.
        QTest::addColumn<QByteArray>("headers");
        QTest::newRow("cache headers") << QByteArray("Cache-Control: max-age=3600\r\n");
        QTest::newRow("no cache headers") << QByteArray();
    }
    void onlyCachedImagesReachTheDiskCache()
    {
        QFETCH(QByteArray, headers);
        // Each row starts with an empty cache, so an entry found later was written by this run.
        QDir(CachedImageNetwork::cacheDirectory()).removeRecursively();
        ImageServer server;
        server.extraHeaders = headers;
        QVERIFY(server.start());
        Scene scene;
        QVERIFY(scene.load(QStringLiteral(R"(
            W.CustomCachedImage { objectName: "cached"; width: 80; height: 80; url: "%1" }
            W.CustomImage { objectName: "plain"; x: 100; width: 80; height: 80; url: "%2" })")
                               .arg(server.url("cached.png"), server.url("plain.png")).toUtf8()));
        // Both pictures have to be shown before the cache is examined; otherwise the plain one
        // might be absent from it only because it had not arrived yet.
        QTRY_VERIFY(scene.find("image", scene.find("cached"))->isVisible());
        QTRY_VERIFY(scene.find("image", scene.find("plain"))->isVisible());

        // A second cache object opened on the same directory reads what the application has stored
        // there.
        QNetworkDiskCache cache;
        cache.setCacheDirectory(CachedImageNetwork::cacheDirectory());
        // Retried because the entry may be written to the disk a little after the picture appears.
        QTRY_VERIFY(cache.metaData(QUrl(server.url("cached.png"))).isValid());
        QVERIFY(!cache.metaData(QUrl(server.url("plain.png"))).isValid());

        // Later requests for it come from the disk, unless they are not
        // marked for the cache (as CustomImage's are not).
        auto fetch = [](QNetworkAccessManager &manager, const QUrl &url) {
            // The result is 1 for an answer from the cache, 0 for one from the network and -1 for
            // an error or no answer within five seconds. The last therefore matches neither
            // expectation below.
            std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            if (!finished.wait(5000) || reply->error() != QNetworkReply::NoError)
                return -1;
            return reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool() ? 1 : 0;
        };
        CachingNetworkAccessManager manager;
        // The two pictures above have already been counted, so the checks compare with this number
        // and not with zero.
        const int before = server.requests;
        const QUrl cachedUrl(server.url("cached.png"));
        QCOMPARE(fetch(manager, CachedImageNetwork::markForDiskCache(cachedUrl)), 1);
        QCOMPARE(server.requests, before);
        // The same address is on the disk, yet without the mark the request goes to the server and
        // the count rises by one. The mark decides, not the presence of an entry.
        QCOMPARE(fetch(manager, cachedUrl), 0);
        QCOMPARE(server.requests, before + 1);
    }

    // While a modal popup is open, the pages in a ModalScope are off the
    // accessibility tree (the popup is read alone); a non-modal one (a tool
    // tip) leaves them; closing brings them back.
    void modalScopeHidesThePagesUnderAModalPopup_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal popup") << true;
        QTest::newRow("non-modal popup") << false;
    }
    void modalScopeHidesThePagesUnderAModalPopup()
    {
        QFETCH(bool, modal);
        Scene scene;
        // The value of `modal` is written into the QML text, so the popup has it from its
        // creation. The popup starts closed.
        QVERIFY(scene.load(QByteArrayLiteral(R"(
  ModalScope {
   anchors.fill: parent
   Accessible.role: Accessible.Pane
   Item { Rectangle { objectName: 'beneath'; width: 80; height: 40
     Accessible.role: Accessible.Button; Accessible.name: 'beneath' } }
  }
  QQC.Popup { objectName: 'popup'; width: 200; height: 100; modal: )") + (modal ? "true" : "false") + R"(
   Rectangle { width: 50; height: 20; Accessible.role: Accessible.Button; Accessible.name: 'inside' } }
)"));
        // Reads the names afresh at every call, since they change as the popup opens and closes.
        const auto names = [&] { return accessibleNames(scene.window); };
        // The button beneath, walked up to the window: is any step invisible?
        const auto beneathHidden = [&] {
            // Follows the parents as well as the button itself, because the invisible state may be
            // set on an enclosing node and not on the button.
            for (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(scene.find("beneath")); node;
                 node = node->parent()) {
                if (node->state().invisible)
                    return true;
                // The window is the last node that matters; whatever is above it is not examined.
                if (node->object() == scene.window)
                    break;
            }
            return false;
        };
        QCOMPARE(names(), QStringList{QStringLiteral("beneath")});
        QVERIFY(!beneathHidden());

        // A QML Popup is not an item, so it is found as a plain QObject and opened by invoking its
        // method by name.
        QObject *popup = scene.find<QObject>(QStringLiteral("popup"));
        QMetaObject::invokeMethod(popup, "open");
        // `opened` becomes true only once the popup's opening transition is over, so the names are
        // read in a settled state.
        QTRY_VERIFY(popup->property("opened").toBool());
        // With modal true the list must not contain "beneath"; with modal false it must. The
        // popup's own button is readable in both rows.
        QCOMPARE(names().contains(QStringLiteral("beneath")), !modal);
        QVERIFY(names().contains(QStringLiteral("inside")));
        QCOMPARE(beneathHidden(), modal);

        QMetaObject::invokeMethod(popup, "close");
        // `visible` stays true while the popup is closing, so this waits until it has gone
        // completely.
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_COMPARE(names(), QStringList{QStringLiteral("beneath")});
        QVERIFY(!beneathHidden());
    }

    void toastOverlayShowsAndDismisses()
    {
        ToastQueue &toasts = ToastQueue::instance();
        toasts.setTiming({300, 3600000, 300}); // long enough to catch a slide in progress
        Scene scene;
        QVERIFY(scene.load(R"(W.ToastOverlay { anchors.fill: parent })"));
        auto *toast = scene.find("toast");
        QVERIFY(!toast->isVisible());

        ToastUtils::showError(QStringLiteral("لا يوجد اتصال"));
        // Checked without waiting: the toast has to be visible as soon as the call returns.
        QVERIFY(toast->isVisible());
        QCOMPARE(scene.find("toastMessage")->property("text").toString(), QStringLiteral("لا يوجد اتصال"));
        QTRY_COMPARE(toasts.phase(), ToastQueue::Shown);
        // Retried until the slide has ended, with the toast's lower edge 10 above the window's: at
        // a height of 800 that edge is at 790.
        QTRY_COMPARE(toast->y(), scene.window->height() - toast->height() - 10);
        QCOMPARE(toast->x(), 10.0);
        // A margin of 10 on both sides: 1200 - 20 = 1180.
        QCOMPARE(toast->width(), scene.window->width() - 20);

        // A shown toast follows the window's bottom edge at once, without sliding.
        const int taller = scene.window->height() + 120;
        scene.window->resize(scene.window->width(), taller);
        QQuickItem *overlay = scene.find("toastOverlay");
        // The resize arrives through events, so the test waits for the overlay to take the new
        // height, 920 from a starting 800. The next comparison is not retried, so a toast still
        // sliding to its new place would fail it.
        QTRY_COMPARE(overlay->height(), qreal(taller));
        QCOMPARE(toast->y(), overlay->height() - toast->height() - 10);

        scene.click(toast);
        // The phase changes within the click itself, while the toast stays visible until its way
        // out is finished.
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        QTRY_VERIFY(!toast->isVisible());
    }
};

// The moc file is included after the class because a Q_OBJECT class declared in a source file
// needs its generated code in the same translation unit.
LUMORA_TEST_MAIN(TstControls)
#include "tst_controls.moc"
