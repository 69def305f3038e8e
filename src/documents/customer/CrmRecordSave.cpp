/*
 * Inserts and updates rows of a CRM table through TvxQuery connections built from the stored
 * connection parameters. insert either has CrmService create the row and then writes the values by
 * id, or computes the next key itself and inserts key, audit columns and values in one statement,
 * retrying when a concurrent insert took that key. serverDate supplies the audit timestamps from
 * the database clock, with the SQL chosen by engine.
 */
#include "documents/customer/CrmRecordSave.h"

#include "documents/customer/CrmService.h"
#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

namespace corvel {

// An empty keyField defaults to the table plus "_Id", e.g. "Contact" -> "Contact_Id". m_keyField
// is used only on the service path; nextKey, hasKey and the direct insert use keyColumn().
CrmRecordSave::CrmRecordSave(QString tabla, QString connectionParameters, QString keyField)
    : m_table(std::move(tabla))
    , m_parameters(std::move(connectionParameters))
    , m_keyField(keyField.isEmpty() ? m_table + QLatin1String("_Id") : std::move(keyField))
{
}

void CrmRecordSave::connectQuery(TvxQuery& q) const
{
    q.setParametrosConexion(m_parameters);
}

QDateTime CrmRecordSave::serverDate()
{
    TvxQuery q;
    connectQuery(q);
    const QString motor = q.TipoBaseDatos().toUpper();
    // getdate() is the default, used for MSSQL and for any engine not named below, including an
    // empty type.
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
    QDateTime date = campo.asDateTime();
    // When the driver gives no date-time, the text is parsed as ISO with the space turned into
    // 'T', so "YYYY-MM-DD hh:mm:ss" becomes "YYYY-MM-DDThh:mm:ss".
    if (!date.isValid())
        date = WallClock::of(
            QDateTime::fromString(campo.asString().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate));
    return date.isValid() ? date : WallClock::now();
}

qint64 CrmRecordSave::nextKey()
{
    TvxQuery q;
    connectQuery(q);
    const bool mysql = q.TipoBaseDatos().compare(QLatin1String("MYSQL"), Qt::CaseInsensitive) == 0;
    q.setTableName(m_table);
    // The cast makes a text key column compare numerically; MySQL's CAST has no int type, hence
    // signed.
    q.AddField(QStringLiteral("max(cast(%1 as %2)) as Nueva_llave")
                   .arg(keyColumn(), mysql ? QStringLiteral("signed") : QStringLiteral("int")));
    q.Open();
    // The next key is the maximum plus one, e.g. 41 -> 42; no row at all gives 1.
    return q.Eof() ? 1 : q.FieldByName(QStringLiteral("Nueva_llave")).asInteger() + 1;
}

bool CrmRecordSave::hasKey(qint64 key)
{
    TvxQuery q;
    connectQuery(q);
    q.setTableName(m_table);
    q.AddField(QStringLiteral("count(*) as Total"));
    q.AddFilter(keyColumn(), key);
    q.Open();
    return !q.Eof() && q.FieldByName(QStringLiteral("Total")).asInteger() > 0;
}

qint64 CrmRecordSave::insert(bool withService, CrmService& service, const Values& values)
{
    if (withService) {
        const qint64 id = service.CrearRegistroPivotal(m_table);
        // The service logs its own failures and reports them as 0, which is passed on unchanged.
        if (id == 0)
            return 0;
        TvxQuery q;
        connectQuery(q);
        q.setTableName(m_table);
        values(q);
        q.AddFilter(m_keyField, id);
        // A result of 0 means no row matched the new id, so the values were not written; this is
        // raised instead of returning the id.
        if (q.Update() == 0)
            throw CorvelError(
                QStringLiteral("El registro %1 creado en %2 no se encuentra para grabar sus valores")
                    .arg(id)
                    .arg(m_table));
        return id;
    }
    // One statement writes the key, the audit columns and the values, so no half-made row is
    // left behind; a key another client took in between is taken again.
    const QDateTime now = serverDate();
    // The loop ends only by returning a key or by rethrowing.
    for (int attempt = 1;; ++attempt) {
        const qint64 key = nextKey();
        TvxQuery q;
        connectQuery(q);
        q.setTableName(m_table);
        q.AddField(keyColumn(), key);
        q.AddField(QStringLiteral("Rn_Create_Date"), now);
        q.AddField(QStringLiteral("Rn_Edit_Date"), now);
        q.AddField(QStringLiteral("Rn_Create_User"), PControl.PivotalIdUsuario);
        q.AddField(QStringLiteral("Rn_Edit_User"), PControl.PivotalIdUsuario);
        values(q);
        try {
            q.Insert();
            return key;
        } catch (const CorvelError&) {
            // A failed insert is retried only while attempts remain and the key now exists, i.e.
            // another client took it. With MaxAttempts 5, the fifth failure rethrows; any other
            // error rethrows at once.
            if (attempt >= MaxAttempts || !hasKey(key))
                throw;
        }
    }
}

void CrmRecordSave::addEditColumns(TvxQuery& query)
{
    query.AddField(QStringLiteral("Rn_Edit_Date"), serverDate());
    query.AddField(QStringLiteral("Rn_Edit_User"), PControl.PivotalIdUsuario);
}

} // namespace corvel
