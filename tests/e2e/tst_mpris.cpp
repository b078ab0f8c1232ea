// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's player controls (MPRIS) over a session bus of the test's
// own (dbus-run-session): the name while a player exists, the metadata of
// the lesson, pause, seek and next lesson called from another client, and
// the signals that tell the desktop.

#include "core/app_config.h"
#include "core/localization.h"
#include "features/courses/playback_memory.h"
#include "hls_player.h"
#include "mpris_service.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/private_app_data.h"
#include "tests/support/test_main.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace lumora;
using lumora::player::HlsPlayer;
using lumora::player::MprisService;

namespace {

const QByteArray kMprisKey = "mpris-e2e-key";
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// What another program on the bus sees: it calls the player and hears its
// signals.
class BusClient : public QObject
{
    Q_OBJECT
public:
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("mpris-client"));
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

    void listen()
    {
        bus.connect(QString(), kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(onChanged(QString, QVariantMap, QStringList)));
        bus.connect(QString(), kPath, kPlayer, QStringLiteral("Seeked"), this, SLOT(onSeeked(qlonglong)));
    }

    // Asynchronous on the wire: the player answers from this very thread.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(MprisService::busName(), kPath, interface, method);
        message.setArguments(args);
        QDBusPendingCall pending = bus.asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 10000))
            return {};
        return pending.reply();
    }

    QVariant property(const QString &interface, const QString &name)
    {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QVariantMap metadata()
    {
        return qdbus_cast<QVariantMap>(property(kPlayer, QStringLiteral("Metadata")).value<QDBusArgument>());
    }

    bool statusWas(const QString &status) const
    {
        for (const QVariantMap &change : changes)
            if (change.value(QStringLiteral("PlaybackStatus")).toString() == status)
                return true;
        return false;
    }

public slots:
    void onChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == kPlayer)
            changes << changed;
    }
    void onSeeked(qlonglong position) { seeks << position; }
};

bool nameTaken(const QString &name)
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
}

} // namespace

class TestMpris : public QObject
{
    Q_OBJECT

    QProcess m_server;
    QString m_base;
    QStringList m_streams;

