/*
 * Builds the SQL text and bound values for the customer's dashboards, alerts and buttons, each as
 * a BoundStatement that the caller runs through CustomerData on the matching data source.
 * Statements without parameters go through plain(). Those that filter on a state, month, company
 * or executive carry those values as "?" placeholders, bound in the order they appear. Queries
 * over Opportunity that separate closed from ongoing deals splice the one status list kClosed into
 * their text through closed(), so "in" and "not in" always use the same three statuses.
 */
#include "shell/customer/CustomerStatements.h"

namespace corvel {

namespace {

// Statuses counted as closed; every other Status counts as ongoing in the "not in" queries. It is
// spliced into the text as literal SQL, not bound.
const char* const kClosed = "('Ganada','Perdida','No seguida')";

// A statement with no bound values.
BoundStatement plain(const QString& sql)
{
    return { sql, {} };
}

// Puts kClosed in place of the %1 of text; each caller's text has one %1, right after "in" or "not
// in".
QString closed(const char* text)
{
    return QString::fromLatin1(text).arg(QLatin1String(kClosed));
}

} // namespace

// One row per Estado with its row count, under the column names Nombre and Valor.
BoundStatement CustomerStatements::states()
{
    return plain(QStringLiteral(
        "select Estado as Nombre, count(*) as Valor from Dashboard_facturacion_s21 group by Estado"));
}

// The left join keeps rows of s21 that have no web row with the same Serie; isnull turns their
// missing Estado into '', so they are counted together under the empty state.
BoundStatement CustomerStatements::webStates(const QString& state)
{
    return { QStringLiteral("select isnull(t2.Estado,'') as Estado, count(*) as Cantidad "
                            "from Dashboard_facturacion_s21 as t1 "
                            "left join Dashboard_facturacion_web as t2 on t2.Serie=t1.Serie "
                            "where t1.Estado=? group by t2.Estado"),
        { SqlValue::text(state) } };
}

// Binds state first, then webState, matching the order of the two placeholders; the condition on
// t2.Estado drops rows without a web match.
BoundStatement CustomerStatements::contractors(const QString& state, const QString& webState)
{
    return { QStringLiteral("select t2.Contratista, count(*) as Cantidad "
                            "from Dashboard_facturacion_s21 as t1 "
                            "left join Dashboard_facturacion_web as t2 on t2.Serie=t1.Serie "
                            "where t1.Estado=? and t2.Estado=? group by t2.Contratista"),
        { SqlValue::text(state), SqlValue::text(webState) } };
}

// One row per agency and s21 state, ordered so the rows of one agency come together.
BoundStatement CustomerStatements::agencies()
{
    return plain(QStringLiteral("select t2.Agencia as Pila, t1.Estado as Seccion_pila, count(*) as Cantidad "
                                "from Dashboard_facturacion_s21 as t1 "
                                "left join Dashboard_facturacion_web as t2 on t2.Serie=t1.Serie "
                                "group by t2.Agencia,t1.Estado order by t2.Agencia,t1.Estado"));
}

// Only deals in closed statuses whose decision date falls in the server's current year, one row
// per month and status; Total_ponderado weights each total by its probability.
BoundStatement CustomerStatements::closedByMonth()
{
    return plain(closed("select month(Expected_decision_date) as Mes, Status as Estado, "
                        "sum(Estimated_Total) as Total_estimado, "
                        "sum(Estimated_Total*Probability_To_Close) as Total_ponderado from Opportunity "
                        "where year(Expected_decision_date)=year(getdate()) and Status in %1 "
                        "group by month(Expected_decision_date),Status "
                        "order by month(Expected_decision_date),Status"));
}

// The complement of closedByMonth: ongoing deals of the current year, one row per month, with no
// status column.
BoundStatement CustomerStatements::ongoingByMonth()
{
    return plain(
        closed("select month(Expected_decision_date) as Mes, sum(Estimated_Total) as Total_estimado, "
               "sum(Estimated_Total*Probability_To_Close) as Total_ponderado from Opportunity "
               "where year(Expected_decision_date)=year(getdate()) and Status not in %1 "
               "group by month(Expected_decision_date) order by month(Expected_decision_date)"));
}

// Meta adds Meta_mensual over every employee, counting a null as 0; month and year come from the
// server's clock.
BoundStatement CustomerStatements::monthTarget()
{
    return plain(QStringLiteral("select month(getdate()) as Mes, year(getdate()) as Ano, "
                                "sum(isnull(Meta_mensual,0)) as Meta from Employee"));
}

// Deals with no executive get a null Id and name from the left join and form their own group; the
// month is bound as a 64-bit integer.
BoundStatement CustomerStatements::monthExecutives(int month)
{
    return { closed("select cast(t2.Employee_Id as int) as Id_ejecutivo, t2.Rn_Descriptor as Ejecutivo, "
                    "sum(t1.Estimated_Total) as Total_estimado from Opportunity as t1 "
                    "left join Employee as t2 on t2.Employee_Id=t1.EjecutivoCta "
                    "where year(t1.Expected_decision_date)=year(getdate()) "
                    "and month(Expected_decision_date)=? and t1.Status not in %1 "
                    "group by t2.Employee_Id,t2.Rn_Descriptor"),
        { SqlValue::int64(month) } };
}

BoundStatement CustomerStatements::opportunities(int month, qint64 executiveId)
{
    const QString base
        = closed("select t2.Company_Name as Nombre_compania, t1.Estimated_Total as Valor_oportunidad "
                 "from Opportunity as t1 left join Company as t2 on t2.Company_Id=t1.Company_Id "
                 "where year(t1.Expected_decision_date)=year(getdate()) "
                 "and month(t1.Expected_decision_date)=? and t1.Status not in %1 ");
    // Zero selects deals whose EjecutivoCta is null through "is null", because a bound value never
    // equals a null column; only the month is bound then. base ends in a space so either clause
    // joins cleanly.
    if (executiveId == 0)
        return { base + QStringLiteral("and t1.EjecutivoCta is null"), { SqlValue::int64(month) } };
    return { base + QStringLiteral("and t1.EjecutivoCta=?"),
        { SqlValue::int64(month), SqlValue::int64(executiveId) } };
}

// Year to date including the current month: in March this covers months 1 to 3.
BoundStatement CustomerStatements::closedThisYear()
{
    return plain(closed("select Status as Estado, sum(Estimated_Total) as Total_estimado from Opportunity "
                        "where year(Expected_decision_date)=year(getdate()) "
                        "and month(Expected_decision_date)<=month(getdate()) and Status in %1 "
                        "group by Status order by Status"));
}

// Only 'Ganada' deals, year to date, summed per executive name; deals without an executive group
// under a null name.
BoundStatement CustomerStatements::wonByExecutive()
{
    return plain(
        QStringLiteral("select t2.Rn_Descriptor as Ejecutivo, sum(Estimated_Total) as Total_estimado "
                       "from Opportunity as t1 left join Employee as t2 on t2.Employee_Id=t1.EjecutivoCta "
                       "where year(Expected_decision_date)=year(getdate()) "
                       "and month(Expected_decision_date)<=month(getdate()) and Status in ('Ganada') "
                       "group by t2.Rn_Descriptor"));
}

// The month of the server's clock, not the client's.
BoundStatement CustomerStatements::currentMonth()
{
    return plain(QStringLiteral("select month(getdate()) as Mes"));
}

// substring from position 5 drops the first four characters of Pipeline_Stage; stages come largest
// total first.
BoundStatement CustomerStatements::funnel()
{
    return plain(
        closed("select substring(Pipeline_Stage,5,100) as Face, sum(Estimated_Total) as Total_estimado "
               "from Opportunity where year(Expected_decision_date)=year(getdate()) "
               "and month(Expected_decision_date)=month(getdate()) and Status not in %1 "
               "group by Pipeline_Stage order by sum(Estimated_Total) desc"));
}

// The same sum as monthTarget, without the month and year columns.
BoundStatement CustomerStatements::goal()
{
    return plain(QStringLiteral("select sum(isnull(Meta_mensual,0)) as Meta from Employee"));
}

// A single row; its total is null when no deal matches, as SQL sum gives over no rows.
BoundStatement CustomerStatements::wonThisMonth()
{
    return plain(
        QStringLiteral("select sum(Estimated_Total) as Total_estimado from Opportunity "
                       "where year(Expected_decision_date)=year(getdate()) "
                       "and month(Expected_decision_date)=month(getdate()) and Status in ('Ganada')"));
}

// Only alerts whose Valid_Until is now or later by the server's clock.
BoundStatement CustomerStatements::alerts(qint64 companyId)
{
    return { QStringLiteral("select * from Alert where Company_Id=? and Valid_Until >= getdate()"),
        { SqlValue::int64(companyId) } };
}

// Removes every row of the table, with no condition; the name carries the database, so it does not
// depend on the connection's current one.
BoundStatement CustomerStatements::clearInventory()
{
    return plain(QStringLiteral("delete from TomaInventario.dbo.Inventario"));
}

// Reads the Datos column of one fixed mn_archivo row.
BoundStatement CustomerStatements::documentation()
{
    return plain(QStringLiteral("select Datos from mn_archivo where Id=3"));
}

} // namespace corvel
