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
constexpr int kPresupuesto = 10;

QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void ejecutar(int origen, const QString& sql, int timeout = -1)
{
    TvxQuery q;
    q.EstablecerConexion(origen);
    if (timeout >= 0)
        q.setCommandTimeOut(timeout);
    q.Close();
    q.setSQL(sql);
    q.ExecSQL();
}

QString servidor(const QString& cadena)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*(?:Data Source|Server)\\s*=\\s*([^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cadena);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QList<IncomeSplit::Account> cuentas(TvxQuery& q)
{
    QList<IncomeSplit::Account> list;
    for (q.First(); !q.Eof(); q.Next())
        list.append({ q.FieldByName(QStringLiteral("GL_Consolidado")).asString(),
            q.FieldByName(QStringLiteral("Valor")).asInteger() });
    return list;
}

} // namespace

void BudgetTools::mostrar(const QString& text) const
{
    if (m_progress)
        m_progress(text);
}

QStringList BudgetTools::sentenciasTransferencia(const QString& tabla)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(tabla).hasMatch())
        throw CorvelError(QStringLiteral("Nombre de tabla no válido: '%1'").arg(tabla));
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
    const QStringList sentencias = sentenciasTransferencia(tabla);
    TvxQuery q;
    q.EstablecerConexion(kStaging);
    mostrar(QStringLiteral("Transfiriendo tabla %1 desde QUENDACHILEDWH a ").arg(tabla)
        + servidor(q.ConnectionString()) + QStringLiteral("..."));
    for (const QString& sql : sentencias)
        ejecutar(kStaging, sql, 600);
}

QStringList BudgetTools::sentenciasCostoVentas(int revision)
{
    QStringList sentencias;
    for (int mes = 1; mes <= 12; ++mes) {
        const QString semestre = mes <= 6 ? QStringLiteral("t2.Costo_1H") : QStringLiteral("t2.Costo_2H");
        sentencias << QStringLiteral(
            "update t1 set t1.Costo_%1 = t1.Presupuesto_%1 * (case when t1.Division in ('R1','S') then "
            "t2.Costo_servicio when t1.SubDivision='Retail' then %2 else %2 end) * t3.Valor_dolar_compra "
            "from pre_presupuesto_venta as t1 inner join presupuesto.dbo.pre_modelo as t2 on "
            "t2.Id_revision=t1.Id_revision and t2.Linea=t1.Linea and t2.Modelo=t1.Modelo inner join "
            "presupuesto.dbo.pre_tipo_cambio as t3 on t3.Id_revision=t1.Id_revision and t3.Mes=%3 "
            "where t1.Id_revision=%4")
                          .arg(dosDigitos(mes), semestre)
                          .arg(mes)
                          .arg(revision);
    }
    sentencias << QStringLiteral("exec proceso_presupuesto_venta");
    return sentencias;
}

void BudgetTools::CalcularCostoVentas(int revision)
{
    const QStringList sentencias = sentenciasCostoVentas(revision);
    mostrar(QStringLiteral("Calculando Costo..."));
    for (int mes = 1; mes <= 12; ++mes) {
        mostrar(QStringLiteral("Calculando Costo... Mes %1").arg(mes));
        ejecutar(kPresupuesto, sentencias.at(mes - 1));
    }
    mostrar(QStringLiteral("Calculando Valores..."));
    ejecutar(kPresupuesto, sentencias.last());
    mostrar(QStringLiteral("Proceso Finalizado"));
}

void BudgetTools::agregarLineas(const QString& archivo, const QStringList& lineas)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw CorvelError(QStringLiteral("No se puede escribir %1: %2").arg(archivo, f.errorString()));
    for (const QString& linea : lineas)
        f.write((linea + QLatin1Char('\n')).toUtf8());
    if (!f.flush())
        throw CorvelError(QStringLiteral("No se puede escribir %1: %2").arg(archivo, f.errorString()));
}

int BudgetTools::CargarPlanillaPayroll(const QString& libro, const QString& archivo, int revision)
{
    const WorkbookSheet planilla = WorkbookReader::read(libro);
    const QStringList lineas = WorkbookLoads::payroll(planilla, revision, m_progress);
    agregarLineas(archivo, lineas);
    return int(lineas.size());
}

int BudgetTools::CargarPlanillaRenta(const QString& libro, const QString& archivo)
{
    const WorkbookSheet planilla = WorkbookReader::read(libro);
    const QStringList lineas
        = WorkbookLoads::renta(planilla, QStringLiteral("pre_presupuesto_renta_2018rv00"), m_progress);
    agregarLineas(archivo, lineas);
    return int(lineas.size());
}

