/*
 * Tests SQLCipher-encrypted SQLite files, opened both through SqliteConnection and through the
 * bare sqlite3 library. Files this program creates get 4096-byte cipher pages, or the size set in
 * the options. A file written with library defaults opens at its own 1024-byte size. Files created
 * by one process share a salt, so one key derivation serves them all. A new file replacing one
 * read earlier takes over that file's salt. Each file opens in a plain reader with either its
 * passphrase or the raw key from SqliteKeyCache, and a wrong passphrase makes the first query
 * throw CorvelError.
 */
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteKeyCache.h"

#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace corvel;

namespace {

// A file encrypted with the library's own page size, as other SQLCipher tools write it.
void writeWithLibraryDefaults(const QString& path, const char* key)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const std::string sql = std::string("PRAGMA key = '") + key
        + "'; create table t (a text); insert into t values ('antigua');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QString cipherPageSize(SqliteConnection& c)
{
    return c.query(QStringLiteral("PRAGMA cipher_page_size"))->field(1).asString();
}

} // namespace

TEST(SqliteCipherPages, NewEncryptedFilesUseLargePagesAndOlderFilesStillOpen)
{
    QTemporaryDir dir;
    const QString replacement = dir.filePath(QStringLiteral("nueva.db"));
    {
        SqliteConnection c(replacement, SqliteOptions { replacement, QStringLiteral("k"), true });
        c.exec(QStringLiteral("create table t (a text)"));
        // Each of the first two expectations uses a file created with the third option true, as
        // every new file in these tests is.
        EXPECT_EQ(cipherPageSize(c), "4096");
    }
    SqliteConnection again(replacement, SqliteOptions { replacement, QStringLiteral("k"), false });
    EXPECT_EQ(again.query(QStringLiteral("select count(*) from t"))->field(1).asInteger(), 0);

    const QString antigua = dir.filePath(QStringLiteral("antigua.db"));
    writeWithLibraryDefaults(antigua, "k");
    SqliteConnection c(antigua, SqliteOptions { antigua, QStringLiteral("k"), false });
    EXPECT_EQ(c.query(QStringLiteral("select a from t"))->field(1).asString(), "antigua");
    // The older file keeps its 1024-byte pages, and this program does not impose its own size when
    // opening it.
    EXPECT_EQ(cipherPageSize(c), "1024");
    c.exec(QStringLiteral("insert into t values ('nueva fila')"));
    // Two rows: the 'antigua' row written by the bare library plus the one just inserted.
    EXPECT_EQ(c.query(QStringLiteral("select count(*) from t"))->field(1).asInteger(), 2);

    SqliteConnection wrongKey(antigua, SqliteOptions { antigua, QStringLiteral("otra"), false });
    // Constructing with the wrong key does not throw; the failure only appears at the first query.
    EXPECT_THROW(wrongKey.query(QStringLiteral("select a from t")), CorvelError);
}

