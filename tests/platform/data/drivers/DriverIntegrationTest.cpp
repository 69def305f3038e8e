/*
 * Runs the same statements against three real drivers: SQLite on a temporary file, MariaDB through
 * its native client, and MariaDB through ODBC. Each instance creates a fresh table, persona. The
 * tests check inserted keys, column kinds, nulls, matched-row counts, parameter binding, error
 * texts, long values and dates on midnights the local zone skips. The unparameterised tests cover
 * SQLite files (encryption with SQLCipher, creation on demand, expression column kinds) and
 * command timeouts for SQLite and MariaDB.
 */
#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/DriverError.h"
#include "platform/data/MariaDbConnection.h"
#include "platform/data/MemTable.h"
#include "platform/data/OdbcConnection.h"
#include "platform/data/SqliteConnection.h"
#include "support/SkippedMidnights.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

enum class Driver { Sqlite, MariaDb, Odbc };

// Gives each instance a readable suffix. The ODBC instance is named after the MariaDB server it
// reaches. The final return covers values outside the enum, which the switch does not handle.
std::string driverName(const testing::TestParamInfo<Driver>& info)
{
    switch (info.param) {
    case Driver::Sqlite:
        return "Sqlite";
    case Driver::MariaDb:
        return "MariaDb";
    case Driver::Odbc:
        return "OdbcMariaDb";
    }
    return "?";
}

// The same statements through each driver against a fresh database with one table.
class DriverRoundTrip : public testing::TestWithParam<Driver> {
protected:
    void SetUp() override
    {
        // SQLite needs no server, so it creates its file inside m_dir and returns early.
        if (GetParam() == Driver::Sqlite) {
            SqliteOptions o;
            o.path = m_dir.filePath(QStringLiteral("t.db"));
            o.create = true;
            m_conn = std::make_unique<SqliteConnection>(o.path, o);
            m_conn->exec(QStringLiteral(
                "create table persona (Id integer primary key autoincrement, Nombre varchar(60), "
                "Nota text, Foto blob, Nacido date, Alta datetime, Monto double, vx_Estado int)"));
            return;
        }
        // The other two drivers depend on the server the test environment describes. Each run gets
        // a new scratch database, and an empty name means creation failed.
        REQUIRE_MARIADB();
        const QString db = test::createScratchMariaDbDatabase(QStringLiteral("corvel_drv"));
        ASSERT_FALSE(db.isEmpty());
        if (GetParam() == Driver::MariaDb) {
            const test::MariaDbServer s = test::mariaDbServer();
            MariaDbOptions o { s.host, s.port, s.user, s.password, db, {} };
            m_conn = std::make_unique<MariaDbConnection>(db, o);
        } else {
            m_conn = std::make_unique<OdbcConnection>(db, test::mariaDbOdbcString(db));
        }
        // This is the MariaDB form of the same table. datetime(3) keeps milliseconds, needed for
        // the .042 in insertPerson, and longblob holds the 70000-byte blob.
        m_conn->exec(QStringLiteral(
            "create table persona (Id int auto_increment primary key, Nombre varchar(60), "
            "Nota text, Foto longblob, Nacido date, Alta datetime(3), Monto double, vx_Estado int)"));
    }

    // Binds all seven columns by position. Only the name and photo vary, and the return is the key
    // insert reports.
    qint64 insertPerson(const QString& name, const QByteArray& photo)
    {
        return m_conn->insert(QStringLiteral("insert into persona (Nombre, Nota, Foto, Nacido, Alta, Monto, "
                                             "vx_Estado) values(?,?,?,?,?,?,?)"),
            { SqlValue::text(name), SqlValue::text(QStringLiteral("línea 1\nlínea 2")), SqlValue::blob(photo),
                SqlValue::date(QDate(1990, 2, 28)),
                SqlValue::dateTime(WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7, 42))),
                SqlValue::real(3.75), SqlValue::int64(1) });
    }

    // Owns the temporary directory holding the SQLite file for the fixture's lifetime.
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_conn;
};

} // namespace

