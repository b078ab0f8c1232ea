// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The sign-in screen offscreen: the button's rule, digits only in the
// phone field, error texts after interaction, the busy state, and choosing
// a country on the country screen.

#include "config/countries_list.h"
#include "core/localization.h"
#include "desktop/features/auth/d_login_fields_state.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_signin_scene.h"

#include <QCursor>

using namespace lumora;
using namespace lumora::test;

namespace {

// A button that cannot be pressed yet.
const QColor kLoginButtonOff(0xFFE0E0E0);

} // namespace

// Works the login and country screens through named items and compares what they show with what
// the server received. Each test declares a SigninFixture before its SigninScene, so the scene is
// destroyed first, while the fixture still exists. Tests that sign in register the reply for
// /api/login before opening the scene, then follow the outcome through the Navigator's route, the
// toast queue or the recorded requests. Changes that arrive later are polled with QTRY macros,
// while direct effects of typing are compared at once.
class TestSignin : public QObject
{
    Q_OBJECT

    DLoginFieldsState *form(SigninScene &scene)
    {
        // The form's state hangs on the login item as a property, so this can be called only while
        // the login screen is in the scene.
        return scene.find(QStringLiteral("login"))->property("loginState").value<DLoginFieldsState *>();
    }
    // Reads the flag that decides about clicks, apart from the colour, because the two differ
    // while a request runs or could drift apart.
    bool buttonEnabled(SigninScene &scene)
    {
        return scene.find(QStringLiteral("loginButton"))->property("enabledForClick").toBool();
    }
    // The cursor belongs to the button's mouse area, not to the item that carries its colour.
    Qt::CursorShape buttonCursor(SigninScene &scene)
    {
        return scene.find(QStringLiteral("loginButtonArea"))->cursor().shape();
    }

private slots:
    // Test mode moves Qt's standard paths to separate test locations, so a run leaves the user's
    // own settings and data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Changes one field at a time, so each switch of the button can be put down to a single check:
    // first the password's length, then the emptied phone field.
    void buttonFollowsTheChecks()
    {
        SigninFixture f;
        SigninScene scene;
        QVERIFY(scene.open());
        // Disabled and grey at first, with no error shown before interaction.
        QVERIFY(!buttonEnabled(scene));
        QCOMPARE(scene.colorOf(QStringLiteral("loginButton")), kLoginButtonOff);
        QCOMPARE(buttonCursor(scene), Qt::ForbiddenCursor);
        QCOMPARE(scene.errorText(QStringLiteral("phoneField")), QString());
        QCOMPARE(scene.errorText(QStringLiteral("passwordField")), QString());

        // Letters and symbols never enter the phone field.
        scene.typeInto(QStringLiteral("phoneField"), QStringLiteral("7a9b!0 1"));
        // The space is dropped along with the letters and the exclamation mark: of "7a9b!0 1" only
        // 7, 9, 0 and 1 remain.
        QCOMPARE(scene.inputText(QStringLiteral("phoneField")), QStringLiteral("7901"));

        // Seven characters, one short of the minimum. The phone field is already filled, so the
        // password alone holds the button back.
        scene.typeInto(QStringLiteral("passwordField"), QStringLiteral("1234567"));
        QCOMPARE(scene.errorText(QStringLiteral("passwordField")), text("PasswordMustbeAtLeast8Characters"));
        QVERIFY(!buttonEnabled(scene));
        QCOMPARE(scene.colorOf(QStringLiteral("loginButton")), kLoginButtonOff);

        // Typed into the window rather than a named field, this relies on the password field still
        // having the focus; it completes "12345678", the shortest length accepted.
        typeText(scene.window, QStringLiteral("8"));
        QCOMPARE(scene.errorText(QStringLiteral("passwordField")), QString());
        QVERIFY(buttonEnabled(scene));
        QCOMPARE(scene.colorOf(QStringLiteral("loginButton")), kPrimaryButton);
        QCOMPARE(buttonCursor(scene), Qt::PointingHandCursor);

        // An emptied phone field shows its error and disables the button.
        scene.clearInto(QStringLiteral("phoneField"));
        QCOMPARE(scene.errorText(QStringLiteral("phoneField")), text("cantBeEmpty"));
        QVERIFY(!buttonEnabled(scene));
        scene.click(QStringLiteral("loginButton"));
        // A request that must not happen cannot be polled for, so a fixed wait gives a wrongly
        // sent one time to arrive.
        QTest::qWait(50);
        QVERIFY(f.server.requestsTo("/api/login").isEmpty());
    }

