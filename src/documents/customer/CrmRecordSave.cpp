#include "documents/customer/CrmRecordSave.h"

#include "documents/customer/CrmService.h"
#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

namespace corvel {

CrmRecordSave::CrmRecordSave(QString tabla, QString parametrosConexion, QString campoClave)
    : m_tabla(std::move(tabla))
    , m_parametros(std::move(parametrosConexion))
    , m_campoClave(campoClave.isEmpty() ? m_tabla + QLatin1String("_Id") : std::move(campoClave))
{
}

void CrmRecordSave::conectar(TvxQuery& q) const
{
    q.setParametrosConexion(m_parametros);
}

QDateTime CrmRecordSave::fechaServidor()
{
    TvxQuery q;
    conectar(q);
    const QString motor = q.TipoBaseDatos().toUpper();
    QString sql = QStringLiteral("select getdate() as Fecha");
    if (motor == QLatin1String("MYSQL") || motor == QLatin1String("ACCESS"))
        sql = QStringLiteral("select now() as Fecha");
    else if (motor == QLatin1String("SQLITE"))
        sql = QStringLiteral("select datetime('now','localtime') as Fecha");
    else if (motor == QLatin1String("ORACLE"))
        sql = QStringLiteral("select sysdate as Fecha from dual");
    q.setSQL(sql);
    q.Open();
    // the server's wall clock, read like any stored date-time; this machine's when it has none
    if (q.Eof())
        return WallClock::now();
    const MemField campo = q.FieldByName(QStringLiteral("Fecha"));
    QDateTime fecha = campo.asDateTime();
    if (!fecha.isValid())
        fecha = WallClock::of(
            QDateTime::fromString(campo.asString().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate));
    return fecha.isValid() ? fecha : WallClock::now();
}

qint64 CrmRecordSave::siguienteLlave()
{
    TvxQuery q;
    conectar(q);
    const bool mysql = q.TipoBaseDatos().compare(QLatin1String("MYSQL"), Qt::CaseInsensitive) == 0;
    q.setTableName(m_tabla);
    q.AddField(QStringLiteral("max(cast(%1 as %2)) as Nueva_llave")
                   .arg(columnaLlave(), mysql ? QStringLiteral("signed") : QStringLiteral("int")));
    q.Open();
    return q.Eof() ? 1 : q.FieldByName(QStringLiteral("Nueva_llave")).asInteger() + 1;
}

bool CrmRecordSave::existeLlave(qint64 llave)
{
    TvxQuery q;
    conectar(q);
    q.setTableName(m_tabla);
    q.AddField(QStringLiteral("count(*) as Total"));
    q.AddFilter(columnaLlave(), llave);
    q.Open();
    return !q.Eof() && q.FieldByName(QStringLiteral("Total")).asInteger() > 0;
}

qint64 CrmRecordSave::insertar(bool conServicio, CrmService& servicio, const Valores& valores)
{
    if (conServicio) {
        const qint64 id = servicio.CrearRegistroPivotal(m_tabla);
        if (id == 0)
            return 0;
        TvxQuery q;
        conectar(q);
        q.setTableName(m_tabla);
        valores(q);
        q.AddFilter(m_campoClave, id);
        if (q.Update() == 0)
            throw CorvelError(
                QStringLiteral("El registro %1 creado en %2 no se encuentra para grabar sus valores")
                    .arg(id)
                    .arg(m_tabla));
        return id;
    }
    // One statement writes the key, the audit columns and the values, so no half-made row is
    // left behind; a key another client took in between is taken again.
    const QDateTime ahora = fechaServidor();
    for (int intento = 1;; ++intento) {
        const qint64 llave = siguienteLlave();
        TvxQuery q;
        conectar(q);
        q.setTableName(m_tabla);
        q.AddField(columnaLlave(), llave);
        q.AddField(QStringLiteral("Rn_Create_Date"), ahora);
        q.AddField(QStringLiteral("Rn_Edit_Date"), ahora);
        q.AddField(QStringLiteral("Rn_Create_User"), PControl.PivotalIdUsuario);
        q.AddField(QStringLiteral("Rn_Edit_User"), PControl.PivotalIdUsuario);
        valores(q);
        try {
            q.Insert();
            return llave;
        } catch (const CorvelError&) {
            if (intento >= MaxIntentos || !existeLlave(llave))
                throw;
        }
    }
}

void CrmRecordSave::agregarColumnasEdicion(TvxQuery& query)
{
    query.AddField(QStringLiteral("Rn_Edit_Date"), fechaServidor());
    query.AddField(QStringLiteral("Rn_Edit_User"), PControl.PivotalIdUsuario);
}

} // namespace corvel
