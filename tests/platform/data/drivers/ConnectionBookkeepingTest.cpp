/*
 * Tests the bookkeeping the Connection base class does around its driver hooks, using
 * RecordingConnection, a stub that logs each hook call and answers queries with one row. Covered
 * are how insert gets the new key for each InsertKeyMethod, refusal of writes on read-only
 * sources, lazy opening and reconnecting, caching of table columns, ConnectionCache sharing one
 * connection per kind and exact string, and the ConnectionBehaviour chosen from an ODBC product
 * name.
 */
#include "platform/core/CorvelError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Records what reaches the driver; answers a query with one row holding `answer`.
class RecordingConnection : public Connection {
public:
    RecordingConnection(const QString& cs, const ConnectionBehaviour& b)
        : Connection(cs, b)
    {
    }
    // Each entry names the hook with its SQL and the parameter count, so tests can check exactly
    // what reached the driver and in what order.
    QStringList log;
    // Tests set this to false to make the next liveness check fail. doOpen sets it back to true.
    bool alive = true;
    int opens = 0;
    qint64 driverId = 0;
    qint64 answer = 0;

protected:
    // Setting alive again lets a reconnect recover, so the statement after it can proceed.
    void doOpen() override
    {
        ++opens;
        alive = true;
        log << QStringLiteral("open");
    }
    void doClose() override { log << QStringLiteral("close"); }
    bool doIsAlive() override { return alive; }
    // Every exec reports one affected row.
    qint64 doExec(const QString& sql, const SqlParams& params) override
    {
        log << QStringLiteral("exec %1 [%2]").arg(sql).arg(params.size());
        return 1;
    }
    // The answer goes into field 1, because field 0 is the hidden RecId.
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override
    {
        log << QStringLiteral("query %1 [%2]").arg(sql).arg(params.size());
        into.addField(QStringLiteral("k"), FieldKind::Int64);
        into.open();
        into.setInt64(into.appendRow(), 1, answer);
    }
    // This hook only matters for behaviours that take the key from the driver, as the native
    // MariaDB case shows.
    qint64 doDriverInsertId() override { return driverId; }
};

} // namespace

// The one parameter must reach the driver unchanged, which the "[1]" in each log line confirms.
TEST(ConnectionBookkeeping, InsertedKeyFollowsTheEngine)
{
    const SqlParams one { SqlValue::text(QStringLiteral("x")) };
    {
        RecordingConnection c(QStringLiteral("mssql"),
            ConnectionBehaviour::forOdbcProduct(QStringLiteral("Microsoft SQL Server")));
        c.answer = 41;
        // For SQL Server, insert wraps the statement with SET NOCOUNT ON and a scope_identity()
        // select in one query, and reads the key from its single row.
        EXPECT_EQ(c.insert(QStringLiteral("insert into t (a) values(?)"), one), 41);
        // One batch on one connection: the key comes from the insert's own scope.
        EXPECT_EQ(c.log,
            QStringList({ QStringLiteral("open"),
                QStringLiteral("query SET NOCOUNT ON; insert into t (a) values(?); select "
                               "scope_identity() as NuevoId [1]") }));
        // lastInsertId keeps the key from the last insert.
        EXPECT_EQ(c.lastInsertId(), 41);
    }
    {
        RecordingConnection c(
            QStringLiteral("maria-odbc"), ConnectionBehaviour::forOdbcProduct(QStringLiteral("MariaDB")));
        c.answer = 7;
        // MariaDB through ODBC runs the insert with exec, then a separate last_insert_id() query
        // with no parameters. mid(1) skips the "open" entry.
        EXPECT_EQ(c.insert(QStringLiteral("insert into t (a) values(?)"), one), 7);
        EXPECT_EQ(c.log.mid(1),
            QStringList({ QStringLiteral("exec insert into t (a) values(?) [1]"),
                QStringLiteral("query select last_insert_id() [0]") }));
    }
    {
        RecordingConnection c(QStringLiteral("native"), ConnectionBehaviour::mariaDb());
        c.driverId = 12;
        EXPECT_EQ(c.insert(QStringLiteral("insert into t (a) values(?)"), one), 12);
    }
    {
        RecordingConnection c(
            QStringLiteral("other"), ConnectionBehaviour::forOdbcProduct(QStringLiteral("PostgreSQL")));
        // A product with no key method gives 0.
        EXPECT_EQ(c.insert(QStringLiteral("insert into t (a) values(?)"), one), 0);
    }
}

TEST(ConnectionBookkeeping, AccessSourcesRefuseWrites)
{
    RecordingConnection c(
        QStringLiteral("mdb"), ConnectionBehaviour::forOdbcProduct(QStringLiteral("MDBTOOLS libmdbodbc.so")));
    // MDBTools sources are marked read-only. exec and insert raise before reaching the driver,
    // while query still runs.
    EXPECT_TRUE(c.behaviour().readOnly);
    EXPECT_THROW(c.exec(QStringLiteral("update t set a=1")), CorvelError);
    EXPECT_THROW(c.insert(QStringLiteral("insert into t (a) values(1)")), CorvelError);
    EXPECT_NO_THROW(c.query(QStringLiteral("select * from t")));
}

