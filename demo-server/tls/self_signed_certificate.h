// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumora::tls {

// A certificate and its private key, PEM encoded.
struct PemPair {
    QByteArray certificate;
    QByteArray key;
};

// A self-signed certificate (P-256 key, SHA-256, valid from now for `days`)
// naming `hosts` as its subject alternative names: IP addresses as such,
// anything else as DNS names. It is its own authority, so a client trusts it
// by adding it to its authorities. Nothing when OpenSSL fails (`error` says why).
std::optional<PemPair> makeSelfSignedCertificate(const QStringList &hosts, int days, QString *error = nullptr);

// The pair kept in `certificateFile` and `keyFile`, made for `hosts` and
// written there (key mode 0600) when either file is missing. Nothing on
// failure, with the reason in `error`.
std::optional<PemPair> loadOrMakeCertificate(const QString &certificateFile, const QString &keyFile,
                                             const QStringList &hosts, QString *error = nullptr);

} // namespace lumora::tls
