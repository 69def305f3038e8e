/*
 * Runs QueryCustomerData against RecordingServer, a Connection with SQL Server behaviour that logs
 * each statement with its bound values and answers every query with one Estado/Cantidad row. The
 * fixture gives QueryCustomerData a callback that records the asked source number and returns
 * connection parameters naming "registro". SetUp puts the recording server into the session
 * ConnectionCache under that same string, so the lookup reaches it. TearDown clears the cache and
 * PControl, so no connection or state carries into the next test. The last test checks statement
 * texts and parameters without any connection.
 */
#include "shell/customer/QueryCustomerData.h"
#include "platform/core/CorvelError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "shell/customer/CustomerStatements.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// An SQL Server connection that writes down each statement with its bound values and answers
// queries with one row.
class RecordingServer : public Connection {
public:
    RecordingServer()
        : Connection(QStringLiteral("registro"),
            ConnectionBehaviour::forOdbcProduct(QStringLiteral("Microsoft SQL Server")))
    {
    }
    QStringList log;

protected:
    void doOpen() override { }
    void doClose() override { }
    qint64 doExec(const QString& sql, const SqlParams& params) override
    {
        // Statements are logged the same way and report 1 affected row.
        log << QStringLiteral("exec: ") + sql + values(params);
        return 1;
    }
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override
    {
        log << QStringLiteral("query: ") + sql + values(params);
        // The values are written at indexes 1 and 2; the test below expects Estado and Cantidad in
        // the returned row but no RecId key.
        into.addField(QStringLiteral("Estado"), FieldKind::Text);
        into.addField(QStringLiteral("Cantidad"), FieldKind::Int64);
        into.open();
        const int r = into.appendRow();
        into.setText(r, 1, u"Enviado");
        into.setInt64(r, 2, 7);
    }

private:
    // An empty parameter list still prints " []", as the delete statement's log line shows.
    static QString values(const SqlParams& params)
    {
        QStringList out;
        for (const SqlValue& v : params)
            out << v.debugText();
        return QStringLiteral(" [") + out.join(QLatin1Char('|')) + QLatin1Char(']');
    }
};

struct CustomerStatementsOnSqlServer : ::testing::Test {
    std::shared_ptr<RecordingServer> server = std::make_shared<RecordingServer>();
    QStringList asked;
    QueryCustomerData data { [this](int source) {
        asked << QString::number(source);
        return QStringLiteral(
            "<Parametros_conexion><Tipo_conexion>ADO</Tipo_conexion>"
            "<Tipo_base_datos>MSSQL</Tipo_base_datos><Cadena_conexion>registro</Cadena_conexion>"
            "</Parametros_conexion>");
    } };

    void SetUp() override
    {
        resetPControl();
        // Adopted under OleDb with the same "registro" text the parameters return, so the
        // connection lookup finds the recording server instead of opening another connection.
        ConnectionCache::session().adopt(ConnectStringKind::OleDb, QStringLiteral("registro"), server);
    }
    void TearDown() override
    {
        ConnectionCache::session().clear();
        resetPControl();
    }
};

TEST_F(CustomerStatementsOnSqlServer, NamesTravelAsBoundValues)
{
    const QVector<ResultRow> rows = data.rows(CustomerStatements::kBilling,
        CustomerStatements::contractors(QStringLiteral("O'Higgins"), QStringLiteral("Peñalolén")));
    // kBilling reaches the parameter callback as source 8, asked once for this one statement.
    EXPECT_EQ(asked, QStringList { "8" });
    ASSERT_EQ(server->log.size(), 1);
    // Both names appear only among the bound values; the SQL text holds a ? for each.
    EXPECT_EQ(server->log.first(),
        QStringLiteral(
            "query: select t2.Contratista, count(*) as Cantidad from Dashboard_facturacion_s21 as t1 "
            "left join Dashboard_facturacion_web as t2 on t2.Serie=t1.Serie "
            "where t1.Estado=? and t2.Estado=? group by t2.Contratista ['O'Higgins'|'Peñalolén']"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("Estado")).toString(), "Enviado");
    EXPECT_EQ(rows.first().value(QStringLiteral("Cantidad")).toLongLong(), 7);
    // Only the table's named fields come back as keys, so a RecId entry would fail here.
    EXPECT_FALSE(rows.first().contains(QStringLiteral("RecId")));
}

TEST_F(CustomerStatementsOnSqlServer, TheInventoryIsEmptiedWithoutAResult)
{
    data.execute(CustomerStatements::kBilling, CustomerStatements::clearInventory());
    // clearInventory is executed rather than queried and binds nothing.
    EXPECT_EQ(server->log, QStringList { "exec: delete from TomaInventario.dbo.Inventario []" });
}

TEST(CustomerStatementsText, UseTheServersClockAndBindEveryValue)
{
    using S = CustomerStatements;
    // Every listed statement takes the year from getdate(), so the year comes from the database
    // server's clock, not the client's.
    for (const BoundStatement& s :
        { S::closedByMonth(), S::ongoingByMonth(), S::monthExecutives(3), S::opportunities(3, 9),
            S::closedThisYear(), S::wonByExecutive(), S::funnel(), S::wonThisMonth() })
        EXPECT_TRUE(s.sql.contains(QLatin1String("year(getdate())"))) << s.sql.toStdString();
    EXPECT_EQ(S::monthExecutives(3).params, (SqlParams { SqlValue::int64(3) }));
    EXPECT_EQ(S::opportunities(3, 9).params, (SqlParams { SqlValue::int64(3), SqlValue::int64(9) }));
    // A zero second argument binds only the first value, because the statement then tests the
    // executive for null.
    EXPECT_EQ(S::opportunities(3, 0).params, (SqlParams { SqlValue::int64(3) }));
    EXPECT_EQ(S::alerts(42).sql, "select * from Alert where Company_Id=? and Valid_Until >= getdate()");
    EXPECT_TRUE(
        S::closedByMonth().sql.contains(QLatin1String("Status in ('Ganada','Perdida','No seguida')")));
    EXPECT_TRUE(S::funnel().sql.contains(QLatin1String("substring(Pipeline_Stage,5,100) as Face")));
}

} // namespace
