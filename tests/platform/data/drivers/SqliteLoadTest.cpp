#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/BatchColumn.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// What a query of an encrypted file gives the user, value by value: texts of every sort, empty
// apart from NULL, sized columns cut, dates, and row counts on either side of the loader's blocks.
class SqliteLoad : public testing::Test {
protected:
    void SetUp() override
    {
        const QString path = m_dir.filePath(QStringLiteral("carga.db"));
        m_conn
            = std::make_unique<SqliteConnection>(path, SqliteOptions { path, QStringLiteral("clave"), true });
        m_conn->exec(QStringLiteral("create table t (Id integer primary key, Codigo varchar(5), Nota text, "
                                    "Alta datetime, Dia date, Monto double)"));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SqliteConnection> m_conn;
};

TEST_F(SqliteLoad, TextsReadBackAsStoredWithEmptyApartFromNull)
{
    QString longText;
    for (int i = 0; i < 40000; ++i)
        longText += QStringLiteral("ñ😀%1").arg(i % 10);
    const QString texts[] = {
        QStringLiteral("Peñalolén"),
        QStringLiteral("emoji 😀 🇪🇸"),
        QString::fromUtf8("\xef\xbb\xbf"
                          "bom"),
        QStringLiteral(""),
        QString(),
        longText,
    };
    for (const QString& s : texts) {
        m_conn->exec(QStringLiteral("insert into t (Codigo, Nota) values (?, ?)"),
            { s.isNull() ? SqlValue::null() : SqlValue::text(s),
                s.isNull() ? SqlValue::null() : SqlValue::text(s) });
    }
    // bytes written by other programs read as the library's decoder reads them
    const QByteArray raw[][2] = { { "41c3", "80ff" }, { "efbbbf626f6d", "61efbbbf" } };
    for (const auto& r : raw)
        m_conn->exec(
            QStringLiteral("insert into t (Codigo, Nota) values (cast(x'%1' as text), cast(x'%2' as text))")
                .arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1])));

    const auto t = m_conn->query(QStringLiteral("select Codigo, Nota from t order by Id"));
    ASSERT_EQ(t->rowCount(), 8);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t->isNull(row, 1), texts[row].isNull());
        EXPECT_EQ(t->isNull(row, 2), texts[row].isNull());
        EXPECT_EQ(t->textAt(row, 1), texts[row].left(5)) << "varchar(5) is cut to five characters";
        EXPECT_EQ(t->textAt(row, 2), texts[row]);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t->textAt(6 + i, 1), QString::fromUtf8(QByteArray::fromHex(raw[i][0])).left(5));
        EXPECT_EQ(t->textAt(6 + i, 2), QString::fromUtf8(QByteArray::fromHex(raw[i][1])));
    }
}

TEST_F(SqliteLoad, EveryRowArrivesWhateverTheCountAndDatesKeepTheirWallClock)
{
    // Large results are read in blocks on a second thread; long texts fill a block early. The
    // table's columns are given more room, one at a time, a little before a large result needs
    // it: a result may end there (60000) or go on through the room given (131073).
    for (const int rows : { 0, 1, 64, 65, 1000, 2047, 2048, 2049, 60000, 70001, 131073 }) {
        SCOPED_TRACE(rows);
        m_conn->exec(QStringLiteral("delete from t"));
        m_conn->exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into t select i, 'C' || i, 'nota ' || i, '2023-03-04 10:05:07.042', "
                           "'1990-02-28', i * 1.25 "
                           "from n where %1 > 0")
                .arg(rows));
        const auto t = m_conn->query(QStringLiteral("select * from t order by Id"));
        ASSERT_EQ(t->rowCount(), rows);
        ASSERT_EQ(t->recordCount(), rows);
        if (rows == 0) {
            EXPECT_TRUE(t->eof());
            continue;
        }
        EXPECT_EQ(t->recNo(), 1);
        const int last = rows - 1;
        EXPECT_EQ(t->int64At(last, 1), rows);
        EXPECT_EQ(t->textAt(last, 2), QStringLiteral("C%1").arg(rows).left(5));
        EXPECT_EQ(t->textAt(last, 3), QStringLiteral("nota %1").arg(rows));
        EXPECT_EQ(t->value(last, 4), QVariant(WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7, 42))));
        EXPECT_EQ(t->value(last, 5), QVariant(QDate(1990, 2, 28)));
        EXPECT_DOUBLE_EQ(t->doubleAt(last, 6), rows * 1.25);
        for (const int row : { 49151, 49152, 65535, 65536, 131071, 131072 }) {
            if (row >= rows)
                break;
            EXPECT_EQ(t->int64At(row, 1), row + 1) << row;
            EXPECT_EQ(t->textAt(row, 3), QStringLiteral("nota %1").arg(row + 1)) << row;
            EXPECT_DOUBLE_EQ(t->doubleAt(row, 6), (row + 1) * 1.25) << row;
        }
    }
}

