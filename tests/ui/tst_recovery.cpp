// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Password recovery offscreen: the sheet's phone and code entries, the
// countdown line, the new-password page, and a reopened sheet.

#include "core/localization.h"
#include "desktop/features/auth/d_forgot_password_state.h"
#include "tests/support/test_main.h"
#include "tests/ui/tst_signin_scene.h"

using namespace lumora;
using namespace lumora::test;

namespace {

// A button that cannot be pressed yet.
const QColor kSheetButtonOff(0xFFB4B4B4);

// A recovery fixture: codes are sent, new passwords accepted.
struct RecoveryScene : SigninFixture {
    RecoveryScene()
    {
        server.on("POST", "/api/send-otp", FakeReply::json(200, R"({"success":true})"));
        server.on("POST", "/api/reset-password-mobile", FakeReply::json(200, R"({"success":true})"));
    }
    bool openSheet()
    {
        if (!scene.open())
            return false;
        scene.click(QStringLiteral("forgotPasswordLink"));
        return sheetRisen();
    }
    // The sheet is open and has finished rising.
    bool sheetRisen()
    {
        return QTest::qWaitFor([&] {
            QQuickItem *panel = scene.find(QStringLiteral("sheetPanel"));
            return panel && panel->property("shown").toReal() == 1.0;
        });
    }
    bool sheetOpen() const { return scene.find(QStringLiteral("recoverySheetLoader"))->property("active").toBool(); }
    QString otpInput() const
    {
        return scene.find(QStringLiteral("otpInput"))->property("text").toString();
    }
    void typeCode(const QString &code)
    {
        scene.click(QStringLiteral("otpCell0"));
        typeText(scene.window, code);
    }

    SigninScene scene;
};

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void wholeFlow()
    {
        RecoveryScene f;
        QVERIFY(f.openSheet());
        SigninScene &scene = f.scene;
        QVERIFY(scene.visible(QStringLiteral("phoneHeading")));
        QCOMPARE(scene.colorOf(QStringLiteral("sheetMainButton")), kSheetButtonOff);

        // Digits only; the button turns primary with a number.
        scene.typeInto(QStringLiteral("sheetPhoneField"), QStringLiteral("79x12-34567"));
        QCOMPARE(scene.inputText(QStringLiteral("sheetPhoneField")), QStringLiteral("791234567"));
        QCOMPARE(scene.colorOf(QStringLiteral("sheetMainButton")), kPrimaryButton);
        scene.click(QStringLiteral("sheetMainButton"));
        QTRY_VERIFY(scene.visible(QStringLiteral("codeHeading")));
        QCOMPARE(f.server.requestsTo("/api/send-otp").size(), 1);
        QCOMPARE(textAt(bodyOf(f.server.requestsTo("/api/send-otp")[0]), "mobile"), QStringLiteral("791234567"));

        // The countdown shows from 59 on; the resend line in its first second.
        QTRY_VERIFY_WITH_TIMEOUT(scene.visible(QStringLiteral("countdownText")), 3000);
        QVERIFY(!scene.visible(QStringLiteral("resendLine")));
        QVERIFY(scene.find(QStringLiteral("countdownText"))->property("text").toString()
                    .startsWith(text("resendCodeIn") + QLatin1Char(' ')));

        // Four characters leave "check" grey and inert; five turn it primary.
        f.typeCode(QStringLiteral("1234"));
        QCOMPARE(f.otpInput(), QStringLiteral("1234"));
        QCOMPARE(scene.colorOf(QStringLiteral("sheetMainButton")), kSheetButtonOff);
        scene.click(QStringLiteral("sheetMainButton"));
        QTest::qWait(100);
        QVERIFY(f.sheetOpen());
        QCOMPARE(Navigator::instance().currentRoute(), RouteNames::login);
        scene.click(QStringLiteral("otpCell4")); // the click on the button took the focus
        typeText(scene.window, QStringLiteral("5"));
        QCOMPARE(f.otpInput(), QStringLiteral("12345"));
        QCOMPARE(scene.colorOf(QStringLiteral("sheetMainButton")), kPrimaryButton);
        scene.click(QStringLiteral("sheetMainButton"));
        QVERIFY(scene.waitForRoute(QStringLiteral("/DResetPasswordScreen")));
        QTRY_VERIFY(!f.sheetOpen());

        // The page: the button follows the exact match; spaces alone pass
        // the validator and are sent as typed.
        scene.typeInto(QStringLiteral("newPasswordField"), QStringLiteral("NewPass1"));
        scene.typeInto(QStringLiteral("confirmPasswordField"), QStringLiteral("NewPass1 "));
        QCOMPARE(scene.colorOf(QStringLiteral("resetPasswordButton")), kSheetButtonOff);
        QCOMPARE(scene.errorText(QStringLiteral("confirmPasswordField")), QString());
        scene.click(QStringLiteral("resetPasswordButton"));
        QVERIFY(scene.waitForRoute(RouteNames::login));
        const auto requests = f.server.requestsTo("/api/reset-password-mobile");
        QCOMPARE(requests.size(), 1);
        const auto body = bodyOf(requests[0]);
        QCOMPARE(textAt(body, "password"), QStringLiteral("NewPass1 "));
        QCOMPARE(textAt(body, "code"), QStringLiteral("12345"));
        QCOMPARE(textAt(body, "mobile"), QStringLiteral("791234567"));
        QTRY_COMPARE(ToastQueue::instance().message(), text("passwordResetSuccess"));
        VERIFY_NO_QML_WARNINGS(scene);
    }

