/*
 * Holds the budget system's one-off migrations: each reads rows from the staging or legacy source,
 * empties or trims a budget table, and inserts one row per source row. Every routine reports
 * progress as "row n of total" through the optional callback and returns a Report counting written
 * rows and listing rows it could not place. Writes to the budget source happen inside a
 * ToolTransaction that is committed only after the last insert, so a throw part way skips the
 * commit. Raw SQL names budget tables with the "pre_" prefix, while setTableName is given the bare
 * name.
 */
#include "shell/permission/tools/BudgetMigrations.h"

#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/permission/tools/BudgetTools.h"
#include "shell/permission/tools/StagedMigration.h"
#include "shell/permission/tools/ToolTransaction.h"

#include <QHash>

namespace corvel {

namespace {

// Data source numbers handed to EstablecerConexion.
constexpr int kApplication = 2;
constexpr int kStaging = 8;
constexpr int kBudget = 10;
constexpr int kLegacy = 11;

void run(int source, const QString& sql)
{
    // Executes a statement that returns no rows on a fresh query of the given source.
    TvxQuery q;
    q.EstablecerConexion(source);
    q.Close();
    q.setSQL(sql);
    q.ExecSQL();
}

void open(TvxQuery& q, int source, const QString& sql)
{
    q.EstablecerConexion(source);
    // The query is closed before its SQL is replaced and opened to read rows.
    q.Close();
    q.setSQL(sql);
    q.Open();
}

void emptyTable(const QString& tabla)
{
    // In SQL Server, RESEED with 0 after the delete makes new identity values start over after the
    // seed, so the first insert gets 1 when the increment is one.
    run(kBudget, QStringLiteral("delete from %1").arg(tabla));
    run(kBudget, QStringLiteral("DBCC CHECKIDENT(%1, RESEED, 0)").arg(tabla));
}

// The audit block of a new budget row: the signed-in user and the server's clock.
void auditoria(TvxQuery& q, bool uppercase)
{
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("vx_Usuario_creacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Usuario_modificacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Fecha_creacion"), QStringLiteral("getdate()"), false);
    // The flag chooses the spelling of the modification date column: capital M for
    // periodo_revision, and per migration through capitalModification.
    q.AddField(uppercase ? QStringLiteral("vx_Fecha_Modificacion") : QStringLiteral("vx_Fecha_modificacion"),
        QStringLiteral("getdate()"), false);
}

void add(TvxQuery& target, TvxQuery& sourceQuery, const StagedMigration::Column& c)
{
    // The source field is read under the target column's name, so staging queries must alias
    // columns to the budget names.
    const MemField campo = sourceQuery.FieldByName(c.target);
    switch (c.kind) {
    case StagedMigration::Kind::Text:
        // Text is trimmed of surrounding spaces, and UntrimmedText keeps them.
        target.AddField(c.target, campo.asString().trimmed());
        break;
    case StagedMigration::Kind::UntrimmedText:
        target.AddField(c.target, campo.asString());
        break;
    case StagedMigration::Kind::Integer:
        target.AddField(c.target, campo.asInteger());
        break;
    case StagedMigration::Kind::Real:
        target.AddField(c.target, campo.asFloat());
        break;
    }
}

} // namespace

void BudgetMigrations::display(const QString& text) const
{
    // The callback may be empty, in which case progress is not shown.
    if (m_progress)
        m_progress(text);
}

void BudgetMigrations::progress(int number, int total) const
{
    display(QStringLiteral("Procesando registro %1 de %2").arg(number).arg(total));
}

QString BudgetMigrations::message(const Report& r)
{
    // For 12 rows and two unknown users X and Y the text is "Proceso Finalizado: 12 registros
    // grabados. Usuarios no encontrados: X, Y."
    QString text = QStringLiteral("Proceso Finalizado: %1 registros grabados.").arg(r.writtenCount);
    if (!r.noReview.isEmpty())
        text += QStringLiteral(" Sin revisión asociada (no grabados): %1.")
                    .arg(r.noReview.join(QStringLiteral(", ")));
    if (!r.noUser.isEmpty())
        text += QStringLiteral(" Usuarios no encontrados: %1.").arg(r.noUser.join(QStringLiteral(", ")));
    return text;
}

