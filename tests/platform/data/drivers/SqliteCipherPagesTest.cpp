#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"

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
    const QString nueva = dir.filePath(QStringLiteral("nueva.db"));
    {
        SqliteConnection c(nueva, SqliteOptions { nueva, QStringLiteral("k"), true });
        c.exec(QStringLiteral("create table t (a text)"));
        EXPECT_EQ(cipherPageSize(c), "4096");
    }
    SqliteConnection otraVez(nueva, SqliteOptions { nueva, QStringLiteral("k"), false });
    EXPECT_EQ(otraVez.query(QStringLiteral("select count(*) from t"))->field(1).asInteger(), 0);

    const QString antigua = dir.filePath(QStringLiteral("antigua.db"));
    writeWithLibraryDefaults(antigua, "k");
    SqliteConnection c(antigua, SqliteOptions { antigua, QStringLiteral("k"), false });
    EXPECT_EQ(c.query(QStringLiteral("select a from t"))->field(1).asString(), "antigua");
    EXPECT_EQ(cipherPageSize(c), "1024");
    c.exec(QStringLiteral("insert into t values ('nueva fila')"));
    EXPECT_EQ(c.query(QStringLiteral("select count(*) from t"))->field(1).asInteger(), 2);

    SqliteConnection wrongKey(antigua, SqliteOptions { antigua, QStringLiteral("otra"), false });
    EXPECT_THROW(wrongKey.query(QStringLiteral("select a from t")), CorvelError);
}
