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
    for (const int rows : { 0, 1, 64, 65, 1000 }) {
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

} // namespace