BudgetMigrations::Report BudgetMigrations::migrate(const StagedMigration& m)
{
    // The legacy table named by the migration is handed to BudgetTools before the budget table is
    // touched.
    BudgetTools(m_progress).TransferirTablaPresupuesto(m.legacy);
    Report report;
    const QString tabla = QStringLiteral("pre_") + m.target;
    ToolTransaction transaction(kBudget);
    // Here only the rows selected by deleteSql are removed and the identity seed is set to the
    // count left: with 40 rows remaining the seed becomes 40, so with an increment of one the next
    // insert gets 41. Without reseedToCount, a delete statement reseeds to 0 and no statement
    // empties the whole table.
    if (m.reseedToCount) {
        run(kBudget, m.deleteSql);
        TvxQuery count;
        open(count, kBudget, QStringLiteral("select count(*) as Total from %1").arg(tabla));
        // An empty result reads as 0 rows.
        const qint64 total = count.Eof() ? 0 : count.FieldByName(QStringLiteral("Total")).asInteger();
        run(kBudget, QStringLiteral("DBCC CHECKIDENT(%1, RESEED, %2)").arg(tabla).arg(total));
    } else if (!m.deleteSql.isEmpty()) {
        run(kBudget, m.deleteSql);
        run(kBudget, QStringLiteral("DBCC CHECKIDENT(%1, RESEED, 0)").arg(tabla));
    } else {
        emptyTable(tabla);
    }
    TvxQuery sourceQuery;
    open(sourceQuery, kStaging, m.select());
    const int total = sourceQuery.RecordCount();
    int number = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        progress(++number, total);
        const MemField revision = sourceQuery.FieldByName(QStringLiteral("Id_revision"));
        // Rows without a review, null or 0, are not written; each is listed as "legacy
        // period/revision", both values trimmed.
        if (revision.isNull() || revision.asInteger() == 0) {
            report.noReview
                << QStringLiteral("%1 %2/%3")
                       .arg(m.legacy,
                           sourceQuery.FieldByName(QStringLiteral("Periodo_legado")).asString().trimmed(),
                           sourceQuery.FieldByName(QStringLiteral("Revision_legada")).asString().trimmed());
            continue;
        }
        TvxQuery target;
        target.EstablecerConexion(kBudget);
        target.Close();
        target.setTableName(m.target);
        auditoria(target, m.capitalModification);
        // The review number goes in before the migration's own columns, which are added in their
        // listed order.
        target.AddField(QStringLiteral("Id_revision"), revision.asInteger());
        for (const StagedMigration::Column& c : m.columns)
            add(target, sourceQuery, c);
        target.Insert();
        ++report.writtenCount;
    }
    // Commit comes only after every row was written or skipped.
    transaction.commit();
    return report;
}

BudgetMigrations::Report BudgetMigrations::MigrarPeriodosRevisiones()
{
    Report report;
    ToolTransaction transaction(kBudget);
    emptyTable(QStringLiteral("pre_periodo_revision"));
    TvxQuery sourceQuery;
    open(sourceQuery, kStaging,
        QStringLiteral(
            "select t1.PraPeriodo as Periodo, substring(t1.praNomRev,6,10) as Revision, (select count(*) "
            "from OTPresupuesto_PRACTUA1 as t3 where t3.PraPeriodo=t1.PraPeriodo and t3.PraRev=t1.PraRev "
            "and t3.PraEstadoMes='C') as Cerrados, t1.PraRev as Codigo_revision_old from "
            "OTPresupuesto_PRACTUAL as t1"));
    const int total = sourceQuery.RecordCount();
    int number = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        progress(++number, total);
        const QString period = sourceQuery.FieldByName(QStringLiteral("Periodo")).asString().trimmed();
        const QString revision = sourceQuery.FieldByName(QStringLiteral("Revision")).asString().trimmed();
        TvxQuery target;
        target.EstablecerConexion(kBudget);
        target.Close();
        target.setTableName(QStringLiteral("periodo_revision"));
        auditoria(target, true);
        target.AddField(QStringLiteral("Periodo"), period);
        target.AddField(QStringLiteral("Revision"), revision);
        target.AddField(QStringLiteral("Descripcion"), period + QStringLiteral(" - ") + revision);
        // The start month follows the closed ones: with 3 closed months Mes_inicial is 4, and with
        // none it is 1.
        target.AddField(QStringLiteral("Mes_inicial"),
            1 + sourceQuery.FieldByName(QStringLiteral("Cerrados")).asInteger());
        target.AddField(QStringLiteral("Periodo_old"), period);
        target.AddField(QStringLiteral("Codigo_revision_old"),
            sourceQuery.FieldByName(QStringLiteral("Codigo_revision_old")).asString().trimmed());
        target.Insert();
        ++report.writtenCount;
    }
    transaction.commit();
    return report;
}

