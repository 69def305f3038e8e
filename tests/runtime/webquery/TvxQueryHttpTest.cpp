#include "StandIn.h"

#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::httpParameters;
using corvel::test::StandIn;

namespace {

// Insert with key, update with an apostrophe, select and a failing statement, all built by
// the query object and carried by the HTTP back end.
void roundTrip(const QString& params)
{
    {
        // The table starts empty, so the first insert must report key 1 and the next one key 2.
        TvxQuery q;
        q.setParametrosConexion(params);
        q.setTableName("cliente");
        q.AddField("Nombre", QStringLiteral("Ana"));
        q.AddField("Saldo", 1.5);
        q.Insert();
        EXPECT_EQ(q.LlaveInsertada(), 1);
        // After `Close` the table name is set again before the second insert. That row sends only
        // `Nombre`, so its `Saldo` is never given.
        q.Close();
        q.setTableName("cliente");
        q.AddField("Nombre", QStringLiteral("Eva"));
        q.Insert();
        EXPECT_EQ(q.LlaveInsertada(), 2);
    }
    {
        TvxQuery q;
        q.setParametrosConexion(params);
        q.setTableName("cliente");
        q.AddField("Nombre", QStringLiteral("O'Brien"));
        q.AddFilter("Id", 2);
        q.Update();
    }
    TvxQuery q;
    q.setParametrosConexion(params);
    q.setTableName("cliente");
    q.AddField("Id");
    q.AddField("Nombre");
    q.AddField("Saldo");
    // Ordering by Id makes "Ana" the first row and the updated row 2 the second, which the checks
    // below rely on.
    q.AddOrderBy("Id");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("Nombre").asString(), "Ana");
    EXPECT_EQ(q.FieldByName("Saldo").asFloat(), 1.5);
    q.Next();
    EXPECT_EQ(q.FieldByName("Id").asInteger(), 2);
    EXPECT_EQ(q.FieldByName("Nombre").asString(), "O'Brien");
    // On the last row `Eof` is still false. Only the `Next` past it sets `Eof`.
    EXPECT_FALSE(q.Eof());
    q.Next();
    EXPECT_TRUE(q.Eof());

    TvxQuery bad;
    bad.setParametrosConexion(params);
    bad.setSQL("select * from no_existe");
    try {
        bad.Open();
        // This is reached only when `Open` returns without throwing.
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith("Error de base de datos [")) << e.message().toStdString();
    }
}

class TvxQueryOverHttp : public ::testing::Test {
protected:
    // `PControl` is reset on both sides so that global state from other tests does not leak into
    // or out of these.
    void SetUp() override { resetPControl(); }
    void TearDown() override { resetPControl(); }
};

TEST_F(TvxQueryOverHttp, roundTripOnSqlite)
{
    StandIn standIn;
    standIn.sqlite(
        "central.db", "create table cliente(Id integer primary key, Nombre varchar(80), Saldo real);");
    roundTrip(httpParameters("SQLITE",
        QStringLiteral("URL=%1;Servidor=;Puerto=;Usuario=;Clave=;Nombre_base=central.db;")
            .arg(standIn.service->queryUrl())));
}

TEST_F(TvxQueryOverHttp, roundTripOnMariaDb)
{
    REQUIRE_MARIADB();
    const QString base = corvel::test::createScratchMariaDbDatabase("corvel_vxhttp");
    ASSERT_FALSE(base.isEmpty());
    StandIn standIn;
    const QString params
        = httpParameters("MYSQL", corvel::test::mariaDbQueryServiceText(standIn.service->queryUrl(), base));
    // The table is created through the same HTTP parameters before the round trip. With
    // auto_increment, the keys start at 1 as `roundTrip` expects.
    corvel::test::execute(
        params, "create table cliente(Id int auto_increment primary key, Nombre varchar(80), Saldo double)");
    roundTrip(params);
}

TEST_F(TvxQueryOverHttp, unreachableServiceFailsTheInsert)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table cliente(Id integer primary key, Nombre varchar(80));");
    TvxQuery q;
    q.setParametrosConexion(httpParameters(
        "SQLITE", "URL=http://127.0.0.1:1/servicios/Corvel_consulta.php;Nombre_base=central.db;"));
    q.setTableName("cliente");
    q.AddField("Nombre", QStringLiteral("Ana"));
    // The failed insert throws. It also leaves `MensajeError` starting with "Excepcion: " and the
    // inserted key at 0.
    EXPECT_THROW(q.Insert(), CorvelError);
    EXPECT_TRUE(q.MensajeError().startsWith("Excepcion: ")) << q.MensajeError().toStdString();
    EXPECT_EQ(q.LlaveInsertada(), 0);
}

} // namespace
