/*
 * Reads the main window's data with one TvxQuery per call. Each call picks a data source, sets a
 * statement text or a table with fields, filter and order, opens it and copies the rows out before
 * the query is destroyed. Permissions and group membership read data source 2; definitions and
 * form images read data source 1.
 */
#include "shell/controller/QueryMainWindowData.h"

#include "shell/controller/MainWindowStatements.h"

#include "runtime/TvxQuery.h"

namespace corvel {

QVector<PermissionRow> QueryMainWindowData::userPermissions(qint64 userId)
{
    TvxQuery query;
    query.EstablecerConexion(2);
    query.Close();
    // The prefix is read from the query after EstablecerConexion(2), so it is that data source's
    // prefix; it has to come after the connection is set.
    query.setSQL(MainWindowStatements::userPermissions(query.PrefijoTablas(), userId));
    query.Open();
    QVector<PermissionRow> rows;
    // Rows come back in the query's order; grants repeated from two groups stay as separate rows.
    for (query.First(); !query.Eof(); query.Next()) {
        rows.append({ query.FieldByName(QStringLiteral("Tipo_objeto")).asInteger(),
            query.FieldByName(QStringLiteral("Id_objeto")).asInteger(),
            query.FieldByName(QStringLiteral("Codigo_funcionalidad")).asInteger(),
            query.FieldByName(QStringLiteral("Habilitado")).asInteger() });
    }
    return rows;
}

QVector<NavigatorDefinition> QueryMainWindowData::navigableDefinitions(const QString& tabla)
{
    TvxQuery query;
    query.EstablecerConexion(1);
    query.Close();
    query.setTableName(tabla);
    query.AddField(QStringLiteral("Id"));
    query.AddField(QStringLiteral("Nombre"));
    query.AddField(QStringLiteral("Grupo_acceso_rapido"));
    // Only active rows are read, and they are ordered by Nombre, which fixes the item order inside
    // each navigator group.
    query.AddFilter(QStringLiteral("vx_Estado"), 1);
    query.AddOrderBy(QStringLiteral("Nombre"));
    query.Open();
    QVector<NavigatorDefinition> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        rows.append({ query.FieldByName(QStringLiteral("Id")).asInteger(),
            query.FieldByName(QStringLiteral("Nombre")).asString(),
            query.FieldByName(QStringLiteral("Grupo_acceso_rapido")).asString() });
    }
    return rows;
}

std::optional<int> QueryMainWindowData::formImage(qint64 id)
{
    TvxQuery query;
    query.EstablecerConexion(1);
    query.Close();
    query.setTableName(QStringLiteral("formulario"));
    query.AddField(QStringLiteral("Id_imagen"));
    query.AddFilter(QStringLiteral("Id"), id);
    query.Open();
    // A form with no row gives no image instead of raising an error.
    if (query.Eof())
        return std::nullopt;
    // Id_imagen is narrowed to int for the tab image index.
    return int(query.FieldByName(QStringLiteral("Id_imagen")).asInteger());
}

bool QueryMainWindowData::belongsToGroup(qint64 groupId, qint64 userId)
{
    TvxQuery query;
    query.EstablecerConexion(2);
    query.Close();
    query.setSQL(MainWindowStatements::belongsToGroup(groupId, userId));
    query.Open();
    // Any returned row means membership; no column is read.
    return !query.Eof();
}

} // namespace corvel
