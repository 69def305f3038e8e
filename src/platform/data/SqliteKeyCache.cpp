#include "platform/data/SqliteKeyCache.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <atomic>
#include <openssl/evp.h>
#include <optional>
#include <sqlite3.h>

namespace corvel {

namespace {

constexpr int KeySize = 32;
constexpr int SaltSize = 16;

struct Derivation {
    const EVP_MD* (*digest)();
    int iterations;
};

// The library's default key derivation, by its major version.
std::optional<Derivation> libraryDerivation()
{
    static const std::optional<Derivation> known = []() -> std::optional<Derivation> {
        sqlite3* db = nullptr;
        std::optional<Derivation> found;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &stmt, nullptr) == SQLITE_OK
                && sqlite3_step(stmt) == SQLITE_ROW) {
                const QByteArray version(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                if (version.startsWith("3."))
                    found = Derivation { &EVP_sha1, 64000 };
                else if (version.startsWith("4."))
                    found = Derivation { &EVP_sha512, 256000 };
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return found;
    }();
    return known;
}

QByteArray processSalt()
{
    static const QByteArray salt = [] {
        QByteArray s(SaltSize, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(s.data()), SaltSize / 4);
        return s;
    }();
    return salt;
}

// The salt an encrypted file keeps in its first bytes; empty for a file missing, empty or plain
// (whose header no new file may take as its salt).
QByteArray fileSalt(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(SaltSize);
    return head.size() == SaltSize && head != QByteArrayView("SQLite format 3", SaltSize) ? head
                                                                                          : QByteArray();
}

std::atomic<int> derivationCount { 0 };

} // namespace

int SqliteKeyCache::derivations()
{
    return derivationCount.load();
}

QByteArray SqliteKeyCache::rawKeyText(const QString& path, const QString& passphrase)
{
    const std::optional<Derivation> derivation = libraryDerivation();
    if (!derivation)
        return {};
    const QByteArray secret = passphrase.toUtf8();

    static QMutex mutex;
    static QHash<QByteArray, QByteArray> keys;
    // A new file under a passphrase already derived takes that salt: a file rebuilt at every
    // start (read first, then written afresh) costs one derivation, not two.
    static QHash<QByteArray, QByteArray> lastSalts;
    QMutexLocker lock(&mutex);
    QByteArray salt = fileSalt(path);
    if (salt.isEmpty())
        salt = lastSalts.value(secret, processSalt());
    lastSalts.insert(secret, salt);
    const QByteArray cacheKey = secret + '\0' + salt;
    auto it = keys.constFind(cacheKey);
    if (it == keys.constEnd()) {
        QByteArray key(KeySize, Qt::Uninitialized);
        ++derivationCount;
        if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                derivation->iterations, derivation->digest(), KeySize,
                reinterpret_cast<unsigned char*>(key.data()))
            != 1)
            return {};
        it = keys.insert(cacheKey, key);
    }
    return "x'" + it->toHex() + salt.toHex() + "'";
}

} // namespace corvel
