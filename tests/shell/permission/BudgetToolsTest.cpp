/*
 * Checks the budget and model-copy tools by adopting RecordingServer drivers into the session
 * connection cache under the connect strings registered for data sources 2, 5, 6, 8, 10 and 11.
 * Every statement a tool sends is logged with its bound values, and per-test lambdas answer the
 * queries. Tests then compare those logs: the order of statements, transaction bracketing,
 * escaping of text carried from one server into another, values bound rather than written inline,
 * and the rows each tool reports as unmatched. A few plain tests check the statement builders of
 * ToolTransaction and StagedMigration on their own.
 */
#include "PermissionFixture.h"

#include "platform/core/CorvelError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionBehaviour.h"
#include "platform/data/MemTable.h"
#include "shell/permission/tools/BudgetMigrations.h"
#include "shell/permission/tools/BudgetTools.h"
#include "shell/permission/tools/ModelCopy.h"
#include "shell/permission/tools/StagedMigration.h"
#include "shell/permission/tools/ToolTransaction.h"

#include <functional>

using namespace corvel;
using namespace corvel::test;

namespace {

// A SQL Server driver that records each statement with its bound values and answers queries
// through `answer` (no rows by default).
class RecordingServer : public Connection {
public:
    // cs only labels the instance; the tools reach it through the connect string it is adopted
    // under in the cache, and it speaks as an ODBC SQL Server product.
    explicit RecordingServer(const QString& cs)
        : Connection(cs, ConnectionBehaviour::forOdbcProduct(QStringLiteral("Microsoft SQL Server")))
    {
    }
    // Every statement in call order, as its SQL alone or, when it has bound values, the SQL
    // followed by " [v1|v2|...]" built from each value's debugText; tests match on this text.
    QStringList log;
    // Fills the result of a query when set; if it leaves the table closed, doQuery supplies its
    // default result.
    std::function<void(const QString& sql, MemTable& into)> answer;
    // Matched case-insensitively against the SQL only, not the values.
    QString failOn; // a statement containing this raises
    // Rows a statement without result matched, given its text and values (1 by default).
    std::function<qint64(const QString& sql, const QString& values)> matched;

protected:
    void doOpen() override { }
    void doClose() override { }
    // Statements without a result set come here; the returned count is what the tool sees as rows
    // affected.
    qint64 doExec(const QString& sql, const SqlParams& params) override
    {
        record(sql, params);
        // matched receives the whole logged line rather than bare values, so a test can key on the
        // bracketed tail, e.g. a line ending in "|14]".
        return matched ? matched(sql, log.last()) : 1;
    }
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override
    {
        // record runs before answer, so a failOn match stops a query before any rows exist.
        record(sql, params);
        if (answer)
            answer(sql, into);
        // A closed table means answer did nothing for this statement: it opens with one Int64
        // column k and no rows, except an insert sent as a query, which gets one row with k = 1
        // (columns are numbered from 1).
        if (!into.isActive()) {
            into.addField(QStringLiteral("k"), FieldKind::Int64);
            into.open();
            if (sql.startsWith(QLatin1String("insert"), Qt::CaseInsensitive))
                into.setInt64(into.appendRow(), 1, 1);
        }
    }

private:
    void record(const QString& sql, const SqlParams& params)
    {
        QStringList values;
        for (const SqlValue& v : params)
            values << v.debugText();
        log << (values.isEmpty()
                ? sql
                : sql + QStringLiteral(" [") + values.join(QLatin1Char('|')) + QLatin1Char(']'));
        // The statement is logged before this check, so a failing statement stays in log ahead of
        // whatever the caller runs next.
        if (!failOn.isEmpty() && sql.contains(failOn, Qt::CaseInsensitive))
            throw CorvelError(QStringLiteral("fallo simulado"));
    }
};

// Connection parameters for an ADO/MSSQL data source with the given connect string and table
// prefix.
QString server(const QString& connectString, const QString& prefix)
{
    return connectionParameters(QStringLiteral("ADO"), QStringLiteral("MSSQL"), connectString, prefix);
}

// Writes values into columns 1..n in order, so the list must follow the order in which the fields
// were added.
void row(MemTable& t, const QList<QVariant>& values)
{
    const int row = t.appendRow();
    for (int i = 0; i < values.size(); ++i)
        t.setValue(row, i + 1, values[i]);
}

// The staging server (data source 8) and the budget database (10) as recording drivers; the
// data sources are registered in an encrypted SQLite main database.
class BudgetToolsTest : public testing::Test {
protected:
    // Registers the data sources in the main database, then adopts one RecordingServer per SQL
    // Server source using exactly the registered connect strings, so each source the tools open
    // resolves to its recorder.
    void SetUp() override
    {
        resetPControl();
        // User Id 5 appears in migration inserts as both the creating and the modifying user, e.g.
        // [1|5|5|31|...].
        PControl.IdUsuario = 5;
        const QString principal = m_db.parameters(QStringLiteral("central"), QStringLiteral("mn_"));
        PControl.ParametrosConexionOD = principal;
        // Source 1 is the main database itself; only the budget source 10 carries a table prefix.
        registerSources(principal,
            { { 1, principal },
                { 5, server(QStringLiteral("Provider=SQLOLEDB;Data Source=model5;Initial Catalog=m"), {}) },
                { 6, server(QStringLiteral("Provider=SQLOLEDB;Data Source=model6;Initial Catalog=m"), {}) },
                { 2, server(QStringLiteral("Provider=SQLOLEDB;Data Source=app01;Initial Catalog=app"), {}) },
                { 11,
                    server(QStringLiteral("Provider=SQLOLEDB;Data Source=legacy01;Initial Catalog=lg"), {}) },
                { 8,
                    server(
                        QStringLiteral("Provider=SQLOLEDB;Data Source=staging01;Initial Catalog=st"), {}) },
                { 10,
                    server(QStringLiteral("Provider=SQLOLEDB;Data Source=budget01;Initial Catalog=pre"),
                        QStringLiteral("pre_")) } });
        staging = std::make_shared<RecordingServer>(QStringLiteral("staging"));
        budget = std::make_shared<RecordingServer>(QStringLiteral("budget"));
        ConnectionCache::session().adopt(ConnectStringKind::OleDb,
            QStringLiteral("Provider=SQLOLEDB;Data Source=staging01;Initial Catalog=st"), staging);
        ConnectionCache::session().adopt(ConnectStringKind::OleDb,
            QStringLiteral("Provider=SQLOLEDB;Data Source=budget01;Initial Catalog=pre"), budget);
        model5 = std::make_shared<RecordingServer>(QStringLiteral("model5"));
        model6 = std::make_shared<RecordingServer>(QStringLiteral("model6"));
        ConnectionCache::session().adopt(ConnectStringKind::OleDb,
            QStringLiteral("Provider=SQLOLEDB;Data Source=model5;Initial Catalog=m"), model5);
        ConnectionCache::session().adopt(ConnectStringKind::OleDb,
            QStringLiteral("Provider=SQLOLEDB;Data Source=model6;Initial Catalog=m"), model6);
        m_principal = principal;
        app = std::make_shared<RecordingServer>(QStringLiteral("app"));
        legacy = std::make_shared<RecordingServer>(QStringLiteral("legacy"));
        ConnectionCache::session().adopt(ConnectStringKind::OleDb,
            QStringLiteral("Provider=SQLOLEDB;Data Source=app01;Initial Catalog=app"), app);
        ConnectionCache::session().adopt(ConnectStringKind::OleDb,
            QStringLiteral("Provider=SQLOLEDB;Data Source=legacy01;Initial Catalog=lg"), legacy);
    }