// A large result is read on a second thread: what fails part-way, in the file or in a value the
// table cannot take, reaches the caller as on a small one, and the connection goes on working.
TEST_F(SqliteLoad, FailuresPartWayThroughALargeResultReachTheCaller)
{
    m_conn->exec(
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                       "insert into t (Id, Codigo, Nota) select i, 'C' || i, printf('%.5000c', 'x') "
                       "from n"));
    m_conn->exec(QStringLiteral("create table u (N integer)"));
    m_conn->exec(
        QStringLiteral("insert into u select case when Id = 15000 then 'quince mil' else Id end from t"));
    const struct {
        QString sql;
        QString error;
    } cases[] = {
        { QStringLiteral(
              "select Id, Nota, case when Id = 15000 then abs(-9223372036854775807 - 1) else Id end "
              "from t order by Id"),
            QStringLiteral("integer overflow") },
        { QStringLiteral("select N from u"), QStringLiteral("'quince mil' is not a valid") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            m_conn->query(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const CorvelError& e) {
            EXPECT_TRUE(e.message().contains(c.error)) << e.message().toStdString();
        }
        const auto t = m_conn->query(QStringLiteral("select count(*), max(length(Nota)) from t"));
        EXPECT_EQ(t->int64At(0, 1), 20000);
        EXPECT_EQ(t->int64At(0, 2), 5000);
    }
}

