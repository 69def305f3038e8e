/*
 * Tests CacheTableLoader::replace against a SQLite cache file in a temporary directory. Each test
 * starts from a permiso table holding one row (Id 100) and a five-row in-memory result. The
 * result's column names differ from the table's only in case, and it has one extra column the
 * table lacks. The tests check that replace swaps the whole contents for the result, returns the
 * row count, undoes everything when one insert fails, and empties the table when the result is
 * empty.
 */
#include "shell/cache/CacheTableLoader.h"
#include "platform/core/CorvelError.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/MemTable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

class CacheTableLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Force Create Database makes the driver create c.db on first use, since the temporary
        // directory starts empty.
        m_cache = ConnectionFactory::create(ConnectStringKind::UniDac,
            QStringLiteral("Provider Name=sqlite;Database=%1;Force Create Database=True")
                .arg(m_dir.filePath("c.db")));
        m_cache->exec(QStringLiteral("create table permiso (Id INTEGER, Habilitado INTEGER, vx_Fecha REAL)"));
        // Row 100 stands for the old contents: it must be gone after a successful replace and
        // still present after a failed one.
        m_cache->exec(QStringLiteral("insert into permiso (Id) values (100)"));
        m_rows.addField(QStringLiteral("ID"), FieldKind::Int64);
        m_rows.addField(QStringLiteral("habilitado"), FieldKind::Int64);
        m_rows.addField(QStringLiteral("Sobrante"), FieldKind::Text);
        // Field indexes are 1-based. habilitado takes i % 2, giving 1,0,1,0,1, so the expected sum
        // of Habilitado is 3.
        for (int i = 1; i <= 5; ++i) {
            const int row = m_rows.appendRow();
            m_rows.setInt64(row, 1, i);
            m_rows.setInt64(row, 2, i % 2);
            m_rows.setText(row, 3, QStringLiteral("x"));
        }
    }

    QStringList ids()
    {
        QStringList out;
        // Ordering by Id gives a fixed list to compare, whatever order the loader inserted in.
        auto t = m_cache->query(QStringLiteral("select Id from permiso order by Id"));
        for (t->first(); !t->eof(); t->next())
            out << t->field(1).asString();
        return out;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_cache;
    MemTable m_rows;
};

} // namespace

TEST_F(CacheTableLoaderTest, ReplacesTheRowsMatchingColumnsByNameIgnoringCase)
{
    EXPECT_EQ(CacheTableLoader(*m_cache).replace(QStringLiteral("permiso"), m_rows), 5);
    EXPECT_EQ(ids(), QStringList({ "1", "2", "3", "4", "5" }));
    auto t = m_cache->query(QStringLiteral("select sum(Habilitado), count(vx_Fecha) from permiso"));
    EXPECT_EQ(t->field(1).asInteger(), 3);
    EXPECT_EQ(t->field(2).asInteger(), 0) << "columns the result lacks stay empty";
}

TEST_F(CacheTableLoaderTest, AFailureHalfWayLeavesTheTableAsItWas)
{
    // The trigger aborts the fourth insert, after rows 1 to 3 have already gone in, so those rows
    // must be rolled back as well.
    m_cache->exec(QStringLiteral("create trigger falla before insert on permiso when new.Id = 4 "
                                 "begin select raise(abort, 'fila rechazada'); end"));
    EXPECT_THROW(CacheTableLoader(*m_cache).replace(QStringLiteral("permiso"), m_rows), CorvelError);
    EXPECT_EQ(ids(), QStringList { "100" });
    // The connection is usable afterwards: no transaction was left open.
    m_cache->exec(QStringLiteral("drop trigger falla"));
    // A second replace on the same connection succeeding shows the failed one closed its
    // transaction.
    EXPECT_EQ(CacheTableLoader(*m_cache).replace(QStringLiteral("permiso"), m_rows), 5);
}

TEST_F(CacheTableLoaderTest, AnEmptyResultEmptiesTheTable)
{
    MemTable empty;
    empty.addField(QStringLiteral("Id"), FieldKind::Int64);
    // A result with a single column and no rows still clears every row, and the count returned is
    // 0.
    EXPECT_EQ(CacheTableLoader(*m_cache).replace(QStringLiteral("permiso"), empty), 0);
    EXPECT_TRUE(ids().isEmpty());
}
