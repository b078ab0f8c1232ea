// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Password recovery: the countdown, when a code is asked for, the code kept
// for the new password, and the new-password request with its outcomes.

#include "config/countries_list.h"
#include "core/localization.h"
#include "tests/support/test_main.h"
#include "tests/unit/tst_auth_fixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

// A countdown clock the test advances by hand.
class FakeTicker : public CountdownTicker
{
public:
    // Counts every call, so a test can see a restart even though the ticker was active before and
    // after it.
    void start(int intervalMs) override
    {
        interval = intervalMs;
        active = true;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // Emits up to the given number of ticks at once, without real time passing. Activity is
    // checked before each tick, so when the controller stops the ticker part way, the remaining
    // ticks are dropped.
    void fire(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            if (active)
                emit tick();
    }
    bool active = false;
    int interval = 0;
    int starts = 0;
};

// Route name of the new-password page, as it appears in the navigator's stack.
const QString kResetScreen = QStringLiteral("/DResetPasswordScreen");

// The sign-in route open, and a recovery controller on a fake clock.
struct RecoveryFixture : SigninFixture {
    // The code request is answered with success unless a test registers another reply. The
    // controller made here is driven directly and is separate from the route's own one, which
    // closeHookStopsTheCountdown() reaches through recovery().
    RecoveryFixture()
    {
        server.on("POST", "/api/send-otp", FakeReply::json(200, R"({"success":true})"));
        openLogin();
        ticker = new FakeTicker;
        controller.reset(new DResetPasswordController(ticker));
    }
    // The count of these requests is how the tests tell a reused code from a newly requested one.
    QList<RecordedRequest> otpRequests() const { return server.requestsTo("/api/send-otp"); }
    // Runs the request to its end. A value only means that the task finished, not that the server
    // agreed: refusedCodeRequest() passes through here too. A failed QVERIFY leaves this helper
    // but not the calling test.
    void send(const QString &phone, bool resend = false)
    {
        QVERIFY(finish(controller->sendOtpAsync(phone, resend)).value);
    }

    FakeTicker *ticker = nullptr; // owned by the controller
    std::unique_ptr<DResetPasswordController> controller;
};

} // namespace

// Each test builds its own fixture, so the server's replies, the controller and the ticker start
// fresh every time.
class TestResetPassword : public QObject
{
    Q_OBJECT

private slots:
    // 60 for the first second, down to 0, then back to 60 and stopped.
    void countdownSequence()
    {
        RecoveryFixture f;
        QCOMPARE(f.controller->countdown(), 60);
        QVERIFY(!f.ticker->active);
        QList<int> seen;
        QObject::connect(f.controller.get(), &DResetPasswordController::countdownChanged, f.controller.get(),
                         [&] { seen << f.controller->countdown(); });
        // The countdown already stands at 60, so starting it emits no change; the expected list
        // below therefore begins with 59.
        f.controller->_startTimer();
        QCOMPARE(f.ticker->interval, 1000);
        QVERIFY(f.ticker->active);
        QCOMPARE(f.controller->countdown(), 60);
        // Sixty ticks lead from 60 to 0. Reaching 0 does not stop the ticker yet, so 0 stays on
        // show for a full second.
        f.ticker->fire(60);
        QList<int> down;
        for (int v = 59; v >= 0; --v)
            down << v;
        QCOMPARE(seen, down);
        QVERIFY(f.ticker->active);
        // The 61st tick finds 0, puts the countdown back to 60 and stops the ticker.
        f.ticker->fire();
        QCOMPARE(f.controller->countdown(), 60);
        QVERIFY(!f.ticker->active);
    }

    void sameNumberTwiceSendsOneRequest()
    {
        RecoveryFixture f;
        // The number is trimmed before it is sent and remembered, so the spaces here and the
        // different ones further down stand for the same number.
        f.send(QStringLiteral(" 790123456 "));
        QCOMPARE(f.otpRequests().size(), 1);
        const boost::json::object body = bodyOf(f.otpRequests()[0]);
        QCOMPARE(textAt(body, "mobile"), QStringLiteral("790123456"));
        // The dial code of the country selected when nothing has been chosen.
        QCOMPARE(textAt(body, "country_code"), QStringLiteral("962"));
        QCOMPARE(f.controller->lastIdentifier(), std::optional<QString>(QStringLiteral("790123456")));
        QVERIFY(f.controller->isOtpViewVisible());
        QVERIFY(!f.controller->isSendingOtp());
        QVERIFY(f.ticker->active); // started when the code was asked for

        // The sheet closed and opened again: the same number shows the code
        // entry without a request.
        f.controller->disableOtpView();
        QVERIFY(!f.controller->isOtpViewVisible());
        // Trimmed, this equals the remembered number, so the code entry reappears and the request
        // count stays at 1.
        f.send(QStringLiteral("790123456  "));
        QCOMPARE(f.otpRequests().size(), 1);
        QVERIFY(f.controller->isOtpViewVisible());

        // Another number asks again, with the chosen country's dial code.
        f.auth()->updateSelectedCountry(countriesList().at(1));
        f.send(QStringLiteral("7811"));
        QCOMPARE(f.otpRequests().size(), 2);
        // The dial code is read from the selection at the time of sending, so the new country
        // already applies to this request.
        QCOMPARE(textAt(bodyOf(f.otpRequests()[1]), "country_code"), QStringLiteral("964"));
        QCOMPARE(f.controller->lastIdentifier(), std::optional<QString>(QStringLiteral("7811")));
    }

