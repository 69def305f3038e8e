#include "platform/core/CorvelError.h"
#include "platform/data/BatchColumn.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"

#include <QTemporaryDir>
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
    // Large results are read in blocks on a second thread; long texts fill a block early.
    for (const int rows : { 0, 1, 64, 65, 1000, 2047, 2048, 2049, 70001 }) {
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
        EXPECT_EQ(t->value(last, 4), QVariant(QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 42))));
        EXPECT_EQ(t->value(last, 5), QVariant(QDate(1990, 2, 28)));
        EXPECT_DOUBLE_EQ(t->doubleAt(last, 6), rows * 1.25);
    }
}

TEST_F(SqliteLoad, DatesThatAreNoDatesReadAsNull)
{
    m_conn->exec(QStringLiteral(
        "insert into t (Id, Alta, Dia) values (1, '2023-02-30 10:00', 'ayer'), (2, '2023-03-04T23:59:59', "
        "'2024-02-29 08:00'), (3, '2023-03-04 24:00', '2023-13-01')"));
    const auto t = m_conn->query(QStringLiteral("select Alta, Dia from t order by Id"));
    EXPECT_TRUE(t->isNull(0, 1));
    EXPECT_TRUE(t->isNull(0, 2));
    EXPECT_EQ(t->value(1, 1), QVariant(QDateTime(QDate(2023, 3, 4), QTime(23, 59, 59))));
    EXPECT_EQ(t->value(1, 2), QVariant(QDate(2024, 2, 29)));
    EXPECT_TRUE(t->isNull(2, 1));
    EXPECT_TRUE(t->isNull(2, 2));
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

// Date texts as stored by this and other programs, read into a date-time and a date column.
TEST_F(SqliteLoad, DateTextsReadAsTheirWallClockOrNull)
{
    struct Case {
        const char* text;
        QDateTime dateTime; // invalid: NULL
        QDate date; // invalid: NULL
    };
    const QDateTime none;
    const Case cases[] = {
        { "2023-03-04", QDateTime(QDate(2023, 3, 4), QTime(0, 0)), QDate(2023, 3, 4) },
        { "2023-03-04 10:05", QDateTime(QDate(2023, 3, 4), QTime(10, 5)), QDate(2023, 3, 4) },
        { "2023-03-04T10:05:07", QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7)), QDate(2023, 3, 4) },
        { "2023-03-04 10:05:07.", QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7)), QDate(2023, 3, 4) },
        { "2023-03-04 10:05:07.4", QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 400)), QDate(2023, 3, 4) },
        { "2023-03-04 10:05:07.42", QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 420)), QDate(2023, 3, 4) },
        { "2023-03-04 10:05:07.0429Z", QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 42)), QDate(2023, 3, 4) },
        { "2023-03-04 10:05:0", QDateTime(QDate(2023, 3, 4), QTime(10, 5)), QDate(2023, 3, 4) },
        { "0001-01-01 00:00:00.000", QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDate(1, 1, 1) },
        { "1582-10-10", QDateTime(QDate(1582, 10, 10), QTime(0, 0)), QDate(1582, 10, 10) },
        { "1899-12-30", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QDate(1899, 12, 30) },
        { "2000-02-29 12:00", QDateTime(QDate(2000, 2, 29), QTime(12, 0)), QDate(2000, 2, 29) },
        { "9999-12-31 23:59:59.999", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
            QDate(9999, 12, 31) },
        { "0000-01-01", none, {} },
        { "1900-02-29", none, {} },
        { "2023-04-31", none, {} },
        { "2023-00-10", none, {} },
        { "2023-01-00", none, {} },
        { "2023-03-04 23:60", none, {} },
        { "2023-03-04 10:05:60", none, {} },
        { "2023-03-04 10:05:07.x", none, {} },
        { "2023-03-04 1:05", none, {} },
        { "2023-03-04+10:05", none, {} },
        { "2023-3-4", none, {} },
        { "+023-03-04", none, {} }, // not the year 1 BC
        { "-001-03-04", none, {} },
        { "2023/03/04", none, {} },
        { "", none, {} },
    };
    for (const Case& c : cases)
        m_conn->exec(QStringLiteral("insert into t (Alta, Dia) values (?, ?)"),
            { SqlValue::text(QString::fromLatin1(c.text)), SqlValue::text(QString::fromLatin1(c.text)) });
    const auto t = m_conn->query(QStringLiteral("select Alta, Dia from t order by Id"));
    ASSERT_EQ(t->rowCount(), int(std::size(cases)));
    for (int row = 0; row < t->rowCount(); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t->isNull(row, 1), !c.dateTime.isValid());
        EXPECT_EQ(t->isNull(row, 2), !c.date.isValid());
        if (c.dateTime.isValid()) {
            EXPECT_EQ(t->value(row, 1), QVariant(c.dateTime));
        }
        if (c.date.isValid()) {
            EXPECT_EQ(t->value(row, 2), QVariant(c.date));
        }
    }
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
            QDateTime(QDate(2023, 3, 4), QTime(10, 5, 7, 42)), QDate(1990, 2, 28) },
        { 2, false, -0.0, QStringLiteral(""), QByteArray(""), QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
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
                    "2integer00.0''X'''1899-12-30 00:00:00.000'45351.0|NULLnullNULLNULLNULLNULLNULLNULL"));
}
