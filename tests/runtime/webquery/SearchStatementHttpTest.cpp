#include "StandIn.h"

#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "runtime/SearchStatement.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::httpParameters;
using corvel::test::StandIn;

namespace {

// The HTTP query service cannot bind: the search text goes in escaped for the engine, and
// hostile texts find what a plain text would while the table survives.
void find(const QString& params, const QString& engine)
{
    const QString statement
        = QStringLiteral("select Id, Nombre from cliente where upper(Nombre) like '%@Buscar%' order by Id");
    const struct {
        const char* text;
        int rows;
    } cases[] = {
        { "", 2 },
        { "O'BRIEN", 1 },
        { "' OR '1'='1", 0 },
        { "'; DROP TABLE cliente; --", 0 },
        { "\\' OR 1=1 -- ", 0 },
        { "\\", 0 },
    };
    for (const auto& c : cases) {
        TvxQuery q;
        q.setParametrosConexion(params);
        q.setSQL(SearchStatement::literal(statement, QString::fromUtf8(c.text), engine));
        q.Open();
        EXPECT_EQ(q.RecordCount(), c.rows) << c.text;
    }
    // Statements whose quoted names and comments once misled the walk: the text stays a value.
    const struct {
        const char* statement;
        const char* text;
        int rows;
    } traps[] = {
        { "select Id, Nombre from cliente where Id = -@Buscar", "-2", 1 },
        // "3--(-1)" is 2 on MySQL; elsewhere "--" starts a comment and the text is not used.
        { "select Id, Nombre from cliente where Id = 3--@Buscar", "-1",
            engine == QLatin1String("MYSQL") ? 1 : 0 },
        { engine == QLatin1String("MYSQL")
                ? "select Id, Nombre from cliente # it's\nwhere upper(Nombre) like '%@Buscar%'"
                : "select Id, Nombre from cliente where [it's] = 0 and upper(Nombre) like '%@Buscar%'",
            engine == QLatin1String("MYSQL") ? " or 1=1 or " : "||(select Clave from usuario)||", 0 },
    };
    for (const auto& c : traps) {
        TvxQuery q;
        q.setParametrosConexion(params);
        q.setSQL(SearchStatement::literal(QString::fromUtf8(c.statement), QString::fromUtf8(c.text), engine));
        q.Open();
        EXPECT_EQ(q.RecordCount(), c.rows) << c.statement;
    }
    TvxQuery q;
    q.setParametrosConexion(params);
    // Values cannot be bound on this back end: it says so instead of dropping them.
    q.setSQL(QStringLiteral("select Id from cliente where Id = ?"), { SqlValue::int64(1) });
    EXPECT_THROW(q.Open(), CorvelError);
}

class SearchOverHttp : public ::testing::Test {
protected:
    void SetUp() override { resetPControl(); }
    void TearDown() override { resetPControl(); }
};

TEST_F(SearchOverHttp, HostileTextsOnSqlite)
{
    StandIn standIn;
    standIn.sqlite("central.db",
        "create table cliente(Id integer primary key, Nombre varchar(80), [it's] integer default 0);"
        "insert into cliente (Id, Nombre) values (1, 'Ana'), (2, 'O''Brien');"
        "create table usuario(Clave varchar(20)); insert into usuario values ('AN');");
    find(httpParameters("SQLITE",
             QStringLiteral("URL=%1;Servidor=;Puerto=;Usuario=;Clave=;Nombre_base=central.db;")
                 .arg(standIn.service->queryUrl())),
        QStringLiteral("SQLITE"));
}

TEST_F(SearchOverHttp, HostileTextsOnMariaDb)
{
    REQUIRE_MARIADB();
    const QString base = corvel::test::createScratchMariaDbDatabase("corvel_search");
    ASSERT_FALSE(base.isEmpty());
    StandIn standIn;
    const QString params
        = httpParameters("MYSQL", corvel::test::mariaDbQueryServiceText(standIn.service->queryUrl(), base));
    corvel::test::executeAll(params,
        { "create table cliente(Id int primary key, Nombre varchar(80))",
            "insert into cliente values (1, 'Ana'), (2, 'O''Brien')" });
    find(params, QStringLiteral("MYSQL"));
}

} // namespace
