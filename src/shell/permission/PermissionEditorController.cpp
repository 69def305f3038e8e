/*
 * Reads, lists and saves group permissions in the permiso table of the application connection, and
 * lists objects from the definitions connection. readPermission fills a PermissionChoice for the
 * editor, CargarGrupos and CargarObjetos supply its lists, and inactiveObject gives a label for an
 * object the active list lacks. GrabarPermiso validates a choice, then does one of three things:
 * updates the record being edited, updates the permissions with the same key, or inserts a new
 * one.
 */
#include "shell/permission/PermissionEditorController.h"

#include "platform/core/CorvelError.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"
#include "shell/permission/PermissionObjectTypes.h"

namespace corvel {

namespace {

// Connection numbers passed to EstablecerConexion: permissions and groups are read on one, object
// tables on the other.
constexpr int kApplication = 2;
constexpr int kDefinitions = 1;

// Dereferences all four key parts, so callers must first check that each one is set, as
// GrabarPermiso does.
void filterByKey(TvxQuery& q, const PermissionChoice& c)
{
    q.AddFilter(QStringLiteral("Id_grupo"), *c.grupo);
    q.AddFilter(QStringLiteral("Tipo_objeto"), *c.type);
    q.AddFilter(QStringLiteral("Id_objeto"), *c.object);
    q.AddFilter(QStringLiteral("Codigo_funcionalidad"), *c.functionality);
}

void addSwitches(TvxQuery& q, const PermissionChoice& c)
{
    q.AddField(QStringLiteral("Habilitado"), c.enabled ? 1 : 0);
    q.AddField(QStringLiteral("Habilitado_Web"), c.webEnabled ? 1 : 0);
}

PermissionList readList(TvxQuery& q)
{
    PermissionList list;
    // Each record gives one item of name and id, in the order the query returns them.
    for (q.First(); !q.Eof(); q.Next())
        list.append({ q.FieldByName(QStringLiteral("Nombre")).asString(),
            int(q.FieldByName(QStringLiteral("Id")).asInteger()) });
    return list;
}

} // namespace

qint64 PermissionEditorController::recordId(const QString& variables)
{
    // A missing or non-numeric IdRegistro converts to 0, which GrabarPermiso treats as a new
    // permission.
    return TOParser(variables).Value(QStringLiteral("IdRegistro")).trimmed().toLongLong();
}

std::optional<PermissionChoice> PermissionEditorController::readPermission(qint64 id)
{
    TvxQuery q;
    q.EstablecerConexion(kApplication);
    q.Close();
    q.setTableName(QStringLiteral("permiso"));
    for (const char* campo :
        { "Id_grupo", "Tipo_objeto", "Id_objeto", "Codigo_funcionalidad", "Habilitado", "Habilitado_Web" })
        q.AddField(QLatin1String(campo));
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    // An id with no record gives no choice rather than an empty one.
    if (q.Eof())
        return std::nullopt;
    auto integer = [&q](const char* campo) { return int(q.FieldByName(QLatin1String(campo)).asInteger()); };
    PermissionChoice c;
    c.grupo = integer("Id_grupo");
    c.type = integer("Tipo_objeto");
    c.object = integer("Id_objeto");
    c.functionality = integer("Codigo_funcionalidad");
    // Any non-zero stored value counts as on.
    c.enabled = integer("Habilitado") != 0;
    c.webEnabled = integer("Habilitado_Web") != 0;
    return c;
}

PermissionList PermissionEditorController::CargarGrupos()
{
    TvxQuery q;
    q.EstablecerConexion(kApplication);
    q.Close();
    q.setTableName(QStringLiteral("grupo"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.Open();
    return readList(q);
}

PermissionList PermissionEditorController::CargarObjetos(int type)
{
    const std::optional<QString> tabla = PermissionObjectTypes::tabla(type);
    // A type with no known table gets an empty list without a query.
    if (!tabla)
        return {};
    TvxQuery q;
    q.EstablecerConexion(kDefinitions);
    q.Close();
    q.setTableName(*tabla);
    q.AddField(QStringLiteral("Nombre"));
    q.AddField(QStringLiteral("Id"));
    // Only objects with vx_Estado 1 are listed; inactiveObject covers the others.
    q.AddFilter(QStringLiteral("vx_Estado"), 1);
    q.Open();
    return readList(q);
}

PermissionListItem PermissionEditorController::inactiveObject(int type, int id)
{
    QString name;
    if (const std::optional<QString> table = PermissionObjectTypes::tabla(type)) {
        TvxQuery q;
        q.EstablecerConexion(kDefinitions);
        q.Close();
        q.setTableName(*table);
        q.AddField(QStringLiteral("Nombre"));
        // There is no vx_Estado filter here, so an inactive object is still found by its id.
        q.AddFilter(QStringLiteral("Id"), id);
        q.Open();
        if (!q.Eof())
            name = q.FieldByName(QStringLiteral("Nombre")).asString();
    }
    // An empty name covers an unknown type, a missing row and a blank name alike. Id 7 gives
    // Objeto 7 (no existe), while a found object named Caja gives Caja (inactivo).
    if (name.isEmpty())
        return { QStringLiteral("Objeto %1 (no existe)").arg(id), id };
    return { QStringLiteral("%1 (inactivo)").arg(name), id };
}

PermissionEditorController::Saved PermissionEditorController::GrabarPermiso(
    qint64 recordId, const PermissionChoice& c)
{
    // Checked before the completeness test, so a type without functionalities gets its own reason
    // instead of the generic message.
    if (c.type && !c.functionality && PermissionObjectTypes::functionalities(*c.type).isEmpty())
        throw CorvelError(PermissionObjectTypes::emptyListReason());
    if (!c.grupo || !c.type || !c.object || !c.functionality)
        throw CorvelError(
            QStringLiteral("Elija grupo, tipo de objeto, objeto y funcionalidad antes de grabar."));
    TvxQuery q;
    q.EstablecerConexion(kApplication);
    // A non-zero recordId edits that record; zero saves the choice as new.
    if (recordId != 0) {
        q.Close();
        q.setTableName(QStringLiteral("permiso"));
        q.AddField(QStringLiteral("Id_grupo"), *c.grupo);
        q.AddField(QStringLiteral("Tipo_objeto"), *c.type);
        q.AddField(QStringLiteral("Id_objeto"), *c.object);
        q.AddField(QStringLiteral("Codigo_funcionalidad"), *c.functionality);
        addSwitches(q, c);
        q.AddFilter(QStringLiteral("Id"), recordId);
        // An Update that reports zero rows means the edited record no longer exists.
        if (q.Update() == 0)
            throw CorvelError(QStringLiteral("El permiso %1 ya no existe; no se grabó.").arg(recordId));
        // An equal grant left as it was would still grant what the form now withholds.
        q.Close();
        q.setTableName(QStringLiteral("permiso"));
        addSwitches(q, c);
        filterByKey(q, c);
        q.Update();
        return { false, recordId };
    }
    q.Close();
    q.setTableName(QStringLiteral("permiso"));
    q.AddField(QStringLiteral("count(*) as Total"));
    filterByKey(q, c);
    q.Open();
    const qint64 total = q.Eof() ? 0 : q.FieldByName(QStringLiteral("Total")).asInteger();
    q.Close();
    q.setTableName(QStringLiteral("permiso"));
    // An existing permission with the same key gets the new switches instead of a duplicate row,
    // and the result names no inserted record.
    if (total > 0) {
        addSwitches(q, c);
        filterByKey(q, c);
        q.Update();
        return { false, 0 };
    }
    // New permissions are stored with vx_Estado 1, the state CargarObjetos-style lists treat as
    // active.
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("Id_grupo"), *c.grupo);
    q.AddField(QStringLiteral("Tipo_objeto"), *c.type);
    q.AddField(QStringLiteral("Id_objeto"), *c.object);
    q.AddField(QStringLiteral("Codigo_funcionalidad"), *c.functionality);
    addSwitches(q, c);
    q.Insert();
    // Reports an insert together with the key the database assigned.
    return { true, q.LlaveInsertada() };
}

} // namespace corvel