    void TearDown() override
    {
        // Dropping the adopted recorders keeps one test's logs and answers out of the next.
        ConnectionCache::session().clear();
        resetPControl();
    }

    // false picks the non-MariaDB engine, so the main database is the encrypted SQLite one.
    PermissionDatabases m_db { false };
    std::shared_ptr<RecordingServer> staging;
    std::shared_ptr<RecordingServer> budget;
    std::shared_ptr<RecordingServer> app;
    std::shared_ptr<RecordingServer> legacy;
    std::shared_ptr<RecordingServer> model5;
    std::shared_ptr<RecordingServer> model6;
    QString m_principal;
};

} // namespace

TEST_F(BudgetToolsTest, StagingTransferRebuildsTheCopyAndRefusesANameThatIsNoIdentifier)
{
    QStringList progress;
    BudgetTools tools([&](const QString& t) { progress << t; });
    // Runs on the staging source: the old copy is dropped if present, then rebuilt with SELECT
    // INTO, with a single progress line.
    tools.TransferirTablaPresupuesto(QStringLiteral("TCAMBIO1"));
    EXPECT_EQ(progress,
        QStringList { QStringLiteral("Transfiriendo tabla TCAMBIO1 desde QUENDACHILEDWH a staging01...") });
    EXPECT_EQ(staging->log,
        (QStringList {
            "IF  EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'OTPresupuesto_TCAMBIO1') "
            "AND type in (N'U')) DROP TABLE OTPresupuesto_TCAMBIO1",
            "SELECT * INTO OTPresupuesto_TCAMBIO1 FROM QUENDACHILEDWH.Presupuesto.dbo.TCAMBIO1" }));
    // A name with a semicolon and spaces, and an empty name, are both refused before any statement
    // is sent.
    EXPECT_THROW(BudgetTools::transferStatements(QStringLiteral("X; drop table y")), CorvelError);
    EXPECT_THROW(BudgetTools::transferStatements(QString()), CorvelError);
}

