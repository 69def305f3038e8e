#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace corvel {

// "Crear Triggers al Modelo de Negocios": the insert and update triggers that write one row
// of `mn_bitacora_general` per changed row of each model table, on SQL Server.
class ChangeLogTriggers {
public:
    // The seven model tables, in the order they are processed.
    static QStringList tables();
    // The four statements of one table: drop each trigger when it exists, create each.
    static QStringList statements(const QString& tabla);
    // Runs them on the definitions database table after table; `progress` gets
    // "Procesando tabla [%s]" before each table and "Proceso Finalizado" at the end. The first
    // failing statement raises CorvelError.
    static void create(const QString& parameters, const std::function<void(const QString&)>& progress);
};

} // namespace corvel