TEST_P(DriverRoundTrip, InsertGivesTheKeyAndEveryKindReadsBack)
{
    // The length is given explicitly so the leading NUL byte does not end the array, which makes
    // 11 bytes with NUL, 0xff and 0x7f.
    const QByteArray photo("\x00\x01\xff\x7f binary", 11);
    // A fresh table numbers from 1. The apostrophe, ñ and a 4-byte character test binding and
    // encoding.
    EXPECT_EQ(insertPerson(QStringLiteral("O'Brien ñandú 😀"), photo), 1);
    EXPECT_EQ(insertPerson(QStringLiteral("Ana"), photo), 2);
    EXPECT_EQ(m_conn->lastInsertId(), 2);

    MemTable t;
    m_conn->query(QStringLiteral("select * from persona where Id = ?"), { SqlValue::int64(1) }, t);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Id"))).kind, FieldKind::Int64);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Nombre"))).kind, FieldKind::Text);
    // varchar(60) maps to Text with size 60, while text maps to Memo.
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Nombre"))).size, 60);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Nota"))).kind, FieldKind::Memo);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Foto"))).kind, FieldKind::Blob);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Nacido"))).kind, FieldKind::Date);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Alta"))).kind, FieldKind::DateTime);
    EXPECT_EQ(t.fieldDef(t.fieldIndex(QStringLiteral("Monto"))).kind, FieldKind::Double);

    EXPECT_EQ(t.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("O'Brien ñandú 😀"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nota")).asString(), QStringLiteral("línea 1\nlínea 2"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Foto")).asBytes(), photo);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nacido")).value().toDate(), QDate(1990, 2, 28));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Alta")).asDateTime(),
        WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7, 42)));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Monto")).asFloat(), 3.75);
}

TEST_P(DriverRoundTrip, EmptyBlobStaysEmptyAndNullStaysNull)
{
    // An empty QByteArray must store a zero-length blob, not NULL. The second row gets a real
    // NULL.
    insertPerson(QStringLiteral("vacío"), QByteArray());
    m_conn->insert(QStringLiteral("insert into persona (Nombre, Foto, Alta) values(?,?,?)"),
        { SqlValue::text(QStringLiteral("nulo")), SqlValue::null(), SqlValue::dateTime(QDateTime()) });
    MemTable t;
    m_conn->query(
        QStringLiteral("select Nombre, Foto, length(Foto) as Largo, Alta from persona order by Id"), {}, t);
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Foto")).isNull());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Largo")).asInteger(), 0);
    t.next();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Foto")).isNull());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Alta")).isNull()); // an invalid date-time binds as NULL
}

