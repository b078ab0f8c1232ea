// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "self_signed_certificate.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>

#include <functional>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace lumora::tls {

namespace {

// Provides the demo server's TLS certificate and private key as PEM text. loadOrMakeCertificate
// reads both from disk when they exist; otherwise it has makeSelfSignedCertificate build a new
// pair with OpenSSL and stores it. The smart pointers built on this deleter free the OpenSSL
// objects on every way out, early failures included. Failures come back as an empty optional, with
// the reason in the caller's error string if one was passed.
template<class T, void (*Free)(T *)> struct Deleter {
    void operator()(T *p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

// Takes the oldest entry off OpenSSL's error queue and puts the name of the failed step before it.
QString opensslError(const char *step)
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QLatin1String(text));
}

bool addExtension(X509 *cert, int nid, const QByteArray &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate stands as both issuer and subject, as it signs itself. The "hash" key
    // identifier is computed from the subject's public key, so the key must be set before
    // extensions are added.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    Extension ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData()));
    // X509_add_ext adds a copy, so ext is still freed here; -1 puts it at the end.
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// Runs a PEM writer against a memory buffer. The writer returns 1 on success; an empty result
// means failure.
QByteArray pem(const std::function<int(BIO *)> &write)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        return {};
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data belongs to the BIO, so it is copied before the BIO is freed.
    return QByteArray(data, int(size));
}

} // namespace

std::optional<PemPair> makeSelfSignedCertificate(const QStringList &hosts, int days, QString *error)
{
    const auto fail = [error](const QString &text) -> std::optional<PemPair> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // The first host becomes the common name, so at least one is needed.
    if (hosts.isEmpty())
        return fail(QStringLiteral("no host to name in the certificate"));
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        return fail(opensslError("key"));
    Cert cert(X509_new());
    if (!cert)
        return fail(opensslError("certificate"));
    X509_set_version(cert.get(), 2); // v3
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        return fail(opensslError("serial"));
    // The top bit is the sign: a first byte of 0xFF becomes 0x7F.
    serial[0] &= 0x7F; // positive
    BIGNUM *number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Validity starts an hour in the past, so a client whose clock runs a little behind does not
    // refuse a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(days) * 24 * 60 * 60);
    X509_set_pubkey(cert.get(), key.get());
    // This points into the certificate, so the entries added below change its subject directly.
    X509_NAME *name = X509_get_subject_name(cert.get());
    const QByteArray commonName = hosts.first().toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("lumora demo"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(commonName.constData()), -1, -1, 0);
    // Copies the finished subject name, so it must come after both entries. Equal names mark the
    // certificate as self-issued.
    X509_set_issuer_name(cert.get(), name);
    QByteArray altNames;
    for (const QString &host : hosts) {
        if (!altNames.isEmpty())
            altNames += ',';
        altNames += (QHostAddress(host).isNull() ? "DNS:" : "IP:") + host.toUtf8();
    }
    // What `openssl req -x509` makes: its own authority, for servers.
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE")
        || !addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign")
        || !addExtension(cert.get(), NID_ext_key_usage, "serverAuth")
        || !addExtension(cert.get(), NID_subject_key_identifier, "hash")
        || !addExtension(cert.get(), NID_subject_alt_name, altNames))
        return fail(opensslError("extensions"));
    // The signature covers all fields set above, so signing comes last. The call returns the
    // signature's size, or 0 on failure.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return fail(opensslError("signing"));
    PemPair pair;
    pair.certificate = pem([&](BIO *bio) { return PEM_write_bio_X509(bio, cert.get()); });
    // No cipher is passed, so the key is written unencrypted and the file's permissions are what
    // limits who can read it.
    pair.key =
        pem([&](BIO *bio) { return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    if (pair.certificate.isEmpty() || pair.key.isEmpty())
        return fail(opensslError("PEM"));
    return pair;
}

std::optional<PemPair> loadOrMakeCertificate(const QString &certificateFile, const QString &keyFile,
                                             const QStringList &hosts, QString *error)
{
    const auto fail = [error](const QString &text) -> std::optional<PemPair> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // Both files must exist to be used. If one is absent, a new pair replaces the other too, since
    // a key and a certificate from different pairs would not match.
    if (QFileInfo::exists(certificateFile) && QFileInfo::exists(keyFile)) {
        QFile cert(certificateFile), key(keyFile);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1 or %2").arg(certificateFile, keyFile));
        // The content is returned as read; whether it is valid PEM is for the caller to find out.
        return PemPair{cert.readAll(), key.readAll()};
    }
    // The certificate lasts 825 days, which is 71,280,000 seconds. On failure error has already
    // been filled.
    auto made = makeSelfSignedCertificate(hosts, 825, error);
    if (!made)
        return std::nullopt;
    const auto write = [](const QString &path, const QByteArray &data, QFile::Permissions mode) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.setPermissions(mode);
        file.write(data);
        return file.commit();
    };
    // The key goes first, readable by its owner only; the certificate is public and may be read by
    // all. If the key cannot be written, the certificate is not tried. If only the certificate
    // fails, the next start finds it absent and makes a new pair.
    if (!write(keyFile, made->key, QFile::ReadOwner | QFile::WriteOwner)
        || !write(certificateFile, made->certificate,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
        return fail(QStringLiteral("cannot write %1 and %2").arg(certificateFile, keyFile));
    return made;
}

} // namespace lumora::tls