TEST_F(BudgetToolsTest, SalesCostRunsTwelveMonthlyUpdatesThenTheProcedure)
{
    QStringList progress;
    // Revision 32 ends up in each monthly update's where clause.
    BudgetTools([&](const QString& t) { progress << t; }).CalcularCostoVentas(32);
    // Twelve updates, one per month, then the procedure: 13 statements.
    ASSERT_EQ(budget->log.size(), 13);
    EXPECT_TRUE(
        budget->log[0].startsWith(QStringLiteral("update t1 set t1.Costo_01 = t1.Presupuesto_01 * (case when "
                                                 "t1.Division in ('R1','S') then t2.Costo_servicio")));
    // Months 1 to 6 use Costo_1H; index 6 is month 7, which switches to Costo_2H.
    EXPECT_TRUE(budget->log[0].contains(QStringLiteral("then t2.Costo_1H else t2.Costo_1H end")));
    EXPECT_TRUE(budget->log[6].contains(QStringLiteral("t1.Costo_07 = t1.Presupuesto_07")));
    EXPECT_TRUE(budget->log[6].contains(QStringLiteral("else t2.Costo_2H end")));
    EXPECT_TRUE(budget->log[6].endsWith(QStringLiteral("t3.Mes=7 where t1.Id_revision=32")));
    EXPECT_EQ(budget->log[12], QStringLiteral("exec proceso_presupuesto_venta"));
    EXPECT_EQ(progress.first(), QStringLiteral("Calculando Costo..."));
    // progress[0] is the opening line, so index 12 is month 12; the last entry is the closing
    // message.
    EXPECT_EQ(progress[12], QStringLiteral("Calculando Costo... Mes 12"));
    EXPECT_EQ(progress.last(), QStringLiteral("Proceso Finalizado"));
}

