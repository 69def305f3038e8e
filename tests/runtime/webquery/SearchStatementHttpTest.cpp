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
void buscar(const QString& params, SqlEscapes escapes)
{
    const QString sentencia
        = QStringLiteral("select Id, Nombre from cliente where upper(Nombre) like '%@Buscar%' order by Id");
    const struct {
        const char* texto;
        int filas;
    } casos[] = {
        { "", 2 },
        { "O'BRIEN", 1 },
        { "' OR '1'='1", 0 },
        { "'; DROP TABLE cliente; --", 0 },
        { "\\' OR 1=1 -- ", 0 },
        { "\\", 0 },
    };
    for (const auto& c : casos) {
        TvxQuery q;
        q.setParametrosConexion(params);
        q.setSQL(SearchStatement::literal(sentencia, QString::fromUtf8(c.texto), escapes));
        q.Open();
        EXPECT_EQ(q.RecordCount(), c.filas) << c.texto;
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
        "create table cliente(Id integer primary key, Nombre varchar(80));"
        "insert into cliente values (1, 'Ana'), (2, 'O''Brien');");
    buscar(httpParameters("SQLITE",
               QStringLiteral("URL=%1;Servidor=;Puerto=;Usuario=;Clave=;Nombre_base=central.db;")
                   .arg(standIn.service->queryUrl())),
        SqlEscapes::Standard);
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
    buscar(params, SqlEscapes::Backslash);
}

} // namespace
