/*
 * Runs SQL against two data sources, staging (8) and budget (10), and opens a new query object for
 * each statement. The transfer and the cost calculation build their statement lists in static
 * helpers and then run them in list order, reporting progress as they go. Workbook loads read a
 * sheet, turn it into statement lines and append those lines to a file. The income split empties
 * the split table inside a ToolTransaction and opens the income rows once. It walks those rows
 * twice, first for sales columns and then for cost columns, looks up weighting accounts in
 * staging, and inserts one budget row for each account share.
 */
#include "shell/permission/tools/BudgetTools.h"

#include "platform/core/CorvelError.h"
#include "runtime/SqlDialect.h"
#include "runtime/TvxQuery.h"
#include "shell/permission/tools/IncomeSplit.h"
#include "shell/permission/tools/ToolTransaction.h"
#include "shell/permission/tools/WorkbookLoads.h"
#include "shell/permission/tools/WorkbookReader.h"

#include <QFile>
#include <QRegularExpression>

namespace corvel {

namespace {

constexpr int kStaging = 8;
constexpr int kBudget = 10;

// Zero-pads to two digits, so 3 gives "03" and 12 stays "12". Month column suffixes and Mes values
// use this form.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A new query is connected to the given source for every statement. A negative timeout leaves the
// query's own command timeout unchanged.
void run(int source, const QString& sql, int timeout = -1)
{
    TvxQuery q;
    q.EstablecerConexion(source);
    if (timeout >= 0)
        q.setCommandTimeOut(timeout);
    q.Close();
    q.setSQL(sql);
    q.ExecSQL();
}

// Pulls the server name out of a connection string for the progress text. For "Provider=X;Data
// Source=db01;User ID=u" it returns "db01". The key must start the string or follow a semicolon,
// and case is ignored. Whichever of "Data Source" or "Server" comes first wins, and with no match
// the result is an empty string.
QString server(const QString& connectString)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*(?:Data Source|Server)\\s*=\\s*([^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(connectString);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Reads every row of an open query into (account, weight) pairs, starting from the first row. This
// leaves the cursor at Eof, so the same query must be reopened before it can be read again.
QList<IncomeSplit::Account> accounts(TvxQuery& q)
{
    QList<IncomeSplit::Account> list;
    for (q.First(); !q.Eof(); q.Next())
        list.append({ q.FieldByName(QStringLiteral("GL_Consolidado")).asString(),
            q.FieldByName(QStringLiteral("Valor")).asInteger() });
    return list;
}

} // namespace

// Progress text is passed on only when a callback was given; without one the tools run silently.
void BudgetTools::display(const QString& text) const
{
    if (m_progress)
        m_progress(text);
}

// The table name is spliced into SQL text, so only a plain identifier passes. "TCAMBIO1" is
// accepted, while "a;b" or an empty name raises CorvelError before any statement is built.
QStringList BudgetTools::transferStatements(const QString& tabla)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(tabla).hasMatch())
        throw CorvelError(QStringLiteral("Nombre de tabla no válido: '%1'").arg(tabla));
    // The order matters. The first statement drops the staging copy OTPresupuesto_<tabla> if it
    // exists as a user table, and the second recreates it with SELECT INTO, which fails when the
    // target table already exists.
    return {
        QStringLiteral(
            "IF  EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'OTPresupuesto_%1') "
            "AND type in (N'U')) DROP TABLE OTPresupuesto_%1")
            .arg(tabla),
        QStringLiteral("SELECT * INTO OTPresupuesto_%1 FROM QUENDACHILEDWH.Presupuesto.dbo.%1").arg(tabla),
    };
}

void BudgetTools::TransferirTablaPresupuesto(const QString& tabla)
{
    const QStringList statements = transferStatements(tabla);
    TvxQuery q;
    // This query is connected only to read its connection string for the message; the statements
    // themselves run on new queries inside run.
    q.EstablecerConexion(kStaging);
    display(QStringLiteral("Transfiriendo tabla %1 desde QUENDACHILEDWH a ").arg(tabla)
        + server(q.ConnectionString()) + QStringLiteral("..."));
    for (const QString& sql : statements)
        run(kStaging, sql, 600);
}

// Builds thirteen statements. Indexes 0 to 11 are months 1 to 12 and the last is the procedure
// call, and CalcularCostoVentas depends on that order. For month 3, Costo_03 becomes
// Presupuesto_03 times the model's Costo_1H times the purchase dollar rate of the revision's Mes=3
// row. Months 7 to 12 use Costo_2H, and divisions R1 and S use Costo_servicio instead. The
// revision is an int, so it enters the text as digits.
QStringList BudgetTools::salesCostStatements(int revision)
{
    QStringList statements;
    for (int month = 1; month <= 12; ++month) {
        const QString semester = month <= 6 ? QStringLiteral("t2.Costo_1H") : QStringLiteral("t2.Costo_2H");
        statements << QStringLiteral(
            "update t1 set t1.Costo_%1 = t1.Presupuesto_%1 * (case when t1.Division in ('R1','S') then "
            "t2.Costo_servicio when t1.SubDivision='Retail' then %2 else %2 end) * t3.Valor_dolar_compra "
            "from pre_presupuesto_venta as t1 inner join presupuesto.dbo.pre_modelo as t2 on "
            "t2.Id_revision=t1.Id_revision and t2.Linea=t1.Linea and t2.Modelo=t1.Modelo inner join "
            "presupuesto.dbo.pre_tipo_cambio as t3 on t3.Id_revision=t1.Id_revision and t3.Mes=%3 "
            "where t1.Id_revision=%4")
                          .arg(twoDigits(month), semester)
                          .arg(month)
                          .arg(revision);
    }
    statements << QStringLiteral("exec proceso_presupuesto_venta");
    return statements;
}

void BudgetTools::CalcularCostoVentas(int revision)
{
    const QStringList statements = salesCostStatements(revision);
    display(QStringLiteral("Calculando Costo..."));
    // The monthly updates run one at a time with no surrounding transaction. An exception in month
    // 5 therefore leaves months 1 to 4 already updated.
    for (int month = 1; month <= 12; ++month) {
        display(QStringLiteral("Calculando Costo... Mes %1").arg(month));
        run(kBudget, statements.at(month - 1));
    }
    display(QStringLiteral("Calculando Valores..."));
    // The closing procedure runs only after all twelve cost columns have been written.
    run(kBudget, statements.last());
    display(QStringLiteral("Proceso Finalizado"));
}

// Opens the file in append text mode, which creates it if it is missing, and writes each line as
// UTF-8 followed by a newline. A failure to open or flush raises CorvelError carrying the file
// name and Qt's error text.
void BudgetTools::addLines(const QString& file, const QStringList& lines)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw CorvelError(QStringLiteral("No se puede escribir %1: %2").arg(file, f.errorString()));
    for (const QString& line : lines)
        f.write((line + QLatin1Char('\n')).toUtf8());
    if (!f.flush())
        throw CorvelError(QStringLiteral("No se puede escribir %1: %2").arg(file, f.errorString()));
}