BudgetTools::SplitReport BudgetTools::RepartirRenta(const QString& revision)
{
    SplitReport report;
    ToolTransaction transaccion(kPresupuesto);
    ejecutar(kPresupuesto, QStringLiteral("delete pre_presupuesto_renta_02_2018rv00"));
    TvxQuery filas;
    filas.EstablecerConexion(kPresupuesto);
    filas.Close();
    filas.setSQL(QStringLiteral("select * from pre_presupuesto_renta_2018rv00"));
    filas.Open();
    repartirPasada(filas, true, revision, report);
    repartirPasada(filas, false, revision, report);
    transaccion.commit();
    mostrar(QStringLiteral("Proceso Finalizado"));
    return report;
}

void BudgetTools::repartirPasada(TvxQuery& filas, bool ventas, const QString& revision, SplitReport& report)
{
    const QString columna = ventas ? QStringLiteral("Valor_") : QStringLiteral("Costo_");
    const QString suma = ventas ? QStringLiteral("Valor_presupuesto") : QStringLiteral("Costo_presupuesto");
    const QString texto = ventas ? QStringLiteral("Procesando Ventas registro %1 de %2")
                                 : QStringLiteral("Procesando Costos registro %1 de %2");
    const int total = filas.RecordCount();
    int numero = 0;
    for (filas.First(); !filas.Eof(); filas.Next()) {
        mostrar(texto.arg(++numero).arg(total));
        const QString division = filas.FieldByName(QStringLiteral("Division")).asString().trimmed();
        const QString subdivision = filas.FieldByName(QStringLiteral("SubDivision")).asString().trimmed();
        const QString linea = filas.FieldByName(QStringLiteral("Linea")).asString().trimmed();
        for (int m = 1; m <= 12; ++m) {
            const QString mes = dosDigitos(m);
            const qint64 monto = filas.FieldByName(columna + mes).asInteger();
            if (monto == 0)
                continue;
            TvxQuery q;
            q.EstablecerConexion(kStaging);
            const SqlDialect& d = SqlDialect::forEngine(q.TipoBaseDatos());
            const QString donde
                = QStringLiteral("Revision=%1 and Division=%2 and SubDivision=%3 and Linea=%4")
                      .arg(d.textLiteral(revision), d.textLiteral(division), d.textLiteral(subdivision),
                          d.textLiteral(linea));
            q.Close();
            q.setSQL(
                QStringLiteral("select GL_Consolidado, sum(%1) as Valor from FactPresupuestoVenta where %2 "
                               "and Mes=%3 group by GL_Consolidado")
                    .arg(suma, donde, d.textLiteral(mes)));
            q.Open();
            QList<IncomeSplit::Account> lista = cuentas(q);
            if (lista.isEmpty()) {
                q.Close();
                q.setSQL(QStringLiteral(
                    "select top 1 GL_Consolidado, 0 as Valor from FactPresupuestoVenta where %1")
                             .arg(donde));
                q.Open();
                lista = cuentas(q);
            }
            if (lista.isEmpty()) {
                q.Close();
                q.setSQL(QStringLiteral("select top 1 GL_Consolidado, sum(Valor_Presupuesto) as Valor from "
                                        "FactPresupuestoVenta where Revision=%1 and Linea=%2 group by "
                                        "GL_Consolidado order by sum(Valor_Presupuesto) desc")
                             .arg(d.textLiteral(revision), d.textLiteral(linea)));
                q.Open();
                lista = cuentas(q);
                if (lista.size() > 1)
                    lista = lista.mid(0, 1);
            }
            if (lista.isEmpty()) {
                report.sinCuenta << QStringLiteral("%1/%2/%3 %4").arg(division, subdivision, linea, mes);
                continue;
            }
            for (const IncomeSplit::Share& parte : IncomeSplit::repartir(monto, lista)) {
                TvxQuery ins;
                ins.EstablecerConexion(kPresupuesto);
                ins.Close();
                ins.setTableName(QStringLiteral("presupuesto_renta_02_2018rv00"));
                ins.AddField(QStringLiteral("Division"), division);
                ins.AddField(QStringLiteral("SubDivision"), subdivision);
                ins.AddField(QStringLiteral("Linea"), linea);
                ins.AddField(QStringLiteral("GL"), parte.cuenta);
                ins.AddField(QStringLiteral("Mes"), mes);
                ins.AddField(columna + QStringLiteral("01"), parte.monto);
                ins.Insert();
                ++report.insertados;
            }
        }
    }
}

} // namespace corvel