    void resendRestartsTheCountdown()
    {
        RecoveryFixture f;
        f.send(QStringLiteral("790123456"));
        // Five ticks bring 60 down to 55, which makes the jump back to 60 visible.
        f.ticker->fire(5);
        QCOMPARE(f.controller->countdown(), 55);
        // Without the resend flag the same number would only show the code entry again; the flag
        // forces a second request.
        f.send(QStringLiteral("790123456"), /*resend=*/true);
        QCOMPARE(f.otpRequests().size(), 2);
        QCOMPARE(f.controller->countdown(), 60);
        // One start for each request: the resend starts the ticker again rather than just
        // resetting the number.
        QCOMPARE(f.ticker->starts, 2);
        QVERIFY(f.ticker->active);
    }

    // The countdown starts before the answer; a refusal leaves the phone
    // entry and the last number as they were.
    void refusedCodeRequest()
    {
        RecoveryFixture f;
        // Replaces the success reply that the fixture registered for this path.
        f.server.on("POST", "/api/send-otp", FakeReply::json(422, R"({"message":"not registered"})"));
        ToastLog toasts;
        f.send(QStringLiteral("790123456"));
        // For a refused code request the toast shows the raw body, unlike a refused new password,
        // where the message is taken out of it.
        QCOMPARE(toasts.errors(), QStringList{QStringLiteral(R"({"message":"not registered"})")});
        QCOMPARE(f.controller->lastIdentifier(), std::nullopt);
        QVERIFY(!f.controller->isOtpViewVisible());
        QVERIFY(!f.controller->isSendingOtp());
        QVERIFY(f.ticker->active);
    }

    // Once a complete code was entered no further code is asked for: the
    // send and resend actions open the new-password page.
    void afterACodeNoFurtherRequest()
    {
        RecoveryFixture f;
        f.send(QStringLiteral("790123456"));
        QSignalSpy closeSheet(f.controller.get(), &DResetPasswordController::closeSheetRequested);
        // The code is trimmed to "12345" and stored, the sheet is asked to close, and the
        // new-password page is pushed, all without a request.
        f.controller->verifyOtp(QStringLiteral(" 12345 "));
        QCOMPARE(closeSheet.size(), 1);
        QCOMPARE(f.controller->otpCode(), std::optional<QString>(QStringLiteral("12345")));
        QVERIFY(f.controller->isOtpEntered());
        QVERIFY(!f.controller->isVerifyingOtp());
        QCOMPARE(Navigator::instance().stackNames(), (QStringList{RouteNames::login, kResetScreen}));
        QCOMPARE(f.otpRequests().size(), 1); // the code itself is not checked by the client

        // Closes the page only. The controller keeps its code, and that is what the three calls
        // below depend on.
        Navigator::instance().back();
        f.send(QStringLiteral("790123456"));
        // Even a different number no longer asks for a code.
        f.send(QStringLiteral("700000000"));
        f.send(QStringLiteral("790123456"), /*resend=*/true);
        QCOMPARE(f.otpRequests().size(), 1);
        // back() removed the first page, then each of the three calls pushed one more; pages
        // already open are not reused.
        QCOMPARE(Navigator::instance().stackNames(),
                 (QStringList{RouteNames::login, kResetScreen, kResetScreen, kResetScreen}));
    }

    void newPasswordRequest_data()
    {
        QTest::addColumn<int>("country"); // -1: a country without a dial code
        QTest::addColumn<QString>("dialCode");
        QTest::newRow("Jordan") << 0 << "962";
        QTest::newRow("Iraq") << 1 << "964";
        QTest::newRow("no dial code sends 962") << -1 << "962";
    }

