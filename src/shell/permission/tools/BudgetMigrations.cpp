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

constexpr int kAplicacion = 2;
constexpr int kStaging = 8;
constexpr int kPresupuesto = 10;
constexpr int kLegado = 11;

void ejecutar(int origen, const QString& sql)
{
    TvxQuery q;
    q.EstablecerConexion(origen);
    q.Close();
    q.setSQL(sql);
    q.ExecSQL();
}

void abrir(TvxQuery& q, int origen, const QString& sql)
{
    q.EstablecerConexion(origen);
    q.Close();
    q.setSQL(sql);
    q.Open();
}

void vaciar(const QString& tabla)
{
    ejecutar(kPresupuesto, QStringLiteral("delete from %1").arg(tabla));
    ejecutar(kPresupuesto, QStringLiteral("DBCC CHECKIDENT(%1, RESEED, 0)").arg(tabla));
}

// The audit block of a new budget row: the signed-in user and the server's clock.
void auditoria(TvxQuery& q, bool mayuscula)
{
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("vx_Usuario_creacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Usuario_modificacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Fecha_creacion"), QStringLiteral("getdate()"), false);
    q.AddField(mayuscula ? QStringLiteral("vx_Fecha_Modificacion") : QStringLiteral("vx_Fecha_modificacion"),
        QStringLiteral("getdate()"), false);
}

void agregar(TvxQuery& destino, TvxQuery& fuente, const StagedMigration::Column& c)
{
    const MemField campo = fuente.FieldByName(c.target);
    switch (c.kind) {
    case StagedMigration::Kind::Text:
        destino.AddField(c.target, campo.asString().trimmed());
        break;
    case StagedMigration::Kind::UntrimmedText:
        destino.AddField(c.target, campo.asString());
        break;
    case StagedMigration::Kind::Integer:
        destino.AddField(c.target, campo.asInteger());
        break;
    case StagedMigration::Kind::Real:
        destino.AddField(c.target, campo.asFloat());
        break;
    }
}

} // namespace

void BudgetMigrations::mostrar(const QString& text) const
{
    if (m_progress)
        m_progress(text);
}

void BudgetMigrations::progreso(int numero, int total) const
{
    mostrar(QStringLiteral("Procesando registro %1 de %2").arg(numero).arg(total));
}

QString BudgetMigrations::mensaje(const Report& r)
{
    QString texto = QStringLiteral("Proceso Finalizado: %1 registros grabados.").arg(r.escritos);
    if (!r.sinRevision.isEmpty())
        texto += QStringLiteral(" Sin revisión asociada (no grabados): %1.")
                     .arg(r.sinRevision.join(QStringLiteral(", ")));
    if (!r.sinUsuario.isEmpty())
        texto += QStringLiteral(" Usuarios no encontrados: %1.").arg(r.sinUsuario.join(QStringLiteral(", ")));
    return texto;
}

BudgetMigrations::Report BudgetMigrations::migrar(const StagedMigration& m)
{
    BudgetTools(m_progress).TransferirTablaPresupuesto(m.legacy);
    Report report;
    const QString tabla = QStringLiteral("pre_") + m.target;
    ToolTransaction transaccion(kPresupuesto);
    if (m.reseedToCount) {
        ejecutar(kPresupuesto, m.deleteSql);
        TvxQuery cuenta;
        abrir(cuenta, kPresupuesto, QStringLiteral("select count(*) as Total from %1").arg(tabla));
        const qint64 total = cuenta.Eof() ? 0 : cuenta.FieldByName(QStringLiteral("Total")).asInteger();
        ejecutar(kPresupuesto, QStringLiteral("DBCC CHECKIDENT(%1, RESEED, %2)").arg(tabla).arg(total));
    } else if (!m.deleteSql.isEmpty()) {
        ejecutar(kPresupuesto, m.deleteSql);
        ejecutar(kPresupuesto, QStringLiteral("DBCC CHECKIDENT(%1, RESEED, 0)").arg(tabla));
    } else {
        vaciar(tabla);
    }
    TvxQuery fuente;
    abrir(fuente, kStaging, m.select());
    const int total = fuente.RecordCount();
    int numero = 0;
    for (fuente.First(); !fuente.Eof(); fuente.Next()) {
        progreso(++numero, total);
        const MemField revision = fuente.FieldByName(QStringLiteral("Id_revision"));
        if (revision.isNull() || revision.asInteger() == 0) {
            report.sinRevision
                << QStringLiteral("%1 %2/%3")
                       .arg(m.legacy,
                           fuente.FieldByName(QStringLiteral("Periodo_legado")).asString().trimmed(),
                           fuente.FieldByName(QStringLiteral("Revision_legada")).asString().trimmed());
            continue;
        }
        TvxQuery destino;
        destino.EstablecerConexion(kPresupuesto);
        destino.Close();
        destino.setTableName(m.target);
        auditoria(destino, m.capitalModification);
        destino.AddField(QStringLiteral("Id_revision"), revision.asInteger());
        for (const StagedMigration::Column& c : m.columns)
            agregar(destino, fuente, c);
        destino.Insert();
        ++report.escritos;
    }
    transaccion.commit();
    return report;
}