// m_wait is passed to the reader as it stands, and it is null unless setWorkbookWait was called.
// The return value is the number of lines appended.
int BudgetTools::CargarPlanillaPayroll(const QString& workbook, const QString& file, int revision)
{
    const WorkbookSheet sheet = WorkbookReader::read(workbook, m_wait);
    const QStringList lines = WorkbookLoads::payroll(sheet, revision, m_progress);
    addLines(file, lines);
    return int(lines.size());
}

int BudgetTools::CargarPlanillaRenta(const QString& workbook, const QString& file)
{
    const WorkbookSheet sheet = WorkbookReader::read(workbook, m_wait);
    const QStringList lines
        = WorkbookLoads::income(sheet, QStringLiteral("pre_presupuesto_renta_2018rv00"), m_progress);
    addLines(file, lines);
    return int(lines.size());
}

// The delete and all inserts happen before commit, so an exception on the way skips the commit.
// The income rows are read from the budget source and opened once; both passes share that one
// query, and splitPass rewinds it with First.
BudgetTools::SplitReport BudgetTools::SplitIncome(const QString& revision)
{
    SplitReport report;
    ToolTransaction transaction(kBudget);
    run(kBudget, QStringLiteral("delete pre_presupuesto_renta_02_2018rv00"));
    TvxQuery rows;
    rows.EstablecerConexion(kBudget);
    rows.Close();
    rows.setSQL(QStringLiteral("select * from pre_presupuesto_renta_2018rv00"));
    rows.Open();
    splitPass(rows, true, revision, report);
    splitPass(rows, false, revision, report);
    transaction.commit();
    display(QStringLiteral("Proceso Finalizado"));
    return report;
}