BudgetMigrations::Report BudgetMigrations::MigrateUserDivisions()
{
    Report report;
    TvxQuery users;
    // Users are read before the transaction opens, and names are upper-cased so the later lookup
    // ignores case.
    open(users, kApplication, QStringLiteral("select Id, Usuario from de_usuario"));
    QHash<QString, qint64> byName;
    for (users.First(); !users.Eof(); users.Next()) {
        const QString name = users.FieldByName(QStringLiteral("Usuario")).asString().toUpper();
        if (!byName.contains(name)) // the first user of a name wins
            byName.insert(name, users.FieldByName(QStringLiteral("Id")).asInteger());
    }
    TvxQuery pares;
    open(pares, kLegacy, QStringLiteral("select PUUsuario as Usuario, PuuDiv as Division from PRUSERS1"));
    ToolTransaction transaction(kBudget);
    // The table is emptied without a reseed, since these rows carry no identity of their own in
    // this code.
    run(kBudget, QStringLiteral("delete from pre_usuario_division"));
    const int total = pares.RecordCount();
    int number = 0;
    for (pares.First(); !pares.Eof(); pares.Next()) {
        progress(++number, total);
        const QString usuario = pares.FieldByName(QStringLiteral("Usuario")).asString().trimmed().toUpper();
        // A legacy user name that is not found yields 0, and each such name is listed once however
        // many of its rows appear.
        const qint64 id = byName.value(usuario, 0);
        if (id == 0) {
            if (!report.noUser.contains(usuario))
                report.noUser << usuario;
            continue;
        }
        TvxQuery target;
        target.EstablecerConexion(kBudget);
        target.Close();
        target.setTableName(QStringLiteral("usuario_division"));
        target.AddField(QStringLiteral("vx_Estado"), 1);
        target.AddField(QStringLiteral("Id_usuario"), id);
        target.AddField(
            QStringLiteral("Division"), pares.FieldByName(QStringLiteral("Division")).asString().trimmed());
        target.Insert();
        ++report.writtenCount;
    }
    transaction.commit();
    return report;
}

BudgetMigrations::Report BudgetMigrations::MigrateDataHierarchy()
{
    Report report;
    TvxQuery sourceQuery;
    open(sourceQuery, kLegacy,
        QStringLiteral(
            "select distinct Division, SubDivision, Linea from (select PMDDiv as Division, PrsSubDiv as "
            "SubDivision, RptLineaProd as Linea from RPTOMES2 union select PMDDiv, PrsSubDiv, VTPLineaprod "
            "from VTPPRVT11) as t order by Division, SubDivision, Linea"));
    ToolTransaction transaction(kBudget);
    run(kBudget, QStringLiteral("delete from pre_jerarquia_dato"));
    const int total = sourceQuery.RecordCount();
    int number = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        progress(++number, total);
        TvxQuery target;
        target.EstablecerConexion(kBudget);
        target.Close();
        target.setTableName(QStringLiteral("jerarquia_dato"));
        target.AddField(QStringLiteral("vx_Estado"), 1);
        for (const char* campo : { "Division", "SubDivision", "Linea" })
            target.AddField(QLatin1String(campo), sourceQuery.FieldByName(QLatin1String(campo)).asString());
        target.Insert();
        ++report.writtenCount;
    }
    transaction.commit();
    return report;
}

} // namespace corvel
