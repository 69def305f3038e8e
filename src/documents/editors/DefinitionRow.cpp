/*
 * Reads and writes one text column of a definition row, found by Id, through TvxQuery. Reads go
 * only to the central connection. Writes check that the central row exists, update it, then update
 * the cache's copy when a cache is set and holds the row, both with the same timestamp. session()
 * chooses central and cache from the shell-set parameters and the local business-model flag.
 */
#include "documents/editors/DefinitionRow.h"

#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QDateTime>
#include <utility>

namespace corvel {

namespace {

// The central parameters the shell stored; empty until setCentralParameters runs.
QString g_central;

int countRows(const QString& parameters, const QString& tabla, int id)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.Close();
    q.setTableName(tabla);
    q.AddField(QStringLiteral("count(*) as Total"));
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    // No result row counts as 0.
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("Total")).asString().toInt();
}

void update(const QString& parameters, const QString& tabla, const QString& column, int id,
    const QString& text, DefinitionRow::Audit audit, const QDateTime& now)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.Close();
    q.setTableName(tabla);
    // Saved writes vx_Estado 1 plus the user and time; Modification only the user and time; None
    // only the column itself.
    if (audit == DefinitionRow::Audit::Saved)
        q.AddField(QStringLiteral("vx_Estado"), 1);
    if (audit != DefinitionRow::Audit::None) {
        q.AddField(QStringLiteral("vx_Usuario_modificacion"), PControl.IdUsuario);
        q.AddField(QStringLiteral("vx_Fecha_modificacion"), now);
    }
    q.AddField(column, text);
    q.AddFilter(QStringLiteral("Id"), id);
    q.Update();
}

} // namespace

DefinitionRow::DefinitionRow(QString central, QString cache)
    : m_central(std::move(central))
    , m_cache(std::move(cache))
{
    // A cache equal to central is dropped so write does not update the same database twice.
    if (m_cache == m_central)
        m_cache.clear();
}

void DefinitionRow::setCentralParameters(const QString& parameters)
{
    g_central = parameters;
}

DefinitionRow DefinitionRow::session()
{
    const QString actual = TvxQuery::ObtenerParametrosConexion(1);
    // Without stored central parameters or a local business model, data source 1 is central and
    // there is no cache; otherwise the stored parameters are central and data source 1 becomes the
    // cache.
    if (g_central.isEmpty() || !PControl.ModeloNegocioLocal)
        return DefinitionRow(actual, QString());
    return DefinitionRow(g_central, actual);
}

bool DefinitionRow::exists(const QString& tabla, int id) const
{
    return id != 0 && countRows(m_central, tabla, id) > 0;
}

QString DefinitionRow::read(const QString& tabla, const QString& column, int id) const
{
    if (id == 0)
        return QString();
    TvxQuery q;
    q.setParametrosConexion(m_central);
    q.Close();
    q.setTableName(tabla);
    q.AddField(column);
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(column).asString();
}

void DefinitionRow::write(
    const QString& tabla, const QString& column, int id, const QString& text, Audit audit) const
{
    // Id 0 or a missing central row raises before any update, so neither copy changes.
    if (id == 0 || countRows(m_central, tabla, id) == 0)
        throw CorvelError(
            QStringLiteral("No existe el registro %1 de %2: no se grabaron los cambios").arg(id).arg(tabla));
    // One time for both updates, so the central and cache copies carry the same modification time.
    const QDateTime now = QDateTime::currentDateTime();
    update(m_central, tabla, column, id, text, audit, now);
    // A cache without the row is skipped without error.
    if (!m_cache.isEmpty() && countRows(m_cache, tabla, id) > 0)
        update(m_cache, tabla, column, id, text, audit, now);
}

} // namespace corvel
