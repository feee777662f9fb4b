/*
 * Turns a PIN into one text that carries all a later check needs besides the PIN: the round count,
 * a salt drawn anew for each call, and the hash.
 */
#include "pin_hash.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <openssl/evp.h>

#include <stdexcept>

QString PinHash::make(const QString &pin)
{
    // Four 32-bit words give a 16-byte salt, 24 characters in Base64; the 32-byte hash takes 44.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), sizeof words);
    const QByteArray secret = pin.toUtf8();
    QByteArray hash(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char *>(salt.data()),
                          int(salt.size()), kIterations, EVP_sha256(), int(hash.size()),
                          reinterpret_cast<unsigned char *>(hash.data()))
        != 1)
        throw std::runtime_error("cannot hash the PIN");
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}