// Date texts as stored by this and other programs are read exactly when SQLite's own date and
// time functions read them, and as they read them; each case is also checked against SQLite's
// julianday() of the same text. A date column holds the day of the reading.
TEST_F(SqliteLoad, DateTextsReadAsSqliteReadsThem)
{
    struct Case {
        const char* text;
        QDateTime reading; // invalid: NULL
    };
    const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        return WallClock::at(QDate(y, mo, d), QTime(h, mi, s, ms));
    };
    const QDateTime none;
    const Case cases[] = {
        { "2023-03-04", at(2023, 3, 4) },
        { "2023-03-04 ", at(2023, 3, 4) },
        { "2023-03-04 10:05", at(2023, 3, 4, 10, 5) },
        { "2023-03-04T10:05:07", at(2023, 3, 4, 10, 5, 7) },
        { "2023-03-04 10:05:07.4", at(2023, 3, 4, 10, 5, 7, 400) },
        { "2023-03-04 10:05:07.42", at(2023, 3, 4, 10, 5, 7, 420) },
        { "2023-03-04 10:05:07.042 ", at(2023, 3, 4, 10, 5, 7, 42) },
        { "2023-03-04 10:05:07.0429Z", at(2023, 3, 4, 10, 5, 7, 42) }, // whole milliseconds, cut
        { "2023-03-04  10:05", at(2023, 3, 4, 10, 5) },
        { "2023-03-04 10:05:07+03:00", at(2023, 3, 4, 7, 5, 7) },
        { "2023-03-04 22:00 -03:00", at(2023, 3, 5, 1, 0) },
        { "2023-03-04 24:00", at(2023, 3, 5) },
        { "2023-02-30 10:00", at(2023, 3, 2, 10, 0) },
        { "2023-04-31", at(2023, 5, 1) },
        { "1900-02-29", at(1900, 3, 1) },
        { "10:30", at(2000, 1, 1, 10, 30) },
        { "2460000.5", at(2023, 2, 25) },
        { "0001-01-01 00:00:00.000", at(1, 1, 1) },
        { "1582-10-10", at(1582, 10, 10) },
        { "1899-12-30", at(1899, 12, 30) },
        { "2000-02-29 12:00", at(2000, 2, 29, 12, 0) },
        { "9999-12-31 23:59:59.999", at(9999, 12, 31, 23, 59, 59, 999) },
        { " 2023-03-04", none },
        { "2023-03-04 10:05:07.", none },
        { "2023-03-04 10:05:0", none },
        { "2023-03-04 10:05:07.x", none },
        { "2023-03-04x", none },
        { "2023-13-01", none },
        { "2023-00-10", none },
        { "2023-01-00", none },
        { "2023-03-04 23:60", none },
        { "2023-03-04 10:05:60", none },
        { "2023-03-04 1:05", none },
        { "2023-03-04+10:05", none },
        { "2023-3-4", none },
        { "+023-03-04", none }, // not the year 1 BC
        { "-001-03-04", none },
        { "2023/03/04", none },
        { "ayer", none },
        { "", none },
    };
    int id = 0;
    for (const Case& c : cases)
        m_conn->exec(QStringLiteral("insert into t (Id, Nota, Alta, Dia) values (?, ?, ?, ?)"),
            { SqlValue::int64(++id), SqlValue::text(QString::fromLatin1(c.text)),
                SqlValue::text(QString::fromLatin1(c.text)), SqlValue::text(QString::fromLatin1(c.text)) });
    // "now" is read by SQLite as the moment of reading, which no stored date is
    m_conn->exec(
        QStringLiteral("insert into t (Id, Alta, Dia) values (?, 'now', 'now')"), { SqlValue::int64(++id) });

    const auto t = m_conn->query(QStringLiteral("select Alta, Dia from t order by Id"));
    const auto sqlite = m_conn->query(
        QStringLiteral("select ifnull(julianday(Nota), -1.0) - 2415018.5 as J from t order by Id"));
    ASSERT_EQ(t->rowCount(), int(std::size(cases)) + 1);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t->isNull(row, 1), !c.reading.isValid());
        EXPECT_EQ(t->isNull(row, 2), !c.reading.isValid());
        if (c.reading.isValid()) {
            EXPECT_EQ(t->value(row, 1), QVariant(c.reading));
            EXPECT_EQ(t->value(row, 2), QVariant(c.reading.date()));
        }
        // SQLite's own reading of the same text (days since 1899-12-30; below zero when none)
        const double days = sqlite->doubleAt(row, 1);
        EXPECT_EQ(t->isNull(row, 1), days < -2415018.0);
        if (!t->isNull(row, 1)) {
            t->setRecNo(row + 1);
            EXPECT_NEAR(t->field(1).asFloat(), days, 5e-9);
            EXPECT_EQ(t->field(2).asFloat(), std::floor(days + 1e-9));
        }
    }
    EXPECT_TRUE(t->isNull(int(std::size(cases)), 1));
    EXPECT_TRUE(t->isNull(int(std::size(cases)), 2));
}