// The sales pass reads Valor_MM and weights accounts by Valor_presupuesto, and the cost pass reads
// Costo_MM and weights by Costo_presupuesto. The account lookup has three fallbacks. First it
// takes the accounts of the same revision, division, subdivision, line and month. If there are
// none, it takes any one account for that key without the month. If that also fails, it takes the
// line's top-selling account across the whole revision.
void BudgetTools::splitPass(TvxQuery& rows, bool sales, const QString& revision, SplitReport& report)
{
    const QString column = sales ? QStringLiteral("Valor_") : QStringLiteral("Costo_");
    const QString sum = sales ? QStringLiteral("Valor_presupuesto") : QStringLiteral("Costo_presupuesto");
    const QString text = sales ? QStringLiteral("Procesando Ventas registro %1 de %2")
                               : QStringLiteral("Procesando Costos registro %1 de %2");
    const int total = rows.RecordCount();
    int number = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        display(text.arg(++number).arg(total));
        const QString division = rows.FieldByName(QStringLiteral("Division")).asString().trimmed();
        const QString subdivision = rows.FieldByName(QStringLiteral("SubDivision")).asString().trimmed();
        const QString line = rows.FieldByName(QStringLiteral("Linea")).asString().trimmed();
        for (int m = 1; m <= 12; ++m) {
            const QString month = twoDigits(m);
            const qint64 amount = rows.FieldByName(column + month).asInteger();
            // A zero month produces no lookup and no row.
            if (amount == 0)
                continue;
            TvxQuery q;
            q.EstablecerConexion(kStaging);
            // The dialect follows the staging engine, and every text value goes into the query
            // through textLiteral.
            const SqlDialect& d = SqlDialect::forEngine(q.TipoBaseDatos());
            const QString where
                = QStringLiteral("Revision=%1 and Division=%2 and SubDivision=%3 and Linea=%4")
                      .arg(d.textLiteral(revision), d.textLiteral(division), d.textLiteral(subdivision),
                          d.textLiteral(line));
            q.Close();
            q.setSQL(
                QStringLiteral("select GL_Consolidado, sum(%1) as Valor from FactPresupuestoVenta where %2 "
                               "and Mes=%3 group by GL_Consolidado")
                    .arg(sum, where, d.textLiteral(month)));
            q.Open();
            QList<IncomeSplit::Account> list = accounts(q);
            // The second lookup returns one account with weight 0, and split gives the whole
            // amount to a lone account.
            if (list.isEmpty()) {
                q.Close();
                q.setSQL(QStringLiteral(
                    "select top 1 GL_Consolidado, 0 as Valor from FactPresupuestoVenta where %1")
                             .arg(where));
                q.Open();
                list = accounts(q);
            }
            // The results are ordered by sales descending, so trimming to one row keeps the
            // largest seller of the line, and that account takes the whole amount.
            if (list.isEmpty()) {
                q.Close();
                q.setSQL(QStringLiteral("select top 1 GL_Consolidado, sum(Valor_Presupuesto) as Valor from "
                                        "FactPresupuestoVenta where Revision=%1 and Linea=%2 group by "
                                        "GL_Consolidado order by sum(Valor_Presupuesto) desc")
                             .arg(d.textLiteral(revision), d.textLiteral(line)));
                q.Open();
                list = accounts(q);
                if (list.size() > 1)
                    list = list.mid(0, 1);
            }
            if (list.isEmpty()) {
                // An entry looks like "R1/Retail/LX 03", and the month is then skipped.
                report.noAccount << QStringLiteral("%1/%2/%3 %4").arg(division, subdivision, line, month);
                continue;
            }
            // Example: an amount of 100 with account A (sum 2) and account B (sum 0) gives weights
            // 3 and 1 and a total of 4. A receives 75 and B receives 25, and each share becomes
            // one inserted row.
            for (const IncomeSplit::Share& share : IncomeSplit::split(amount, list)) {
                TvxQuery ins;
                ins.EstablecerConexion(kBudget);
                ins.Close();
                ins.setTableName(QStringLiteral("presupuesto_renta_02_2018rv00"));
                ins.AddField(QStringLiteral("Division"), division);
                ins.AddField(QStringLiteral("SubDivision"), subdivision);
                ins.AddField(QStringLiteral("Linea"), line);
                ins.AddField(QStringLiteral("GL"), share.account);
                ins.AddField(QStringLiteral("Mes"), month);
                // The amount always goes into the 01 column of the pass (Valor_01 or Costo_01);
                // which month it belongs to is carried by Mes.
                ins.AddField(column + QStringLiteral("01"), share.amount);
                ins.Insert();
                ++report.inserted;
            }
        }
    }
}

} // namespace corvel