    void showPasswordFlips()
    {
        SigninFixture f;
        SigninScene scene;
        QVERIFY(scene.open());
        // The inner text input has the general name "input", so it is looked up below the password
        // field and not in the whole scene.
        QQuickItem *input =
            scene.find(QStringLiteral("passwordField"))->findChild<QQuickItem *>(QStringLiteral("input"));
        QCOMPARE(input->property("echoMode").toInt(), 2); // TextInput.Password
        scene.click(QStringLiteral("showPasswordButton"));
        QCOMPARE(input->property("echoMode").toInt(), 0); // TextInput.Normal
        scene.click(QStringLiteral("showPasswordButton"));
        QCOMPARE(input->property("echoMode").toInt(), 2);
    }

    // While the request runs the button keeps its colour, shows the
    // progress ring and ignores clicks; success opens the shell.
    void signInFromTheForm()
    {
        SigninFixture f;
        FakeReply slow = FakeReply::json(200, loginAnswer("t"));
        // The delay holds the request open long enough for the busy-state checks and the second
        // click below. With an immediate answer the shell could open before they ran.
        slow.delayMs = 600;
        f.server.on("POST", "/api/login", slow);
        SigninScene scene;
        QVERIFY(scene.open());
        scene.typeInto(QStringLiteral("phoneField"), QStringLiteral("791234567"));
        scene.typeInto(QStringLiteral("passwordField"), QStringLiteral("Amman@2024"));
        scene.click(QStringLiteral("loginButton"));
        QTRY_VERIFY(form(scene)->loading());
        QVERIFY(scene.visible(QStringLiteral("loginLoader")));
        QVERIFY(!scene.visible(QStringLiteral("loginText")));
        QCOMPARE(scene.colorOf(QStringLiteral("loginButton")), kPrimaryButton);
        QCOMPARE(buttonCursor(scene), Qt::ForbiddenCursor);
        // Clicked while the first request is still pending; the count of one request after the
        // route change proves that this click sent nothing.
        scene.click(QStringLiteral("loginButton"));
        QVERIFY(scene.waitForRoute(RouteNames::nav));
        QCOMPARE(f.server.requestsTo("/api/login").size(), 1);
        // The shell is the only entry on the stack, so no login screen remains beneath it to go
        // back to.
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::nav});
        VERIFY_NO_QML_WARNINGS(scene);
    }

    void wrongPasswordShowsTheToastAndKeepsTheForm()
    {
        SigninFixture f;
        f.server.on("POST", "/api/login", FakeReply::json(401, R"({"message":"auth.unauthorized"})"));
        SigninScene scene;
        QVERIFY(scene.open());
        scene.typeInto(QStringLiteral("phoneField"), QStringLiteral("791234567"));
        scene.typeInto(QStringLiteral("passwordField"), QStringLiteral("wrong-password"));
        QTest::keyClick(scene.window, Qt::Key_Return); // Enter in the password field signs in
        QTRY_COMPARE(ToastQueue::instance().message(), text("Invalidcredentials,pleasecheckyourphoneNumberorpassword"));
        // Polled, as the button may become usable only after the toast is up. The phone number
        // must survive, so that the student can try again by correcting the password alone.
        QTRY_VERIFY(buttonEnabled(scene));
        QCOMPARE(scene.inputText(QStringLiteral("phoneField")), QStringLiteral("791234567"));
        QCOMPARE(Navigator::instance().currentRoute(), RouteNames::login);
    }

    // Both rows run the same flow, so the keyboard has to reach everything the mouse does here.
    void chooseIraq_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("mouse") << false;
        QTest::newRow("keys") << true;
    }

    // The flag opens the country screen; confirming Iraq changes the flag
    // and the dial code of the next sign-in. By keys, each control is
    // reached by Tab and pressed by Space.
    void chooseIraq()
    {
        QFETCH(bool, byKeys);
        SigninFixture f;
        f.server.on("POST", "/api/login", FakeReply::json(200, loginAnswer("t")));
        SigninScene scene;
        QVERIFY(scene.open());
        QVERIFY(scene.find(QStringLiteral("phoneFlag"))->property("image").toString().endsWith("jo.svg"));
        // False when Tab never reaches the control.
        const auto press = [&](const QString &name) {
            // The mouse path reports success without looking at the effect; the checks that follow
            // each press show whether the click worked.
            if (!byKeys) {
                scene.click(name);
                return true;
            }
            // Walks from the focused item up through its parents, so focus on an inner part of the
            // control counts as reaching it. A name that finds no item gives false.
            const auto reached = [&] {
                QQuickItem *target = scene.find(name);
                for (QQuickItem *at = scene.window->activeFocusItem(); target && at; at = at->parentItem())
                    if (at == target)
                        return true;
                return false;
            };
            // Focus is tested before each Tab, so a control that already has it needs none. The
            // limit of 20 ends the search when the control is not in the Tab order.
            for (int i = 0; i < 20 && !reached(); ++i)
                QTest::keyClick(scene.window, Qt::Key_Tab);
            // Leaving here keeps Space from pressing whatever other control has the focus.
            if (!reached())
                return false;
            QTest::keyClick(scene.window, Qt::Key_Space);
            return true;
        };

        QVERIFY(press(QStringLiteral("phoneFlag")));
        QVERIFY(scene.waitForRoute(QStringLiteral("/DCountryScreen")));
        QVERIFY(!scene.visible(QStringLiteral("confirmBar")));
        scene.typeInto(QStringLiteral("countrySearch"), QStringLiteral("ir"));
        // Waiting for the filter to leave a single entry also settles the list before the card is
        // pressed.
        QTRY_COMPARE(scene.find(QStringLiteral("countryList"))->property("count").toInt(), 1);
        QVERIFY(press(QStringLiteral("countryCard_IQ")));
        QTRY_VERIFY(scene.visible(QStringLiteral("confirmBar")));
        QVERIFY(scene.find(QStringLiteral("countryCard_IQ"))
                    ->findChild<QQuickItem *>(QStringLiteral("pendingMark"))
                    ->isVisible());
        QVERIFY(press(QStringLiteral("confirmSelection")));
        QVERIFY(scene.waitForRoute(RouteNames::login));
        QTRY_VERIFY(scene.find(QStringLiteral("phoneFlag"))->property("image").toString().endsWith("iq.svg"));

        scene.typeInto(QStringLiteral("phoneField"), QStringLiteral("7701234567"));
        scene.typeInto(QStringLiteral("passwordField"), QStringLiteral("Baghdad@2024"));
        scene.click(QStringLiteral("loginButton"));
        // The request has to be recorded before its body is read by index on the next line.
        QTRY_COMPARE(f.server.requestsTo("/api/login").size(), 1);
        // The confirmed country reaches the request as bare digits, without a plus sign.
        QCOMPARE(textAt(bodyOf(f.server.requestsTo("/api/login")[0]), "country_code"), QStringLiteral("964"));
        QVERIFY(scene.waitForRoute(RouteNames::nav));
        VERIFY_NO_QML_WARNINGS(scene);
    }

    // Marking without confirming changes nothing; no match keeps the bar.
    void countryScreenWithoutConfirmation()
    {
        SigninFixture f;
        SigninScene scene;
        QVERIFY(scene.open());
        scene.click(QStringLiteral("phoneFlag"));
        QVERIFY(scene.waitForRoute(QStringLiteral("/DCountryScreen")));
        scene.click(QStringLiteral("countryCard_IQ"));
        QTRY_VERIFY(scene.visible(QStringLiteral("confirmBar")));
        scene.typeInto(QStringLiteral("countrySearch"), QStringLiteral("xyz"));
        QTRY_VERIFY(scene.visible(QStringLiteral("noCountries")));
        // The search has filtered the marked card out of the list, yet the bar stays: the mark
        // does not depend on its card being shown.
        QVERIFY(scene.visible(QStringLiteral("confirmBar")));
        // Tapping the marked country again unmarks it.
        scene.clearInto(QStringLiteral("countrySearch"));
        // The card has to be back in the list after the search is cleared before it can be
        // clicked.
        QTRY_VERIFY(scene.visible(QStringLiteral("countryCard_IQ")));
        scene.click(QStringLiteral("countryCard_IQ"));
        QTRY_VERIFY(!scene.visible(QStringLiteral("confirmBar")));
        // Marks Iraq once more, so that going back really abandons a pending choice; with nothing
        // marked the final check would prove little.
        scene.click(QStringLiteral("countryCard_IQ"));
        QTRY_VERIFY(scene.visible(QStringLiteral("confirmBar")));
        // Back without confirming.
        scene.click(QStringLiteral("backButton"));
        QVERIFY(scene.waitForRoute(RouteNames::login));
        // The selection is still the first country of the list, so the pending mark was dropped
        // and not applied.
        QCOMPARE(f.auth()->selectedCountry(), countriesList().first());
    }
};

LUMORA_TEST_MAIN(TestSignin)
#include "tst_signin.moc"