// A time column reads its texts as SQLite's time() does.
TEST_F(SqliteLoad, TimeTextsReadAsSqliteReadsThem)
{
    m_conn->exec(QStringLiteral("create table h (Id integer, Hora time)"));
    m_conn->exec(
        QStringLiteral("insert into h values (1, '10:30'), (2, '10:30:15.5 '), (3, '2023-03-04 23:59:59'), "
                       "(4, '24:00'), (5, '10:61'), (6, 'mediodia')"));
    const auto t = m_conn->query(QStringLiteral("select Hora from h order by Id"));
    const QVariant expected[]
        = { QTime(10, 30), QTime(10, 30, 15, 500), QTime(23, 59, 59), QTime(0, 0), QVariant(), QVariant() };
    ASSERT_EQ(t->rowCount(), int(std::size(expected)));
    for (int row = 0; row < t->rowCount(); ++row)
        EXPECT_EQ(t->value(row, 1), expected[row]) << row;
}

} // namespace

namespace {

// Every kind, with the values that tend to go wrong: empty apart from NULL, non-ASCII text.
void fillKinds(MemTable& t)
{
    t.addField(QStringLiteral("N"), FieldKind::Int64);
    t.addField(QStringLiteral("Si"), FieldKind::Bool);
    t.addField(QStringLiteral("Monto"), FieldKind::Double);
    t.addField(QStringLiteral("Nombre"), FieldKind::Text, 20);
    t.addField(QStringLiteral("Datos"), FieldKind::Blob);
    t.addField(QStringLiteral("Alta"), FieldKind::DateTime);
    t.addField(QStringLiteral("Dia"), FieldKind::Date);
    const QVariantList rows[] = {
        { 1, true, 2.5, QStringLiteral("Peñalolén 😀"), QByteArray("\x00\x01", 2),
            WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7, 42)), QDate(1990, 2, 28) },
        { 2, false, -0.0, QStringLiteral(""), QByteArray(""), WallClock::at(QDate(1899, 12, 30), QTime(0, 0)),
            QDate(2024, 2, 29) },
        { QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
    };
    for (const QVariantList& values : rows) {
        const int row = t.appendRow();
        for (int f = 0; f < values.size(); ++f)
            t.setValue(row, f + 1, values[f]);
    }
}

} // namespace

TEST_F(SqliteLoad, ColumnBatchesStoreWhatRowByRowBindingStores)
{
    MemTable t;
    fillKinds(t);
    const QString columns
        = QStringLiteral("N int, Si int, Monto double, Nombre text, Datos blob, Alta text, Dia real");
    m_conn->exec(QStringLiteral("create table a (%1)").arg(columns));
    m_conn->exec(QStringLiteral("create table b (%1)").arg(columns));
    std::vector<BatchColumn> binding;
    for (int f = 1; f < t.fieldCount(); ++f)
        binding.push_back({ f, f == 7 }); // the date as a day number, the date-time as text
    const QString insert = QStringLiteral("insert into %1 values (?,?,?,?,?,?,?)");
    EXPECT_EQ(m_conn->execBatch(insert.arg("a"), t, binding), 3);
    EXPECT_EQ(m_conn->execBatch(insert.arg("b"), t.rowCount(),
                  [&](qint64 row, SqlParams& params) {
                      for (const BatchColumn& c : binding)
                          params.append(c.valueAt(t, int(row)));
                  }),
        3);

    const QString shown = QStringLiteral(
        "select group_concat(quote(N) || typeof(N) || quote(Si) || quote(Monto) || quote(Nombre) || "
        "quote(Datos) || quote(Alta) || quote(Dia), '|') from %1");
    const QString a = m_conn->query(shown.arg("a"))->field(1).asString();
    EXPECT_EQ(a, m_conn->query(shown.arg("b"))->field(1).asString());
    EXPECT_EQ(a.toStdString(),
        std::string("1integer12.5'Peñalolén 😀'X'0001''2023-03-04 10:05:07.042'32932.0|"
                    "2integer00.0''X'''1899-12-30 00:00:00'45351.0|NULLnullNULLNULLNULLNULLNULLNULL"));
}