BudgetMigrations::Report BudgetMigrations::MigrarPeriodosRevisiones()
{
    Report report;
    ToolTransaction transaccion(kPresupuesto);
    vaciar(QStringLiteral("pre_periodo_revision"));
    TvxQuery fuente;
    abrir(fuente, kStaging,
        QStringLiteral(
            "select t1.PraPeriodo as Periodo, substring(t1.praNomRev,6,10) as Revision, (select count(*) "
            "from OTPresupuesto_PRACTUA1 as t3 where t3.PraPeriodo=t1.PraPeriodo and t3.PraRev=t1.PraRev "
            "and t3.PraEstadoMes='C') as Cerrados, t1.PraRev as Codigo_revision_old from "
            "OTPresupuesto_PRACTUAL as t1"));
    const int total = fuente.RecordCount();
    int numero = 0;
    for (fuente.First(); !fuente.Eof(); fuente.Next()) {
        progreso(++numero, total);
        const QString periodo = fuente.FieldByName(QStringLiteral("Periodo")).asString().trimmed();
        const QString revision = fuente.FieldByName(QStringLiteral("Revision")).asString().trimmed();
        TvxQuery destino;
        destino.EstablecerConexion(kPresupuesto);
        destino.Close();
        destino.setTableName(QStringLiteral("periodo_revision"));
        auditoria(destino, true);
        destino.AddField(QStringLiteral("Periodo"), periodo);
        destino.AddField(QStringLiteral("Revision"), revision);
        destino.AddField(QStringLiteral("Descripcion"), periodo + QStringLiteral(" - ") + revision);
        destino.AddField(
            QStringLiteral("Mes_inicial"), 1 + fuente.FieldByName(QStringLiteral("Cerrados")).asInteger());
        destino.AddField(QStringLiteral("Periodo_old"), periodo);
        destino.AddField(QStringLiteral("Codigo_revision_old"),
            fuente.FieldByName(QStringLiteral("Codigo_revision_old")).asString().trimmed());
        destino.Insert();
        ++report.escritos;
    }
    transaccion.commit();
    return report;
}

BudgetMigrations::Report BudgetMigrations::MigrarDivisionesUsuario()
{
    Report report;
    TvxQuery usuarios;
    abrir(usuarios, kAplicacion, QStringLiteral("select Id, Usuario from de_usuario"));
    QHash<QString, qint64> porNombre;
    for (usuarios.First(); !usuarios.Eof(); usuarios.Next()) {
        const QString nombre = usuarios.FieldByName(QStringLiteral("Usuario")).asString().toUpper();
        if (!porNombre.contains(nombre)) // the first user of a name wins
            porNombre.insert(nombre, usuarios.FieldByName(QStringLiteral("Id")).asInteger());
    }
    TvxQuery pares;
    abrir(pares, kLegado, QStringLiteral("select PUUsuario as Usuario, PuuDiv as Division from PRUSERS1"));
    ToolTransaction transaccion(kPresupuesto);
    ejecutar(kPresupuesto, QStringLiteral("delete from pre_usuario_division"));
    const int total = pares.RecordCount();
    int numero = 0;
    for (pares.First(); !pares.Eof(); pares.Next()) {
        progreso(++numero, total);
        const QString usuario = pares.FieldByName(QStringLiteral("Usuario")).asString().trimmed().toUpper();
        const qint64 id = porNombre.value(usuario, 0);
        if (id == 0) {
            if (!report.sinUsuario.contains(usuario))
                report.sinUsuario << usuario;
            continue;
        }
        TvxQuery destino;
        destino.EstablecerConexion(kPresupuesto);
        destino.Close();
        destino.setTableName(QStringLiteral("usuario_division"));
        destino.AddField(QStringLiteral("vx_Estado"), 1);
        destino.AddField(QStringLiteral("Id_usuario"), id);
        destino.AddField(
            QStringLiteral("Division"), pares.FieldByName(QStringLiteral("Division")).asString().trimmed());
        destino.Insert();
        ++report.escritos;
    }
    transaccion.commit();
    return report;
}

BudgetMigrations::Report BudgetMigrations::MigrarJerarquiaDatos()
{
    Report report;
    TvxQuery fuente;
    abrir(fuente, kLegado,
        QStringLiteral(
            "select distinct Division, SubDivision, Linea from (select PMDDiv as Division, PrsSubDiv as "
            "SubDivision, RptLineaProd as Linea from RPTOMES2 union select PMDDiv, PrsSubDiv, VTPLineaprod "
            "from VTPPRVT11) as t order by Division, SubDivision, Linea"));
    ToolTransaction transaccion(kPresupuesto);
    ejecutar(kPresupuesto, QStringLiteral("delete from pre_jerarquia_dato"));
    const int total = fuente.RecordCount();
    int numero = 0;
    for (fuente.First(); !fuente.Eof(); fuente.Next()) {
        progreso(++numero, total);
        TvxQuery destino;
        destino.EstablecerConexion(kPresupuesto);
        destino.Close();
        destino.setTableName(QStringLiteral("jerarquia_dato"));
        destino.AddField(QStringLiteral("vx_Estado"), 1);
        for (const char* campo : { "Division", "SubDivision", "Linea" })
            destino.AddField(QLatin1String(campo), fuente.FieldByName(QLatin1String(campo)).asString());
        destino.Insert();
        ++report.escritos;
    }
    transaccion.commit();
    return report;
}

} // namespace corvel
