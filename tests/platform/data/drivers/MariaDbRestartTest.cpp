#include "platform/core/CorvelError.h"
#include "platform/data/MariaDbConnection.h"
#include "platform/data/MemTable.h"
#include "support/PrivateMariaDbServer.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::PrivateMariaDbServer;

namespace {

qint64 count(Connection& c)
{
    return c.query(QStringLiteral("select count(*) as n from t where a > ?"), { SqlValue::int64(0) })
        ->fieldByName(QStringLiteral("n"))
        .asInteger();
}

MariaDbOptions options(const PrivateMariaDbServer& server, const QString& socket)
{
    return { QStringLiteral("127.0.0.1"), server.port(), PrivateMariaDbServer::user(),
        PrivateMariaDbServer::password(), PrivateMariaDbServer::database(), socket };
}

} // namespace

// A server restarted while the user keeps working, each statement moments after the last.
TEST(MariaDbRestart, TheNextStatementReconnectsAndNoneRunsTwice)
{
    REQUIRE_MARIADB_PROGRAMS();
    PrivateMariaDbServer server;
    ASSERT_TRUE(server.start());
    MariaDbConnection tcp(QStringLiteral("tcp"), options(server, {}));
    MariaDbConnection local(QStringLiteral("socket"), options(server, server.socket()));
    tcp.setCommandTimeout(60);
    tcp.exec(QStringLiteral("create table t (a int)"));
    tcp.exec(QStringLiteral("insert into t values (?)"), { SqlValue::int64(1) });
    EXPECT_EQ(count(local), 1);

    // Preparing runs nothing: a prepared statement goes out on a new link at once.
    ASSERT_TRUE(server.stop());
    ASSERT_TRUE(server.start());
    EXPECT_EQ(count(tcp), 1);
    // The new link keeps the statement time limit.
    EXPECT_EQ(tcp.query(QStringLiteral("select @@max_statement_time as s"))
                  ->fieldByName(QStringLiteral("s"))
                  .asInteger(),
        60);

    // A text statement runs as it arrives, so one lost on the broken link fails and is not sent
    // again; the next statement, moments later, reconnects, on either kind of link.
    ASSERT_TRUE(server.stop());
    ASSERT_TRUE(server.start());
    for (MariaDbConnection* c : { &tcp, &local }) {
        EXPECT_THROW(c->exec(QStringLiteral("insert into t values (2)")), CorvelError)
            << c->connectString().toStdString();
        EXPECT_NO_THROW(c->exec(QStringLiteral("insert into t values (3)")))
            << c->connectString().toStdString();
    }
    EXPECT_EQ(count(tcp), 3);

    // A server still down says so, and the statement after it is back works.
    ASSERT_TRUE(server.stop());
    EXPECT_THROW(count(tcp), CorvelError);
    ASSERT_TRUE(server.start());
    EXPECT_EQ(count(tcp), 3);
}
