#pragma once

#include "shell/controller/NavigatorBuilder.h"
#include "shell/controller/PermissionTable.h"

#include <QString>
#include <QVector>
#include <optional>

namespace corvel {

// The main window's reads of the databases. Failures raise CorvelError.
class MainWindowData {
public:
    virtual ~MainWindowData() = default;
    // Rows of MainWindowStatements::userPermissions on data source 2, in the order returned.
    virtual QVector<PermissionRow> userPermissions(qint64 userId) = 0;
    // Id, Nombre, Grupo_acceso_rapido of the active rows of a definitions table of data
    // source 1, ordered by Nombre.
    virtual QVector<NavigatorDefinition> navigableDefinitions(const QString& tabla) = 0;
    // Id_imagen of row `id` of table "formulario" on data source 1; none without a row.
    virtual std::optional<int> formImage(qint64 id) = 0;
    // MainWindowStatements::belongsToGroup on data source 2 returns a row.
    virtual bool belongsToGroup(qint64 groupId, qint64 userId) = 0;
};

} // namespace corvel