    void newPasswordRequest()
    {
        QFETCH(int, country);
        QFETCH(QString, dialCode);
        RecoveryFixture f;
        f.server.on("POST", "/api/reset-password-mobile", FakeReply::json(200, R"({"success":true})"));
        f.send(QStringLiteral("790123456"));
        f.controller->verifyOtp(QStringLiteral("54321"));
        // The country changes after the code was requested, which shows that the dial code is read
        // when the password is sent. The made-up country has a name and nothing else, and its
        // empty dial code falls back to 962.
        f.auth()->updateSelectedCountry(country >= 0 ? countriesList().at(country)
                                                     : Country{QStringLiteral("Nowhere"), {}, {}, {}, {}});
        ToastLog toasts;
        // The password must reach the server with its outer spaces, whereas phone number and code
        // are trimmed.
        QVERIFY(finish(f.controller->resetPasswordAsync(QStringLiteral(" new pass "))).value);
        const auto requests = f.server.requestsTo("/api/reset-password-mobile");
        QCOMPARE(requests.size(), 1);
        const boost::json::object body = bodyOf(requests[0]);
        // Boost.JSON objects iterate in insertion order, so this comparison pins the order of the
        // fields as well as their names, and any extra field fails it.
        QStringList keys;
        for (const auto &kv : body)
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(keys, (QStringList{"mobile", "country_code", "password", "password_confirmation", "code"}));
        QCOMPARE(textAt(body, "mobile"), QStringLiteral("790123456"));
        QCOMPARE(textAt(body, "country_code"), dialCode);
        QCOMPARE(textAt(body, "password"), QStringLiteral(" new pass "));
        QCOMPARE(textAt(body, "password_confirmation"), QStringLiteral(" new pass "));
        QCOMPARE(textAt(body, "code"), QStringLiteral("54321"));
        // Accepted: the page closes and the success toast shows.
        QCOMPARE(Navigator::instance().stackNames(), QStringList{RouteNames::login});
        QCOMPARE(toasts.successes(), QStringList{Localization::instance().tr(QStringLiteral("passwordResetSuccess"))});
        QVERIFY(!f.controller->isResettingPassword());
    }

    void refusedNewPassword_data()
    {
        // A toast text starting with "~" means the message need only contain the rest; other texts
        // must match exactly.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::newRow("wrong code") << 422 << QByteArray(R"({"message":"The code is invalid."})")
                                    << QStringLiteral("The code is invalid.");
        QTest::newRow("no message") << 400 << QByteArray("{}") << DAuthRemoteDatasource::resetRefusedText();
        // A message that is not text counts as absent, so the fixed refusal text is shown, just as
        // for an empty object.
        QTest::newRow("message not text") << 400 << QByteArray(R"({"message":[1]})")
                                          << DAuthRemoteDatasource::resetRefusedText();
        QTest::newRow("not JSON") << 500 << QByteArray("<html>") << QStringLiteral("~not valid JSON");
    }

    void refusedNewPassword()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        RecoveryFixture f;
        f.server.on("POST", "/api/reset-password-mobile", FakeReply::json(status, body));
        f.send(QStringLiteral("790123456"));
        f.controller->verifyOtp(QStringLiteral("54321"));
        ToastLog toasts;
        // The refusal is handled inside the task, which still finishes with a value; the outcome
        // shows in the toast.
        QVERIFY(finish(f.controller->resetPasswordAsync(QStringLiteral("newpassword"))).value);
        QCOMPARE(toasts.errors().size(), 1);
        if (toast.startsWith(QLatin1Char('~')))
            QVERIFY2(toasts.errors()[0].contains(toast.mid(1)), qPrintable(toasts.errors()[0]));
        else
            QCOMPARE(toasts.errors()[0], toast);
        QVERIFY(toasts.successes().isEmpty());
        // The page stays open after a refusal, so the user can try again.
        QCOMPARE(Navigator::instance().stackNames(), (QStringList{RouteNames::login, kResetScreen}));
        QVERIFY(!f.controller->isResettingPassword());
        // The typed password must not turn up in what the toasts logged.
        QVERIFY(!toasts.log().contains(QStringLiteral("newpassword")));
    }

    void noNumberNoRequest()
    {
        RecoveryFixture f;
        // No code was requested, so there is no number to reset. The call finishes quietly, sends
        // nothing and leaves the busy flag off.
        QVERIFY(finish(f.controller->resetPasswordAsync(QStringLiteral("newpassword"))).value);
        QVERIFY(f.server.requestsTo("/api/reset-password-mobile").isEmpty());
        QVERIFY(!f.controller->isResettingPassword());
    }

    // The route's controller stops its countdown when the route goes.
    void closeHookStopsTheCountdown()
    {
        // The plain sign-in fixture is used because the close hook belongs to the controller that
        // the route registered, not to one made by hand.
        SigninFixture f;
        f.openLogin();
        QPointer<DResetPasswordController> controller = f.recovery();
        controller->_startTimer();
        QVERIFY(controller->isTimerRunning());
        Navigator::instance().goTo(RouteNames::userState);
        // The controller is closed as soon as goTo() returns, but its object must still exist here
        // for its state to be read.
        QVERIFY(controller && controller->isClosed());
        QVERIFY(!controller->isTimerRunning());
        // A fresh sign-in route starts from scratch.
        f.openLogin();
        // Reopening the route gives a new controller, neither closed nor part way through a
        // countdown.
        QVERIFY(!f.recovery()->isClosed());
        QCOMPARE(f.recovery()->countdown(), 60);
    }
};

LUMORA_TEST_MAIN(TestResetPassword)
#include "tst_reset_password.moc"