namespace {

// The first value of `sql` read through the bare library after `unlock`, or the error.
QString readThroughLibrary(const QString& path, const QByteArray& unlock, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The return codes of open and exec are not checked. Any failure shows up in the "error: "
    // text built below. The 4096 page size matches what SqliteConnection writes by default.
    sqlite3_exec(db, (unlock + "; PRAGMA cipher_page_size = 4096;").constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    else
        result = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // Finalizing a null statement, left by a failed prepare, is a no-op in SQLite.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

QByteArray passphraseKey(const QString& passphrase)
{
    // Single quotes are doubled to fit inside the SQL literal, for example cl'ave ñ becomes
    // 'cl''ave ñ'.
    return "PRAGMA key = '" + passphrase.toUtf8().replace('\'', "''") + "'";
}

QByteArray salt(const QString& path)
{
    QFile f(path);
    // SQLCipher stores the salt in the first 16 bytes. A file that cannot be opened yields an
    // empty array.
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

} // namespace

TEST(SqliteCipherPages, FilesThisProgramWritesOpenWithTheirPassphraseInAnyReader)
{
    QTemporaryDir dir;
    // several files under one passphrase and one under another
    const QString names[] = { QStringLiteral("a.db"), QStringLiteral("b.db"), QStringLiteral("c.db") };
    const QString passphrases[]
        = { QStringLiteral("cl'ave ñ"), QStringLiteral("cl'ave ñ"), QStringLiteral("otra") };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QString path = dir.filePath(names[i]);
        {
            SqliteConnection c(path, SqliteOptions { path, passphrases[i], true });
            c.exec(QStringLiteral("create table t (a text)"));
            c.exec(QStringLiteral("insert into t values (?)"), { SqlValue::text(names[i]) });
        }
        EXPECT_EQ(readThroughLibrary(path, passphraseKey(passphrases[i]), "select a from t"), names[i]);
        // "cl'ave" is the passphrase without its non-ASCII tail, so this shows that the whole
        // UTF-8 passphrase is part of the key.
        EXPECT_TRUE(readThroughLibrary(path, passphraseKey(QStringLiteral("cl'ave")), "select a from t")
                        .startsWith(QStringLiteral("error: ")));
        // the key derived once opens it too, without the passphrase
        const QByteArray rawKeyText = SqliteKeyCache::rawKeyText(path, passphrases[i]);
        // An empty text would leave nothing to key the file with, so the test stops here.
        ASSERT_FALSE(rawKeyText.isEmpty());
        EXPECT_EQ(
            readThroughLibrary(path, "PRAGMA key = \"" + rawKeyText + "\"", "select a from t"), names[i]);
        SqliteConnection again(path, SqliteOptions { path, passphrases[i], false });
        EXPECT_EQ(again.query(QStringLiteral("select a from t"))->field(1).asString(), names[i]);
    }
    // files of this process share their salt, so a passphrase is derived once
    EXPECT_EQ(salt(dir.filePath(names[0])), salt(dir.filePath(names[1])));

    // a file another program wrote keeps its own salt and still opens
    const QString antigua = dir.filePath(QStringLiteral("antigua.db"));
    writeWithLibraryDefaults(antigua, "otra");
    // Both files use "otra", yet their salts differ, so the derivation for the older file cannot
    // be reused.
    EXPECT_NE(salt(antigua), salt(dir.filePath(names[2])));
    SqliteConnection c(antigua, SqliteOptions { antigua, QStringLiteral("otra"), false });
    EXPECT_EQ(c.query(QStringLiteral("select a from t"))->field(1).asString(), "antigua");
}

TEST(SqliteCipherPages, FilesWrittenWithLargePagesOpenWithoutBeingToldTheirSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.db"));
    {
        SqliteOptions options { path, QStringLiteral("k"), true };
        options.cipherPageSize = 65536;
        SqliteConnection c(path, options);
        c.exec(QStringLiteral("create table t (a text)"));
        c.exec(QStringLiteral("insert into t values (?)"), { SqlValue::text(QStringLiteral("grande")) });
        EXPECT_EQ(cipherPageSize(c), "65536");
    }
    // The reopen passes no page size; the connection must find 65536 on its own.
    SqliteConnection again(path, SqliteOptions { path, QStringLiteral("k"), false });
    EXPECT_EQ(again.query(QStringLiteral("select a from t"))->field(1).asString(), "grande");
    EXPECT_EQ(cipherPageSize(again), "65536");
    SqliteConnection wrongKey(path, SqliteOptions { path, QStringLiteral("otra"), false });
    EXPECT_THROW(wrongKey.query(QStringLiteral("select a from t")), CorvelError);
}

TEST(SqliteCipherPages, ANewFileTakesTheSaltOfTheFileItReplaces)
{
    QTemporaryDir dir;
    // a file another program wrote, read first, as a cache is before it is rebuilt
    const QString previous = dir.filePath(QStringLiteral("anterior.db"));
    writeWithLibraryDefaults(previous, "reemplazo");
    SqliteConnection c(previous, SqliteOptions { previous, QStringLiteral("reemplazo"), false });
    // Reading the previous file first makes its salt known to this process before the replacement
    // is created.
    EXPECT_EQ(c.query(QStringLiteral("select a from t"))->field(1).asString(), "antigua");

    const QString replacement = dir.filePath(QStringLiteral("nueva.db"));
    {
        SqliteConnection n(replacement, SqliteOptions { replacement, QStringLiteral("reemplazo"), true });
        n.exec(QStringLiteral("create table t (a text)"));
    }
    EXPECT_EQ(salt(replacement), salt(previous)) << "one derivation serves both";
    // The bare library, keyed with the passphrase and 4096-byte pages, sees the new empty table.
    EXPECT_EQ(
        readThroughLibrary(replacement, passphraseKey(QStringLiteral("reemplazo")), "select count(*) from t"),
        "0");
}
