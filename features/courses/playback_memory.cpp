// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/playback_memory.h"

#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "core/utils/private_files.h"
#include "features/shared/current_user_controller.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// Holds lesson positions, course speeds, volume and mute in memory and mirrors them to JSON files,
// one object per file path. The constructor loads the file once; after that the getters read
// memory, the keep methods and forget() change it and set m_dirty, and nothing reaches the disk
// until a caller runs save(). Lookups by account or client go through one shared table, so callers
// asking for the same path work on the same object. Files above this limit are discarded by
// load().
constexpr qint64 kMaxFileBytes = 1024 * 1024;

std::optional<QString> &accountOverride()
{
    static std::optional<QString> account;
    return account;
}

QHash<QString, QPointer<PlaybackMemory>> &instances()
{
    static QHash<QString, QPointer<PlaybackMemory>> memories;
    return memories;
}

// The QPointer turns null when its object is destroyed, so the next call builds a new one and
// reads the file again. The constructor must not reach instances(): an insertion there could move
// the entry this reference points to.
PlaybackMemory *instanceAt(const QString &path)
{
    QPointer<PlaybackMemory> &memory = instances()[path];
    if (!memory)
        memory = new PlaybackMemory(path, QCoreApplication::instance());
    return memory;
}

bool isTime(const QJsonValue &value)
{
    return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() >= 0;
}

} // namespace

PlaybackMemory::PlaybackMemory(QString path, QObject *parent) : QObject(parent), m_path(std::move(path))
{
    load();
}

QString PlaybackMemory::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/playback");
}

void PlaybackMemory::setAccountOverride(std::optional<QString> account)
{
    accountOverride() = std::move(account);
}

PlaybackMemory *PlaybackMemory::forCurrentAccount()
{
    QString account;
    if (accountOverride()) {
        account = *accountOverride();
    } else if (ServiceRegistry::instance().isRegistered<CurrentUserController>()) {
        const auto &user = ServiceRegistry::instance().find<CurrentUserController>()->desktopUser();
        if (user && user->id)
            account = QString::number(*user->id);
    }
    if (account.isEmpty())
        return nullptr;
    // The file names the account by a digest, not by its id.
    const QByteArray name =
        QCryptographicHash::hash("lumora-playback:" + account.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    // The first 32 of the 64 hex digits name the file; another prefix or length would no longer
    // find the files already written.
    return instanceAt(folder() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".json"));
}

PlaybackMemory *PlaybackMemory::client()
{
    return instanceAt(folder() + QStringLiteral("/client.json"));
}

QString PlaybackMemory::lessonKey(const QString &address)
{
    const QUrl url(address);
    // With path /v/1.m3u8 and query q=2 the key is "/v/1.m3u8?q=2"; a fragment is left out. An
    // address without a path is its own key.
    if (!url.isValid() || url.path().isEmpty())
        return address;
    return url.path(QUrl::FullyEncoded)
        + (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString());
}

void PlaybackMemory::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    QJsonParseError error{};
    // A file that cannot be opened or is too large gives the same null document as broken JSON, so
    // all three cases are removed below.
    const QJsonDocument document = file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes
        ? QJsonDocument::fromJson(file.readAll(), &error)
        : QJsonDocument();
    file.close();
    if (!document.isObject()) {
        qCInfo(lcPlayer) << "A damaged playback memory was discarded";
        QFile::remove(m_path);
        return;
    }
    const QJsonObject root = document.object();
    // Entries of the wrong shape are dropped one by one.
    const QJsonObject positions = root.value(QStringLiteral("positions")).toObject();
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        // Requiring at < of with at >= 0 makes "of" positive, and watchedFraction() divides by it.
        // A missing "t" is accepted; trim() reads it as 0, so such entries go first.
        if (isTime(entry.value(QStringLiteral("at"))) && isTime(entry.value(QStringLiteral("of")))
            && entry.value(QStringLiteral("at")).toDouble() < entry.value(QStringLiteral("of")).toDouble())
            m_positions.insert(it.key(), entry);
    }
    const QJsonObject speeds = root.value(QStringLiteral("speeds")).toObject();
    for (auto it = speeds.begin(); it != speeds.end(); ++it)
        if (isTime(it.value()) && it.value().toDouble() > 0)
            m_speeds.insert(it.key(), it.value());
    if (const QJsonValue volume = root.value(QStringLiteral("volume")); isTime(volume))
        m_volume = std::min(volume.toDouble(), 100.0);
    if (const QJsonValue muted = root.value(QStringLiteral("muted")); muted.isBool())
        m_muted = muted.toBool();
}

