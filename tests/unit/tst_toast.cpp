// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The toast queue: order, one at a time, early dismissal, the
// "auth.unauthorized" message. The phase timer is pushed out of the way and
// advance() serves as the clock; "the next turn of the event loop" is one
// processEvents().
#include "core/localization.h"
#include "core/utils/toast_utils.h"
#include "core/widgets/toast_queue.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace lumora;

namespace {

const ToastQueue::Timing kManualClock{3600000, 3600000, 3600000};

void nextTurn()
{
    QCoreApplication::processEvents();
}

} // namespace

class TstToast : public QObject
{
    Q_OBJECT

    ToastQueue &toasts = ToastQueue::instance();

private slots:
    void init()
    {
        toasts.reset();
        toasts.setTiming(kManualClock);
    }

    void unauthorizedShowsTheCredentialsText()
    {
        ToastUtils::showError(QStringLiteral("auth.unauthorized"));
        const QString expected = Localization::instance().tr(
            QStringLiteral("Invalidcredentials,pleasecheckyourphoneNumberorpassword"));
        QCOMPARE(toasts.message(), expected);
        QVERIFY(toasts.message() != QLatin1String("auth.unauthorized"));
        QCOMPARE(toasts.kind(), ToastQueue::ErrorToast);
        QCOMPARE(toasts.phase(), ToastQueue::Entering);
    }

    void messagesThatAreNoKeyShowAsTheyAre_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("error") << false;
        QTest::newRow("success") << true;
    }
    void messagesThatAreNoKeyShowAsTheyAre()
    {
        QFETCH(bool, success);
        const QString text = QStringLiteral("تعذر الاتصال بالخادم (500)");
        success ? ToastUtils::showSuccess(text) : ToastUtils::showError(text);
        QCOMPARE(toasts.message(), text);
        QCOMPARE(toasts.kind(), success ? ToastQueue::SuccessToast : ToastQueue::ErrorToast);
        QCOMPARE(toasts.background().alphaF(), success ? 0.8f : 0.9f);
    }

    void aToastLivesInThreePhases()
    {
        ToastUtils::showSuccess(QStringLiteral("saved"));
        QCOMPARE(toasts.phase(), ToastQueue::Entering);
        toasts.advance();
        QCOMPARE(toasts.phase(), ToastQueue::Shown);
        toasts.advance();
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        QCOMPARE(toasts.message(), QStringLiteral("saved")); // still drawn while it slides out
        toasts.advance();
        QCOMPARE(toasts.phase(), ToastQueue::Idle);
        QCOMPARE(toasts.size(), 0);
    }

    void theTimerDrivesThePhases()
    {
        toasts.setTiming({5, 5, 5});
        ToastUtils::showError(QStringLiteral("one"));
        QTRY_COMPARE(toasts.phase(), ToastQueue::Idle);
    }

    // A second toast while one is on screen: the first leaves early (on the
    // next turn, not at once) and the second follows it; never two at once.
    void aSecondToastDismissesTheFirst_data()
    {
        QTest::addColumn<bool>("secondIsSuccess");
        QTest::addColumn<int>("firstPhaseSteps"); // 0 = entering, 1 = shown
        QTest::newRow("error while entering") << false << 0;
        QTest::newRow("error while shown") << false << 1;
        QTest::newRow("success while entering") << true << 0;
        QTest::newRow("success while shown") << true << 1;
    }
    void aSecondToastDismissesTheFirst()
    {
        QFETCH(bool, secondIsSuccess);
        QFETCH(int, firstPhaseSteps);
        ToastUtils::showError(QStringLiteral("first"));
        for (int i = 0; i < firstPhaseSteps; ++i)
            toasts.advance();
        const ToastQueue::Phase before = toasts.phase();

        secondIsSuccess ? ToastUtils::showSuccess(QStringLiteral("second"))
                        : ToastUtils::showError(QStringLiteral("second"));
        QCOMPARE(toasts.phase(), before); // deferred
        QCOMPARE(toasts.message(), QStringLiteral("first"));
        QCOMPARE(toasts.waitingMessages(), QStringList{QStringLiteral("second")});

        nextTurn();
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        QCOMPARE(toasts.message(), QStringLiteral("first"));
        QCOMPARE(toasts.waitingMessages(), QStringList{QStringLiteral("second")});

        toasts.advance(); // the first has slid out
        QCOMPARE(toasts.phase(), ToastQueue::Entering);
        QCOMPARE(toasts.message(), QStringLiteral("second"));
        QCOMPARE(toasts.waiting(), 0);
        nextTurn();
        QCOMPARE(toasts.phase(), ToastQueue::Entering); // not dismissed by the earlier request
    }

    // Toasts waiting when a new one comes are dismissed with the one on
    // screen; the newest is shown next.
    void aBurstShowsOnlyTheNewest()
    {
        ToastUtils::showError(QStringLiteral("a"));
        ToastUtils::showError(QStringLiteral("b"));
        ToastUtils::showSuccess(QStringLiteral("c"));
        QCOMPARE(toasts.waitingMessages(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        nextTurn();
        QCOMPARE(toasts.message(), QStringLiteral("a"));
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        QCOMPARE(toasts.waitingMessages(), QStringList{QStringLiteral("c")});
        toasts.advance();
        QCOMPARE(toasts.message(), QStringLiteral("c"));
        QCOMPARE(toasts.kind(), ToastQueue::SuccessToast);
    }

    void aToastWhileTheLastOneLeavesWaitsForIt()
    {
        ToastUtils::showError(QStringLiteral("a"));
        toasts.dismiss();
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        ToastUtils::showError(QStringLiteral("b"));
        nextTurn();
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        QCOMPARE(toasts.message(), QStringLiteral("a"));
        toasts.advance();
        QCOMPARE(toasts.message(), QStringLiteral("b"));
        QCOMPARE(toasts.phase(), ToastQueue::Entering);
    }

    void thePersonDismissesTheToast()
    {
        ToastUtils::showError(QStringLiteral("a"));
        toasts.advance();
        toasts.dismiss();
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        toasts.dismiss(); // already leaving: nothing more
        QCOMPARE(toasts.phase(), ToastQueue::Leaving);
        toasts.advance();
        QCOMPARE(toasts.phase(), ToastQueue::Idle);
    }
};

LUMORA_TEST_MAIN(TstToast)
#include "tst_toast.moc"
