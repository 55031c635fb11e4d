#include "platform/CSecret.h"

#include "platform/CProfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sodium.h>
#include <unistd.h>

namespace {

// Marks the format, so a later change of cipher can be told apart.
constexpr QLatin1StringView kMark("kivpwd1:");
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

using KeyBytes = unsigned char[crypto_secretbox_KEYBYTES];

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QString KeyFileName()
{
    return CProfile::Folder() + QStringLiteral("/secret.key");
}

// Reads the key file; it must hold exactly one key.
bool ReadKey(const QString& fileName, KeyBytes& key)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(sizeof key + 1);
    const bool ok = bytes.size() == qsizetype(sizeof key);
    if (ok)
        memcpy(key, bytes.constData(), sizeof key);
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return ok;
}

// Writes a new key to a private temporary file (mkstemp makes it 0600) and
// links it into place, so the key is never readable by others and two
// programs starting together end up with the same key.
bool CreateKey(const QString& fileName, KeyBytes& key)
{
    QDir().mkpath(CProfile::Folder());
    const QByteArray target = QFile::encodeName(fileName);
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    crypto_secretbox_keygen(key);
    QFile file;
    const bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
                   && file.write(reinterpret_cast<const char*>(key), sizeof key) == qint64(sizeof key)
                   && file.flush() && ::fsync(fd) == 0;
    file.close();
    const bool linked = written && ::link(temp.constData(), target.constData()) == 0;
    const int linkError = errno;
    ::unlink(temp.constData());
    if (linked)
        return true;
    sodium_memzero(key, sizeof key);
    return written && linkError == EEXIST && ReadKey(fileName, key);
}

bool LoadKey(KeyBytes& key, bool createMissing)
{
    if (!SodiumReady())
        return false;
    const QString fileName = KeyFileName();
    if (ReadKey(fileName, key))
        return true;
    // A key file that is there but unreadable or damaged is left alone.
    return createMissing && !QFile::exists(fileName) && CreateKey(fileName, key);
}

} // namespace

QString CSecret::Protect(const QString& clearText)
{
    KeyBytes key;
    if (!LoadKey(key, true))
        return {};
    QByteArray message = clearText.toUtf8();
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
                       + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          size_t(message.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    sodium_memzero(message.data(), size_t(message.size()));
    return kMark + QString::fromLatin1(box.toBase64(kBase64));
}

std::optional<QString> CSecret::Unprotect(const QString& token)
{
    if (!IsProtected(token))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        token.mid(kMark.size()).toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& box = decoded.decoded;
    if (!decoded || box.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    KeyBytes key;
    if (!LoadKey(key, false))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray message(box.size() - qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES),
                       Qt::Uninitialized);
    const bool opened = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
        size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce, key) == 0;
    sodium_memzero(key, sizeof key);
    if (!opened)
        return std::nullopt;
    QString clearText = QString::fromUtf8(message);
    sodium_memzero(message.data(), size_t(message.size()));
    return clearText;
}

bool CSecret::IsProtected(const QString& text)
{
    return text.startsWith(kMark);
}