    std::unique_ptr<HlsPlayer> makePlayer(int lesson = 0)
    {
        auto player = std::make_unique<HlsPlayer>();
        player->setAddress(m_streams.at(lesson));
        player->setLessonTitle(QStringLiteral("القيم العظمى"));
        player->setCourseTitle(QStringLiteral("الرياضيات"));
        player->setArtUrl(m_base + QStringLiteral("/store/covers/1.svg"));
        return player;
    }

private slots:
    void initTestCase()
    {
        // Volume, speeds and places of an earlier or a parallel run do not
        // carry over.
        test::usePrivateAppData();
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run through dbus-run-session)");
        Localization::instance().init();
        m_base = test::startDemoServer(m_server, kMprisKey);
        QVERIFY(!m_base.isEmpty());
        m_streams = test::demoLessonStreams(m_base, kMprisKey);
        QVERIFY(m_streams.size() >= 2);
        AppConfig config;
        config.siteUrl = m_base;
        AppConfig::setCurrent(config);
    }

    void cleanupTestCase() { test::stopDemoServer(m_server); }

    // The name exists exactly while a player does, and stays across a
    // lesson switch (the new player is made before the old one goes).
    void nameLivesWithThePlayers()
    {
        const QString name = QStringLiteral("org.mpris.MediaPlayer2.lumora");
        QVERIFY(!nameTaken(name));
        auto first = makePlayer();
        first->start();
        QTRY_VERIFY(nameTaken(name));
        QCOMPARE(MprisService::busName(), name);
        auto second = makePlayer(1);
        second->start();
        first.reset();
        QVERIFY(nameTaken(name));
        second.reset();
        QTRY_VERIFY(!nameTaken(name));
        QCOMPARE(MprisService::busName(), QString());
    }

    // Another program holding the name: this one takes a name of its own.
    void instanceSuffixWhenTheNameIsTaken()
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
        QVERIFY(other.registerService(QStringLiteral("org.mpris.MediaPlayer2.lumora")));
        auto player = makePlayer();
        player->start();
        QCOMPARE(MprisService::busName(),
                 QStringLiteral("org.mpris.MediaPlayer2.lumora.instance%1").arg(QCoreApplication::applicationPid()));
        QTRY_VERIFY(nameTaken(MprisService::busName()));
        player.reset();
        other.unregisterService(QStringLiteral("org.mpris.MediaPlayer2.lumora"));
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
    }

    void metadataPauseSeekAndNext()
    {
        BusClient client;
        client.listen();
        auto player = makePlayer();
        QSignalSpy next(player.get(), &HlsPlayer::nextLessonRequested);
        player->start();
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0.3 && player->duration() > 0, 20000);

        QCOMPARE(client.property(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")).toString(),
                 QStringLiteral("Lumora"));
        const QVariantMap metadata = client.metadata();
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("القيم العظمى"));
        QCOMPARE(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("الرياضيات"));
        QCOMPARE(metadata.value(QStringLiteral("mpris:artUrl")).toString(),
                 m_base + QStringLiteral("/store/covers/1.svg"));
        QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), qlonglong(player->duration() * 1e6));
        const auto track = metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();
        QVERIFY(track.path().startsWith(QStringLiteral("/org/lumora/lesson/")));
        QCOMPARE(client.property(kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));

        // Pause from the desktop.
        client.call(kPlayer, QStringLiteral("Pause"));
        QVERIFY(player->paused());
        QTRY_VERIFY(client.statusWas(QStringLiteral("Paused")));
        QCOMPARE(client.property(kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
        client.call(kPlayer, QStringLiteral("PlayPause"));
        QVERIFY(!player->paused());

        // Seek to a place, then by an offset; another track's place is
        // ignored.
        client.call(kPlayer, QStringLiteral("SetPosition"), {QVariant::fromValue(track), qlonglong(10'000'000)});
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 10 && player->position() < 14, 10000);
        QTRY_VERIFY(!client.seeks.isEmpty());
        QVERIFY(client.seeks.last() >= 10'000'000);
        client.call(kPlayer, QStringLiteral("Seek"), {qlonglong(-5'000'000)});
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 5 && player->position() < 9, 10000);
        const double before = player->position();
        client.call(
            kPlayer, QStringLiteral("SetPosition"),
            {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/lumora/lesson/other"))), qlonglong(1'000'000)});
        // Ignored: the player stays near where it was (a seek may settle on
        // the keyframe before it), far from the 1 s asked for.
        QTest::qWait(300);
        QVERIFY2(player->position() > before - 2 && player->position() > 3,
                 qPrintable(QString::number(player->position())));

        // Rate and volume are written by the desktop too.
        QDBusMessage set = client.call(kProperties, QStringLiteral("Set"),
                                       {kPlayer, QStringLiteral("Rate"), QVariant::fromValue(QDBusVariant(1.5))});
        QCOMPARE(set.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(player->speed(), 1.5);

        // Next only when the sidebar has a next lesson.
        QCOMPARE(client.property(kPlayer, QStringLiteral("CanGoNext")).toBool(), false);
        client.call(kPlayer, QStringLiteral("Next"));
        QCOMPARE(next.size(), 0);
        player->setCanGoNext(true);
        QTRY_VERIFY(std::any_of(client.changes.begin(), client.changes.end(), [](const QVariantMap &change) {
            return change.value(QStringLiteral("CanGoNext")).toBool();
        }));
        client.call(kPlayer, QStringLiteral("Next"));
        QCOMPARE(next.size(), 1);
    }
};

LUMORA_TEST_MAIN(TestMpris)
#include "tst_mpris.moc"