TEST_P(DriverRoundTrip, UpdateCountsMatchedRowsAndValuesNeverBecomeSql)
{
    insertPerson(QStringLiteral("Ana"), QByteArray("x"));
    const QString update = QStringLiteral("update persona set Nombre=? where Id=?");
    // exec returns the number of rows the WHERE matched.
    EXPECT_EQ(m_conn->exec(update, { SqlValue::text(QStringLiteral("D'Arcy")), SqlValue::int64(1) }), 1);
    // the same value again still matches the row
    EXPECT_EQ(m_conn->exec(update, { SqlValue::text(QStringLiteral("D'Arcy")), SqlValue::int64(1) }), 1);
    // Id 99 matches nothing, so the count is 0.
    EXPECT_EQ(m_conn->exec(update, { SqlValue::text(QStringLiteral("x")), SqlValue::int64(99) }), 0);

    MemTable t;
    // The quote-laden text is bound as one value, so it matches no name and returns no rows.
    m_conn->query(QStringLiteral("select Id from persona where Nombre = ?"),
        { SqlValue::text(QStringLiteral("X' OR '1'='1")) }, t);
    EXPECT_EQ(t.recordCount(), 0);
    m_conn->query(QStringLiteral("select Id from persona where Nombre = ?"),
        { SqlValue::text(QStringLiteral("D'Arcy")) }, t);
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_P(DriverRoundTrip, ErrorsCarryTheDriversMessage)
{
    try {
        m_conn->query(QStringLiteral("select NoSuchColumn from persona"), {});
        FAIL() << "expected an error";
    } catch (const DriverError& e) {
        // The driver's own text, once, inside our sentence.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("NoSuchColumn"), Qt::CaseInsensitive))
            << e.message().toStdString();
        // The message is the fixed Spanish sentence followed by the detail, with the detail
        // appearing only once.
        EXPECT_EQ(e.message(), QStringLiteral("La base de datos respondió con un error: ") + e.detail());
    }
    // Two placeholders but one value: the call raises CorvelError.
    EXPECT_THROW(
        m_conn->exec(QStringLiteral("update persona set Nombre=? where Id=?"), { SqlValue::int64(1) }),
        CorvelError);
    // the connection stays usable after an error
    EXPECT_EQ(insertPerson(QStringLiteral("Ana"), {}), 1);
}

TEST_P(DriverRoundTrip, LongTextsAndBlobsArriveWhole)
{
    // longer than any read buffer (within a TEXT column's 64 KiB), multi-byte characters across its
    // boundaries
    QString text;
    // Each piece is ñ, á, a digit and an emoji: 2 + 2 + 1 + 4 = 9 UTF-8 bytes. 6000 pieces make
    // 54000 bytes, under a TEXT column's 65535.
    for (int i = 0; i < 6000; ++i)
        text += QStringLiteral("ñá%1😀").arg(i % 10);
    QByteArray blob;
    // 70000 bytes of i * 7 wrap through every byte value.
    for (int i = 0; i < 70000; ++i)
        blob += char(i * 7);
    m_conn->insert(QStringLiteral("insert into persona (Nota, Foto) values(?,?)"),
        { SqlValue::text(text), SqlValue::blob(blob) });
    auto t = m_conn->query(QStringLiteral("select Nota, Foto from persona"));
    EXPECT_EQ(t->fieldByName(QStringLiteral("Nota")).asString(), text);
    EXPECT_EQ(t->fieldByName(QStringLiteral("Foto")).asBytes(), blob);
}

// Stored dates are wall-clock values: the days whose midnight the local zone skips read back as
// dates, and what was read writes back unchanged, as a form does.
TEST_P(DriverRoundTrip, SkippedMidnightsReadAndWriteBackAsDates)
{
    // Rows are inserted in the order of skippedMidnights, so reading them ordered by Id gives the
    // same sequence.
    test::expectZoneSkipsMidnightsWhenSet();
    for (const QDate& day : test::skippedMidnights()) {
        // a local date-time built on such a midnight is still that reading
        m_conn->insert(QStringLiteral("insert into persona (Nombre, Nacido, Alta) values(?,?,?)"),
            { SqlValue::text(day.toString(Qt::ISODate)), SqlValue::date(day),
                SqlValue::dateTime(QDateTime(day, QTime(0, 0))) });
    }
    // The ASSERT inside the lambda ends only the lambda. Each row is written back from its own
    // read values before moving on, so the second pass checks the rewritten data.
    const auto check = [&](const char* pass) {
        SCOPED_TRACE(pass);
        auto t = m_conn->query(QStringLiteral("select Id, Nacido, Alta from persona order by Id"));
        ASSERT_EQ(t->recordCount(), test::skippedMidnights().size());
        for (const QDate& day : test::skippedMidnights()) {
            SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
            const MemField born = t->fieldByName(QStringLiteral("Nacido"));
            const MemField alta = t->fieldByName(QStringLiteral("Alta"));
            EXPECT_EQ(born.value().toDate(), day);
            EXPECT_TRUE(born.asDateTime().isValid());
            EXPECT_EQ(born.asDateTime().date(), day);
            EXPECT_EQ(born.asString(), day.toString(Qt::ISODate));
            EXPECT_TRUE(alta.asDateTime().isValid());
            EXPECT_EQ(alta.asDateTime(), WallClock::at(day));
            // The string form of a midnight shows a zero time with milliseconds.
            EXPECT_EQ(alta.asString(), day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00.000"));
            m_conn->exec(QStringLiteral("update persona set Nacido=?, Alta=? where Id=?"),
                { SqlValue::dateTime(born.asDateTime()), SqlValue::dateTime(alta.asDateTime()),
                    SqlValue::int64(t->fieldByName(QStringLiteral("Id")).asInteger()) });
            t->next();
        }
    };
    check("as inserted");
    check("as written back");
}

// Each test above runs once for each driver, under the names driverName gives.
INSTANTIATE_TEST_SUITE_P(
    Drivers, DriverRoundTrip, testing::Values(Driver::Sqlite, Driver::MariaDb, Driver::Odbc), driverName);

// The inner block ends the writing connection before the file is read raw. The key holds an
// apostrophe so it must be passed without breaking.
TEST(SqliteFiles, AnEncryptedFileOpensOnlyWithItsKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cifrada.db"));
    {
        SqliteConnection c(path, SqliteOptions { path, QStringLiteral("cl'ave"), true });
        c.exec(QStringLiteral("create table t (a text)"));
        c.exec(QStringLiteral("insert into t values(?)"), { SqlValue::text(QStringLiteral("secreto")) });
    }
    // the SQLite library in this process is SQLCipher's
    SqliteConnection probe(path, SqliteOptions { path, QStringLiteral("cl'ave"), false });
    // A non-empty cipher_version from the keyed connection shows the SQLite library in use is
    // SQLCipher.
    EXPECT_FALSE(probe.query(QStringLiteral("PRAGMA cipher_version"))
                     ->fieldByName(QStringLiteral("cipher_version"))
                     .asString()
                     .isEmpty());
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The file has neither the plain SQLite header nor the stored text.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("secreto"));

    // Opening with no key or the wrong key fails on the first statement. Only the original key
    // reads the row.
    SqliteConnection noKey(path, SqliteOptions { path, {}, false });
    EXPECT_THROW(noKey.query(QStringLiteral("select * from t")), CorvelError);
    SqliteConnection wrongKey(path, SqliteOptions { path, QStringLiteral("otra"), false });
    EXPECT_THROW(wrongKey.query(QStringLiteral("select * from t")), CorvelError);
    SqliteConnection right(path, SqliteOptions { path, QStringLiteral("cl'ave"), false });
    EXPECT_EQ(right.query(QStringLiteral("select * from t"))->fieldByName(QStringLiteral("a")).asString(),
        QStringLiteral("secreto"));
}

TEST(SqliteFiles, AMissingFileIsCreatedOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nueva.db"));
    // Without create, the first statement raises and no file is left behind.
    SqliteConnection noCreate(path, SqliteOptions { path, {}, false });
    EXPECT_THROW(noCreate.exec(QStringLiteral("create table t (a int)")), CorvelError);
    EXPECT_FALSE(QFile::exists(path));
    SqliteConnection create(path, SqliteOptions { path, {}, true });
    create.exec(QStringLiteral("create table t (a int)"));
    EXPECT_TRUE(QFile::exists(path));
    // a plain file stays readable by any SQLite reader
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The first 15 bytes are the plain SQLite header, so an unkeyed file is left unencrypted.
    EXPECT_TRUE(raw.read(15) == "SQLite format 3");
}

TEST(SqliteFiles, ExpressionColumnsTakeTheKindOfTheirValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.db"));
    SqliteConnection c(path, SqliteOptions { path, {}, true });
    auto t = c.query(QStringLiteral("select count(*) as Total, 1.5 as Real, 'x' as Texto, null as Nada"));
    // Kinds come from the values: count(*) gives Int64, 1.5 gives Double and 'x' gives Memo. Index
    // 1 is the first column, after RecId.
    EXPECT_EQ(t->fieldDef(1).kind, FieldKind::Int64);
    EXPECT_EQ(t->fieldDef(2).kind, FieldKind::Double);
    EXPECT_EQ(t->fieldDef(3).kind, FieldKind::Memo);
    EXPECT_TRUE(t->fieldByName(QStringLiteral("Nada")).isNull());

    // a join's columns of the same name stay apart
    c.exec(QStringLiteral("create table a (Id int, Nombre text)"));
    c.exec(QStringLiteral("insert into a values (1, 'uno')"));
    auto j = c.query(QStringLiteral("select x.Id, y.Id, x.Nombre from a x join a y on x.Id = y.Id"));
    // With RecId, three columns make four fields. The second Id gets the suffix "_1".
    ASSERT_EQ(j->fieldCount(), 4);
    EXPECT_EQ(j->fieldDef(1).name, QStringLiteral("Id"));
    EXPECT_EQ(j->fieldDef(2).name, QStringLiteral("Id_1"));
}

TEST(CommandTimeout, AStatementPastItsTimeIsStopped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lenta.db"));
    SqliteConnection c(path, SqliteOptions { path, {}, true });
    // The recursive query has no stopping condition, so only the timeout can end it.
    c.setCommandTimeout(1);
    const QString endless = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n) "
                                           "select count(*) from n");
    EXPECT_THROW(c.query(endless), CorvelError);
    // After the timeout raises, the same connection still answers once the timeout is set to 0.
    c.setCommandTimeout(0);
    EXPECT_EQ(c.query(QStringLiteral("select 1 as uno"))->fieldByName(QStringLiteral("uno")).asInteger(), 1);
}

TEST(CommandTimeout, MariaDbStopsAStatementPastItsTime)
{
    REQUIRE_MARIADB();
    const test::MariaDbServer s = test::mariaDbServer();
    MariaDbConnection c(
        QStringLiteral("timeout"), MariaDbOptions { s.host, s.port, s.user, s.password, {}, {} });
    c.setCommandTimeout(1);
    try {
        // Long enough that only the server's stop can end it before the test's own limit.
        c.query(QStringLiteral("select sleep(60) as s"));
        FAIL() << "expected the statement to be stopped";
    } catch (const CorvelError& e) {
        // The error must name max_statement_time, the server variable that stopped the statement,
        // so the limit is applied on the server.
        EXPECT_TRUE(e.message().contains(QStringLiteral("max_statement_time"))) << e.message().toStdString();
    }
    c.setCommandTimeout(0);
    // With the timeout set to 0, a query on the same connection returns its single row.
    EXPECT_EQ(c.query(QStringLiteral("select sleep(0) as s"))->recordCount(), 1);
}