// Returns true when there was nothing to write. After a failed write m_dirty stays set, so the
// next call tries again.
bool PlaybackMemory::save()
{
    if (!m_dirty)
        return true;
    QJsonObject root{{QStringLiteral("positions"), m_positions}, {QStringLiteral("speeds"), m_speeds}};
    if (m_volume)
        root.insert(QStringLiteral("volume"), *m_volume);
    if (m_muted)
        root.insert(QStringLiteral("muted"), *m_muted);
    const QString dir = m_path.section(QLatin1Char('/'), 0, -2);
    if (!makePrivateDir(dir) || !writePrivateFile(m_path, QJsonDocument(root).toJson(QJsonDocument::Compact))) {
        qCInfo(lcPlayer) << "Cannot write the playback memory";
        return false;
    }
    m_dirty = false;
    return true;
}

std::optional<double> PlaybackMemory::position(const QString &lesson) const
{
    const QJsonValue entry = m_positions.value(lesson);
    if (!entry.isObject())
        return std::nullopt;
    return entry.toObject().value(QStringLiteral("at")).toDouble();
}

double PlaybackMemory::watchedFraction(const QString &lesson) const
{
    const QJsonObject entry = m_positions.value(lesson).toObject();
    const double of = entry.value(QStringLiteral("of")).toDouble();
    // 300 of 1200 gives 0.25. A lesson that is not kept reads as of = 0 and skips the division.
    return of > 0 ? std::clamp(entry.value(QStringLiteral("at")).toDouble() / of, 0.0, 1.0) : 0.0;
}

void PlaybackMemory::keepPosition(const QString &lesson, double position, double duration)
{
    if (lesson.isEmpty() || !std::isfinite(position) || !std::isfinite(duration) || duration <= 0)
        return;
    // In a 600 s lesson 595 and later forgets the place, 5 and earlier changes nothing, and 120.04
    // is kept as 120. A lesson of 10 s or less never gets an entry here, because the two margins
    // cover it.
    if (position >= duration - kEdgeSeconds) {
        forget(lesson);
        return;
    }
    // The first seconds say nothing: an earlier place stays as it was.
    if (position <= kEdgeSeconds)
        return;
    const QJsonObject entry{{QStringLiteral("at"), std::round(position * 10) / 10},
                            {QStringLiteral("of"), std::round(duration * 10) / 10},
                            {QStringLiteral("t"), double(QDateTime::currentMSecsSinceEpoch())}};
    const QJsonObject old = m_positions.value(lesson).toObject();
    // The time "t" is left out of the comparison: it moves on between calls, and a paused lesson
    // would mark the file dirty again and again.
    if (old.value(QStringLiteral("at")) == entry.value(QStringLiteral("at"))
        && old.value(QStringLiteral("of")) == entry.value(QStringLiteral("of")))
        return;
    m_positions.insert(lesson, entry);
    trim();
    m_dirty = true;
    emit positionsChanged();
}

void PlaybackMemory::forget(const QString &lesson)
{
    if (!m_positions.contains(lesson))
        return;
    m_positions.remove(lesson);
    m_dirty = true;
    emit positionsChanged();
}

void PlaybackMemory::trim()
{
    if (m_positions.size() <= kMaxPositions)
        return;
    // Collected apart, because removing from m_positions while iterating would invalidate the
    // iterator. With 2003 entries the three with the smallest "t" go, ties broken by key.
    QList<std::pair<double, QString>> byAge;
    for (auto it = m_positions.begin(); it != m_positions.end(); ++it)
        byAge.append({it.value().toObject().value(QStringLiteral("t")).toDouble(), it.key()});
    std::sort(byAge.begin(), byAge.end());
    for (qsizetype i = 0; i < byAge.size() - kMaxPositions; ++i)
        m_positions.remove(byAge.at(i).second);
}

std::optional<double> PlaybackMemory::speed(const QString &course) const
{
    const QJsonValue speed = m_speeds.value(course);
    return speed.isDouble() ? std::optional(speed.toDouble()) : std::nullopt;
}

void PlaybackMemory::keepSpeed(const QString &course, double speed)
{
    if (course.isEmpty() || !std::isfinite(speed) || speed <= 0 || m_speeds.value(course) == QJsonValue(speed))
        return;
    m_speeds.insert(course, speed);
    m_dirty = true;
}

std::optional<double> PlaybackMemory::volume() const
{
    return m_volume;
}

std::optional<bool> PlaybackMemory::muted() const
{
    return m_muted;
}

void PlaybackMemory::keepVolume(double volume, bool muted)
{
    // An unset optional compares unequal to any value, so the first call stores even volume 0 with
    // mute off.
    if (!std::isfinite(volume) || (m_volume == volume && m_muted == muted))
        return;
    m_volume = std::clamp(volume, 0.0, 100.0);
    m_muted = muted;
    m_dirty = true;
}

} // namespace lumora
