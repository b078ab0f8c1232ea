// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSslConfiguration>
#include <QString>

class QNetworkRequest;

namespace lumora {

// The TLS settings of every request the client makes (the API, pictures,
// documents): the system's certificate authorities and those of the ca-file
// setting, and TLS sessions kept, so a new connection to the same server
// resumes its session instead of a full handshake. Nothing ignores an
// error: a certificate no trusted authority signed stops the request.
class TlsConfiguration
{
public:
    // The configuration for the current settings; false with `error` set
    // when the ca-file setting names a file with no certificate in it.
    static bool current(QSslConfiguration *configuration, QString *error);
    // Gives `request` the current configuration (unchanged if the ca-file
    // cannot be read: the system's authorities alone then, and the request
    // fails on a certificate they did not sign).
    static void apply(QNetworkRequest &request);
    // For a reader that takes one file of authorities and trusts nothing
    // else (the video player's HTTPS): a PEM file of the system's and the
    // ca-file's authorities, written once into the runtime folder. Empty
    // when no ca-file is set (the system's own store serves) or on failure.
    static QString authoritiesFile();
};

} // namespace lumora
