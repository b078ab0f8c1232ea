// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/media_playback.h"

#include <QStringList>

class QProcess;

namespace lumora {

// Runs the media check in a child process: `lumora --probe-media`. The
// client's own address space never holds libmpv's dependency tree before
// the first lesson plays, and the check uses the other core meanwhile.
class MediaCheckProcess : public MediaCheck
{
    Q_OBJECT
public:
    // The hidden option of the program that runs the probe and exits.
    static constexpr const char *probeOption = "--probe-media";

    explicit MediaCheckProcess(QString program, QObject *parent = nullptr);
    ~MediaCheckProcess() override;

    QCoro::Task<bool> check(QString *error) override;

    // The child's side: 0 when the probe passes, else 1 with the reason on
    // stderr.
    static int runProbe();

private:
    QString m_program;
    // Owned here, so quitting during a check ends the child too.
    QProcess *m_process = nullptr;
};

} // namespace lumora
