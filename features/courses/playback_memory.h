// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace lumora {

// What the lesson player remembers between runs, in one small JSON file of
// the application's data folder (0600): the position reached in each lesson
// (one file per account), and the playback speed of each course with the
// volume and mute (one file for the whole client). A file that cannot be
// read is discarded and starts empty.
class PlaybackMemory : public QObject
{
    Q_OBJECT
public:
    // A position is kept only past the first seconds of a lesson and before
    // its last ones; reaching the end forgets it.
    static constexpr double kEdgeSeconds = 5.0;
    // The most lessons kept per account; the least recently kept go first.
    static constexpr int kMaxPositions = 2000;

    explicit PlaybackMemory(QString path, QObject *parent = nullptr);

    // The memory of the signed-in account, or null when nobody is signed in.
    static PlaybackMemory *forCurrentAccount();
    // The memory of the whole client (speeds, volume, mute).
    static PlaybackMemory *client();
    // Tests name the account themselves (an empty name: nobody signed in);
    // std::nullopt goes back to the signed-in user.
    static void setAccountOverride(std::optional<QString> account);
    // <application data folder>/playback.
    static QString folder();
    // A lesson's key: its stream address without scheme and host, so that
    // the same lesson is found whichever address the site has.
    static QString lessonKey(const QString &address);

    QString path() const { return m_path; }

    std::optional<double> position(const QString &lesson) const;
    // How much of the lesson was watched (0 to 1); 0 when nothing is kept.
    double watchedFraction(const QString &lesson) const;
    // Applies the rules above to a position reached in a lesson of
    // `duration` seconds (ignored while the duration is unknown).
    void keepPosition(const QString &lesson, double position, double duration);
    void forget(const QString &lesson);

    std::optional<double> speed(const QString &course) const;
    void keepSpeed(const QString &course, double speed);
    std::optional<double> volume() const;
    std::optional<bool> muted() const;
    void keepVolume(double volume, bool muted);

    // Writes the file when something changed since the last write.
    bool save();

signals:
    // A kept position was added, changed or forgotten.
    void positionsChanged();

private:
    void load();
    void trim();

    QString m_path;
    QJsonObject m_positions; // lesson -> {"at": s, "of": s, "t": ms since epoch}
    QJsonObject m_speeds; // course -> speed
    std::optional<double> m_volume;
    std::optional<bool> m_muted;
    bool m_dirty = false;
};

} // namespace lumora