    void mismatchShowsItsText()
    {
        RecoveryScene f;
        QVERIFY(f.openSheet());
        SigninScene &scene = f.scene;
        scene.typeInto(QStringLiteral("sheetPhoneField"), QStringLiteral("791234567"));
        scene.click(QStringLiteral("sheetMainButton"));
        QTRY_VERIFY(scene.visible(QStringLiteral("codeHeading")));
        f.typeCode(QStringLiteral("12345"));
        scene.click(QStringLiteral("sheetMainButton"));
        QVERIFY(scene.waitForRoute(QStringLiteral("/DResetPasswordScreen")));
        scene.typeInto(QStringLiteral("newPasswordField"), QStringLiteral("NewPass1"));
        scene.typeInto(QStringLiteral("confirmPasswordField"), QStringLiteral("NewPass2"));
        QCOMPARE(scene.errorText(QStringLiteral("confirmPasswordField")), text("passwordDoesntMatch"));
        scene.click(QStringLiteral("resetPasswordButton"));
        QTest::qWait(100);
        QVERIFY(f.server.requestsTo("/api/reset-password-mobile").isEmpty());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/DResetPasswordScreen"));
        // Matching turns the button primary.
        scene.clearInto(QStringLiteral("confirmPasswordField"));
        typeText(scene.window, QStringLiteral("NewPass1"));
        QCOMPARE(scene.colorOf(QStringLiteral("resetPasswordButton")), kPrimaryButton);
    }

    // A reopened sheet shows the number the code went to; sending again
    // without a change shows the code entry without a request.
    void reopenedSheet()
    {
        RecoveryScene f;
        QVERIFY(f.openSheet());
        SigninScene &scene = f.scene;
        scene.typeInto(QStringLiteral("sheetPhoneField"), QStringLiteral("791234567"));
        scene.click(QStringLiteral("sheetMainButton"));
        QTRY_VERIFY(scene.visible(QStringLiteral("codeHeading")));
        scene.click(QStringLiteral("sheetLoginButton"));
        QTRY_VERIFY(!f.sheetOpen());

        scene.click(QStringLiteral("forgotPasswordLink"));
        QVERIFY(f.sheetRisen());
        QCOMPARE(scene.inputText(QStringLiteral("sheetPhoneField")), QStringLiteral("791234567"));
        QCOMPARE(scene.colorOf(QStringLiteral("sheetMainButton")), kPrimaryButton);
        scene.click(QStringLiteral("sheetMainButton"));
        QTRY_VERIFY(scene.visible(QStringLiteral("codeHeading")));
        QCOMPARE(f.server.requestsTo("/api/send-otp").size(), 1);

        // A click outside the panel closes it as well.
        scene.click(QStringLiteral("sheetScrim"));
        QTest::mouseClick(scene.window, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(!f.sheetOpen());
        QVERIFY(!f.recovery()->isOtpViewVisible());
    }
};

LUMORA_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