TEST(ConnectionBookkeeping, OpensLazilyOnceAndReconnectsADeadLinkBeforeTheNextStatement)
{
    RecordingConnection c(QStringLiteral("x"), ConnectionBehaviour::sqlite());
    // Constructing does not open. The first statement opens the link, and later ones reuse it.
    EXPECT_FALSE(c.isOpen());
    c.exec(QStringLiteral("a"));
    c.exec(QStringLiteral("b"));
    EXPECT_EQ(c.opens, 1);
    // The link is checked before each statement, and a dead one is reopened before the statement
    // is sent.
    c.alive = false;
    c.exec(QStringLiteral("c"));
    EXPECT_EQ(c.opens, 2);
    // the statement that found the link dead was sent once, after the reconnect
    EXPECT_EQ(c.log.filter(QStringLiteral("exec c")).size(), 1);
}

// The column list comes from an empty "where 1=0" query. A second call for the same table is
// served from a cache, so only one query is logged.
TEST(ConnectionBookkeeping, TableColumnsAreAskedOncePerTable)
{
    RecordingConnection c(QStringLiteral("x"), ConnectionBehaviour::sqlite());
    const QList<FieldDef> cols = c.tableColumns(QStringLiteral("mn_tabla"));
    // The hidden RecId is left out of the returned columns.
    ASSERT_EQ(cols.size(), 1);
    EXPECT_EQ(cols[0].name, QStringLiteral("k"));
    c.tableColumns(QStringLiteral("mn_tabla"));
    EXPECT_EQ(c.log.filter(QStringLiteral("query")).size(), 1);
    EXPECT_EQ(c.log.last(), QStringLiteral("query select * from mn_tabla where 1=0 [0]"));
}

// The key is the kind plus the exact, case-sensitive text: s, s.toUpper() and s read as OLE DB
// make 3 connections. Adding 20 more gives 23, none evicted, and each one built once by the
// factory.
TEST(ConnectionCache, SharesOneConnectionPerExactStringWithoutLimit)
{
    int made = 0;
    ConnectionCache cache([&made](ConnectStringKind, const QString& cs) {
        ++made;
        return std::make_unique<RecordingConnection>(cs, ConnectionBehaviour::sqlite());
    });
    const QString s = QStringLiteral("Provider Name=SQLite;Database=a.db");
    const auto a = cache.connection(ConnectStringKind::UniDac, s);
    const auto b = cache.connection(ConnectStringKind::UniDac, s);
    EXPECT_EQ(a.get(), b.get());
    const auto upper = cache.connection(ConnectStringKind::UniDac, s.toUpper());
    EXPECT_NE(a.get(), upper.get());
    // the same text read as an OLE DB string is another connection
    EXPECT_NE(a.get(), cache.connection(ConnectStringKind::OleDb, s).get());
    for (int i = 0; i < 20; ++i)
        cache.connection(
            ConnectStringKind::UniDac, QStringLiteral("Provider Name=SQLite;Database=%1.db").arg(i));
    EXPECT_EQ(cache.size(), 23);
    EXPECT_EQ(made, 23);
}

// Each case gives the product text a driver reports and the engine, key method, read-only flag and
// narrow-text flag it must map to.
TEST(ConnectionBehaviour, ChosenByTheProductAnOdbcDriverReports)
{
    struct Case {
        const char* product;
        const char* engine;
        InsertKeyMethod key;
        bool readOnly;
        bool narrowText;
    } cases[] = {
        { "Microsoft SQL Server libtdsodbc.so", "MSSQL", InsertKeyMethod::SameBatch, false, true },
        { "MariaDB libmaodbc.so", "MYSQL", InsertKeyMethod::FollowUpQuery, false, false },
        { "MySQL", "MYSQL", InsertKeyMethod::FollowUpQuery, false, false },
        { "MDBTOOLS libmdbodbc.so", "ACCESS", InsertKeyMethod::None, true, false },
        { "ACCESS", "ACCESS", InsertKeyMethod::None, true, false },
        { "PostgreSQL psqlodbcw.so", "", InsertKeyMethod::None, false, false },
    };
    for (const Case& c : cases) {
        // Matching looks at a product name that may be followed by the library file name. An
        // unknown product gets an empty engine and no key method.
        const ConnectionBehaviour b = ConnectionBehaviour::forOdbcProduct(QString::fromLatin1(c.product));
        EXPECT_EQ(b.engine.toStdString(), c.engine) << c.product;
        EXPECT_EQ(b.insertKey, c.key) << c.product;
        EXPECT_EQ(b.readOnly, c.readOnly) << c.product;
        EXPECT_EQ(b.narrowTextParameters, c.narrowText) << c.product;
    }
}