TEST_F(BudgetToolsTest, IncomeSplitLoadsInOneTransactionWithBoundValues)
{
    // Only the read of the source table gets rows; other budget queries fall back to
    // RecordingServer's default.
    budget->answer = [](const QString& sql, MemTable& into) {
        if (!sql.startsWith(QLatin1String("select * from pre_presupuesto_renta_2018rv00")))
            return;
        into.addField(QStringLiteral("Division"), FieldKind::Text, 20);
        into.addField(QStringLiteral("SubDivision"), FieldKind::Text, 20);
        into.addField(QStringLiteral("Linea"), FieldKind::Text, 20);
        // Field order is the three texts, Valor_01..Valor_12, then Costo_01..Costo_12, so value
        // index 0 is Valor_01 and index 13 is Costo_02.
        for (const char* p : { "Valor_", "Costo_" })
            for (int m = 1; m <= 12; ++m)
                into.addField(QStringLiteral("%1%2").arg(QLatin1String(p)).arg(m, 2, 10, QLatin1Char('0')),
                    FieldKind::Int64);
        into.open();
        // Spaces around D1 and the quote in L'1 exercise trimming and escaping.
        QList<QVariant> v { QStringLiteral(" D1 "), QStringLiteral("S"), QStringLiteral("L'1") };
        for (int i = 0; i < 24; ++i)
            v << qint64(i == 0 ? 10 : i == 13 ? 5 : 0); // Valor_01 = 10, Costo_02 = 5
        row(into, v);
    };
    // Every staging query gets an open two-column table; only two statement shapes get rows.
    staging->answer = [](const QString& sql, MemTable& into) {
        into.addField(QStringLiteral("GL_Consolidado"), FieldKind::Text, 20);
        into.addField(QStringLiteral("Valor"), FieldKind::Int64);
        into.open();
        // Month 01 has three accounts with sum 0 each, so each weighs 0 + 1 = 1.
        if (sql.contains(QLatin1String("sum(Valor_presupuesto)")) && sql.contains(QLatin1String("Mes='01'")))
            for (const char* c : { "G1", "G2", "G3" })
                row(into, { QLatin1String(c), qint64(0) });
        // The query ordered by sum descending yields a single account, G9, which then takes a
        // whole amount.
        if (sql.contains(QLatin1String("order by sum(Valor_Presupuesto) desc")))
            row(into, { QStringLiteral("G9"), qint64(70) });
    };
    const BudgetTools::SplitReport r = BudgetTools().SplitIncome();
    // Valor_01 = 10 over G1..G3 at weight 1 each gives 3 apiece with the leftover 1 to G1, so 4,
    // 3, 3; Costo_02 = 5 goes whole to G9. Months holding 0 add no insert.
    EXPECT_EQ(r.inserted, 4);
    EXPECT_TRUE(r.noAccount.isEmpty());
    ASSERT_GE(budget->log.size(), 8);
    EXPECT_EQ(budget->log.first(), QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(budget->log[1], QStringLiteral("delete pre_presupuesto_renta_02_2018rv00"));
    EXPECT_EQ(budget->log.last(), QStringLiteral("COMMIT TRANSACTION"));
    const QStringList inserts
        = budget->log.filter(QStringLiteral("insert into pre_presupuesto_renta_02_2018rv00"));
    ASSERT_EQ(inserts.size(), 4);
    // Bound, not written into the statement.
    EXPECT_TRUE(inserts[0].contains(QStringLiteral("values(?,?,?,?,?,?)"))) << inserts[0].toStdString();
    // The padded " D1 " arrives trimmed, while L'1 is bound as it is, since a bound value is not
    // parsed as SQL text.
    EXPECT_TRUE(inserts[0].contains(QStringLiteral("['D1'|'S'|'L'1'|'G1'|'01'|4]")))
        << inserts[0].toStdString();
    EXPECT_TRUE(inserts[1].contains(QStringLiteral("'G2'|'01'|3]"))) << inserts[1].toStdString();
    EXPECT_TRUE(inserts[2].contains(QStringLiteral("'G3'|'01'|3]"))) << inserts[2].toStdString();
    EXPECT_TRUE(inserts[3].contains(QStringLiteral("Costo_01"))) << inserts[3].toStdString();
    EXPECT_TRUE(inserts[3].contains(QStringLiteral("'G9'|'02'|5]"))) << inserts[3].toStdString();
    // Texts read from the database reach the staging server's statements escaped.
    EXPECT_FALSE(staging->log.filter(QStringLiteral("Linea='L''1'")).isEmpty());
}

TEST_F(BudgetToolsTest, IncomeSplitRollsBackWhenAnInsertFailsAndReportsMonthsWithoutAccount)
{
    budget->answer = [](const QString& sql, MemTable& into) {
        // Answers any select * on the budget source, including the source table read.
        if (!sql.startsWith(QLatin1String("select *")))
            return;
        into.addField(QStringLiteral("Division"), FieldKind::Text, 20);
        into.addField(QStringLiteral("SubDivision"), FieldKind::Text, 20);
        into.addField(QStringLiteral("Linea"), FieldKind::Text, 20);
        // Valor_03 is added first, so the 8 placed in the first value column lands in month 03;
        // the report naming 03 shows the tool reads months by field name, not position.
        into.addField(QStringLiteral("Valor_03"), FieldKind::Int64);
        for (int m : { 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12 })
            into.addField(QStringLiteral("Valor_%1").arg(m, 2, 10, QLatin1Char('0')), FieldKind::Int64);
        for (int m = 1; m <= 12; ++m)
            into.addField(QStringLiteral("Costo_%1").arg(m, 2, 10, QLatin1Char('0')), FieldKind::Int64);
        into.open();
        QList<QVariant> v { QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("L") };
        for (int i = 0; i < 24; ++i)
            v << qint64(i == 0 ? 8 : 0);
        row(into, v);
    };
    // staging has no answer here, so every account query comes back empty: month 03 has nowhere to
    // go, nothing is inserted and the month is reported as Division/SubDivision/Linea plus the
    // month.
    const BudgetTools::SplitReport r = BudgetTools().SplitIncome();
    EXPECT_EQ(r.inserted, 0);
    EXPECT_EQ(r.noAccount, QStringList { QStringLiteral("D/S/L 03") });

    // Cleared so the checks below see only the second run.
    budget->log.clear();
    staging->answer = [](const QString&, MemTable& into) {
        into.addField(QStringLiteral("GL_Consolidado"), FieldKind::Text, 20);
        into.addField(QStringLiteral("Valor"), FieldKind::Int64);
        into.open();
        row(into, { QStringLiteral("G1"), qint64(3) });
    };
    // Now each query yields account G1, so an insert is attempted and throws after being logged;
    // the tool must then roll back and never commit.
    budget->failOn = QStringLiteral("insert into");
    EXPECT_THROW(BudgetTools().SplitIncome(), CorvelError);
    EXPECT_EQ(budget->log.last(), QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_TRUE(budget->log.filter(QStringLiteral("COMMIT")).isEmpty());
}

TEST(ToolTransactionStatements, EachEngineGetsItsOwnWords)
{
    // Only the engine name picks the words, so these builders need no connection.
    EXPECT_EQ(ToolTransaction::start(QStringLiteral("MSSQL")), QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(ToolTransaction::start(QStringLiteral("MYSQL")), QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(ToolTransaction::cancellation(QStringLiteral("MYSQL")), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(ToolTransaction::confirmation(QStringLiteral("SQLITE")), QStringLiteral("COMMIT TRANSACTION"));
}

TEST(StagedMigrationStatements, SelectsJoinTheRevisionMappingOnTheLegacyKeys)
{
    // The mapping table turns the legacy period and revision into Id_revision; the left join keeps
    // rows without a mapping, which come out with a null Id.
    EXPECT_EQ(StagedMigration::named(QStringLiteral("TCAMBIO1")).select(),
        QStringLiteral(
            "select t2.Id as Id_revision, t1.TCMes as Mes, t1.TCValor as Valor_dolar, t1.TCDolarCompra as "
            "Valor_dolar_compra, t1.TCUF as Valor_UF, t1.TCPeriodo as Periodo_legado, t1.TCRev as "
            "Revision_legada from OTPresupuesto_TCAMBIO1 as t1 left join "
            "presupuesto.dbo.pre_periodo_revision as t2 on t2.Periodo_old=t1.TCPeriodo and "
            "t2.Codigo_revision_old=t1.TCRev"));
    // PMDSCMO1 holds one row per month; the select joins twelve aliases t01..t12 on the same keys,
    // each fixed to its month, starting from the month 1 rows in t01.
    const QString modelo = StagedMigration::named(QStringLiteral("PMDSCMO1")).select();
    EXPECT_TRUE(modelo.contains(QStringLiteral("t12.PMDDscto as Descuento_12"))) << modelo.toStdString();
    EXPECT_TRUE(modelo.contains(
        QStringLiteral("left join OTPresupuesto_PMDSCMO1 as t07 on t07.PmdPeriodo=t01.PmdPeriodo "
                       "and t07.PmdRev=t01.PmdRev and t07.PMDDiv=t01.PMDDiv and "
                       "t07.PrsSubDiv=t01.PrsSubDiv and t07.PmdModelo=t01.PmdModelo and "
                       "t07.PmdMes=7")));
    EXPECT_TRUE(modelo.endsWith(QStringLiteral(" where t01.PmdMes=1")));
    // Sales rows are limited to revision Id 29.
    const QString sale = StagedMigration::named(QStringLiteral("VTPPRVT11")).select();
    EXPECT_TRUE(sale.contains(QStringLiteral("t3.TipoProducto as Tipo")));
    EXPECT_TRUE(sale.endsWith(QStringLiteral(
        "left join OTPresupuesto_DicTipoProducto as t3 on t3.Tipoprod=t1.vtpprodins where t2.Id=29")));
    // Seven migrations are known by name; any other name throws.
    EXPECT_EQ(StagedMigration::all().size(), 7);
    EXPECT_THROW(StagedMigration::named(QStringLiteral("NADA")), CorvelError);
}

TEST_F(BudgetToolsTest, AMigrationLoadsMappedRowsInOneTransactionAndReportsUnmappedOnes)
{
    // Only the migration select gets rows: one mapped to revision 31, one whose Id_revision is
    // null.
    staging->answer = [](const QString& sql, MemTable& into) {
        if (!sql.startsWith(QLatin1String("select t2.Id")))
            return;
        into.addField(QStringLiteral("Id_revision"), FieldKind::Int64);
        into.addField(QStringLiteral("Mes"), FieldKind::Int64);
        into.addField(QStringLiteral("Valor_dolar"), FieldKind::Double);
        into.addField(QStringLiteral("Valor_dolar_compra"), FieldKind::Double);
        into.addField(QStringLiteral("Valor_UF"), FieldKind::Double);
        into.addField(QStringLiteral("Periodo_legado"), FieldKind::Text, 10);
        into.addField(QStringLiteral("Revision_legada"), FieldKind::Text, 10);
        into.open();
        row(into,
            { qint64(31), qint64(3), 950.5, 948.0, 28000.25, QStringLiteral("2017"), QStringLiteral("04") });
        // Null revision, and a period with a trailing space that the report shows trimmed as
        // 2017/05.
        row(into, { QVariant(), qint64(4), 1.0, 1.0, 1.0, QStringLiteral("2017 "), QStringLiteral("05") });
    };
    const BudgetMigrations::Report r
        = BudgetMigrations().migrate(StagedMigration::named(QStringLiteral("TCAMBIO1")));
    // Only the mapped row is written; the other is reported instead.
    EXPECT_EQ(r.writtenCount, 1);
    EXPECT_EQ(r.noReview, QStringList { QStringLiteral("TCAMBIO1 2017/05") });
    // Begin, delete all rows, reseed the identity to 0, the single insert, commit.
    ASSERT_EQ(budget->log.size(), 5);
    EXPECT_EQ(budget->log[0], QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(budget->log[1], QStringLiteral("delete from pre_tipo_cambio"));
    EXPECT_EQ(budget->log[2], QStringLiteral("DBCC CHECKIDENT(pre_tipo_cambio, RESEED, 0)"));
    EXPECT_TRUE(budget->log[3].contains(
        QStringLiteral("insert into pre_tipo_cambio "
                       "(vx_Estado,vx_Usuario_creacion,vx_Usuario_modificacion,vx_Fecha_creacion,"
                       "vx_Fecha_Modificacion,Id_revision,Mes,Valor_dolar,Valor_dolar_compra,Valor_UF) "
                       "values(?,?,?,getdate(),getdate(),?,?,?,?,?)")))
        << budget->log[3].toStdString();
    // Bound values: vx_Estado 1, user 5 twice, revision 31, month 3 and the three amounts; both
    // dates are written as getdate() and not bound.
    EXPECT_TRUE(budget->log[3].endsWith(QStringLiteral("[1|5|5|31|3|950.5|948|28000.25]")))
        << budget->log[3].toStdString();
    EXPECT_EQ(budget->log[4], QStringLiteral("COMMIT TRANSACTION"));
    // migrate first refreshes the staging copy with the drop and SELECT INTO, then reads it.
    EXPECT_EQ(staging->log.size(), 3); // drop, copy, select
    EXPECT_TRUE(BudgetMigrations::message(r).contains(
        QStringLiteral("Sin revisión asociada (no grabados): TCAMBIO1 2017/05")));
}

TEST_F(BudgetToolsTest, SalesBudgetKeepsEarlierRevisionsAndReseedsToTheRowsLeft)
{
    budget->answer = [](const QString& sql, MemTable& into) {
        // Answers the row count query with 7.
        if (!sql.startsWith(QLatin1String("select count(*)")))
            return;
        into.addField(QStringLiteral("Total"), FieldKind::Int64);
        into.open();
        row(into, { qint64(7) });
    };
    BudgetMigrations().migrate(StagedMigration::named(QStringLiteral("VTPPRVT11")));
    ASSERT_GE(budget->log.size(), 4);
    // Unlike TCAMBIO1, only revisions from 29 on are deleted, and the 7 rows counted afterwards
    // become the new identity seed.
    EXPECT_EQ(budget->log[1], QStringLiteral("delete from pre_presupuesto_venta where Id_revision>=29"));
    EXPECT_EQ(budget->log[2], QStringLiteral("select count(*) as Total from pre_presupuesto_venta"));
    EXPECT_EQ(budget->log[3], QStringLiteral("DBCC CHECKIDENT(pre_presupuesto_venta, RESEED, 7)"));
}

TEST_F(BudgetToolsTest, UserDivisionsMatchUpperCasedNamesAndReportTheOthers)
{
    // Two app users whose names both upper-case to the same text; the expected insert carries 4,
    // the first row's Id.
    app->answer = [](const QString&, MemTable& into) {
        into.addField(QStringLiteral("Id"), FieldKind::Int64);
        into.addField(QStringLiteral("Usuario"), FieldKind::Text, 20);
        into.open();
        row(into, { qint64(4), QStringLiteral("Ana") });
        row(into, { qint64(9), QStringLiteral("ANA") });
    };
    // Legacy names and divisions carry spaces; the first name matches after trimming and
    // upper-casing, the second matches no app user.
    legacy->answer = [](const QString&, MemTable& into) {
        into.addField(QStringLiteral("Usuario"), FieldKind::Text, 20);
        into.addField(QStringLiteral("Division"), FieldKind::Text, 20);
        into.open();
        row(into, { QStringLiteral(" ana "), QStringLiteral(" R1 ") });
        row(into, { QStringLiteral("luis"), QStringLiteral("S") });
    };
    const BudgetMigrations::Report r = BudgetMigrations().MigrateUserDivisions();
    EXPECT_EQ(r.writtenCount, 1);
    // Unmatched legacy users are reported upper-cased.
    EXPECT_EQ(r.noUser, QStringList { QStringLiteral("LUIS") });
    EXPECT_EQ(app->log, QStringList { QStringLiteral("select Id, Usuario from de_usuario") });
    const QStringList inserts = budget->log.filter(QStringLiteral("insert into pre_usuario_division"));
    ASSERT_EQ(inserts.size(), 1);
    // R1 arrives trimmed, with app user Id 4.
    EXPECT_TRUE(inserts[0].endsWith(QStringLiteral("[1|4|'R1']"))) << inserts[0].toStdString();
    EXPECT_EQ(budget->log[1], QStringLiteral("delete from pre_usuario_division"));
}

TEST_F(BudgetToolsTest, ModelCopyUpdatesDefinitionsByIdAndNamesThoseTheTargetLacks)
{
    // The data-set definitions are read from the main database under the mn_ prefix and written to
    // model source 5 as updates by Id.
    execute(m_principal,
        QStringLiteral(
            "create table mn_conjunto_dato (Id int, vx_Estado int, Id_origen_dato int, Id_tabla int, "
            "Nombre varchar(40), Descripcion varchar(40), Sentencias text, Parametros text, Formulario "
            "text, Cargar_inmediatamente int, Lista_formularios varchar(20))"));
    execute(m_principal,
        QStringLiteral(
            "insert into mn_conjunto_dato values (3, 1, 2, 0, 'Origenes', 'd', 'select 1', '', '', 1, "
            "''), (14, 1, 4, 1, 'O''Brien', 'd', 'select 2', 'p', 'f', 0, '2'), (20, 1, 4, 1, 'x', 'd', "
            "'', '', '', 0, '')"));
    // An update whose logged line ends in "|14]" (Id 14 is bound last, in the where clause)
    // reports no matched row, so Id 14 comes back as lacking a target row.
    model5->matched = [](const QString&, const QString& values) {
        return values.endsWith(QLatin1String("|14]")) ? 0 : 1;
    };
    QStringList progress;
    ModelCopy copier([&](const QString& t) { progress << t; });
    EXPECT_EQ(copier.CopyDataSets(), QList<qint64> { 14 });
    EXPECT_EQ(progress,
        (QStringList { "Actualizando Conjunto de Datos 1 de 2", "Actualizando Conjunto de Datos 2 de 2" }));
    ASSERT_EQ(model5->log.size(), 2);
    EXPECT_TRUE(model5->log[1].startsWith(
        QStringLiteral("update conjunto_dato set "
                       "vx_Estado=?,Id_origen_dato=?,Id_tabla=?,Nombre=?,Descripcion=?,Sentencias=?,"
                       "Parametros=?,Formulario=?,Cargar_inmediatamente=?,Lista_formularios=? where Id=?")))
        << model5->log[1].toStdString();
    // The name stored with a doubled quote reads back with a single quote and is bound unchanged.
    EXPECT_TRUE(model5->log[1].contains(QStringLiteral("'O'Brien'"))) << model5->log[1].toStdString();
    // The summary states the copied count and the Ids without a target row.
    EXPECT_EQ(ModelCopy::summary(QStringLiteral("Conjuntos de datos"), copier.total(), { 14 }),
        QStringLiteral("Conjuntos de datos: 1 copiados. Sin fila en el destino: 14."));
}

TEST_F(BudgetToolsTest, PermissionCopyUpdatesMatchingGrantsAndInsertsTheOthers)
{
    // Two grants of group 1: type 6 enabled and type 11 disabled.
    app->answer = [](const QString&, MemTable& into) {
        for (const char* campo :
            { "Id_grupo", "Tipo_objeto", "Id_objeto", "Codigo_funcionalidad", "Habilitado" })
            into.addField(QLatin1String(campo), FieldKind::Int64);
        into.open();
        row(into, { qint64(1), qint64(6), qint64(3), qint64(1), qint64(1) });
        row(into, { qint64(1), qint64(11), qint64(4), qint64(2), qint64(0) });
    };
    // Updates for the type 11 grant, bound as [0|1|11|4|2], match nothing, so that grant falls
    // through to an insert.
    model6->matched = [](const QString&, const QString& values) {
        return values.contains(QLatin1String("|11|")) ? 0 : 1;
    };
    EXPECT_EQ(ModelCopy().CopyPermissions(), 1);
    EXPECT_EQ(app->log,
        QStringList { QStringLiteral("select * from de_permiso where Id_grupo=1 and (Tipo_objeto=6 or "
                                     "Tipo_objeto=11) and Id_objeto<=10") });
    // Each grant is first updated by its key with Habilitado bound first; only the unmatched one
    // is then inserted, giving update, update, insert.
    ASSERT_EQ(model6->log.size(), 3);
    EXPECT_TRUE(
        model6->log[0].startsWith(QStringLiteral("update permiso set Habilitado=? where Id_grupo=? and "
                                                 "Tipo_objeto=? and Id_objeto=? and Codigo_funcionalidad=?")))
        << model6->log[0].toStdString();
    EXPECT_TRUE(model6->log[2].contains(QStringLiteral("insert into permiso (Id_grupo,Tipo_objeto,Id_objeto,"
                                                       "Codigo_funcionalidad,Habilitado)")))
        << model6->log[2].toStdString();
    EXPECT_TRUE(model6->log[2].endsWith(QStringLiteral("[1|11|4|2|0]"))) << model6->log[2].toStdString();
}
