/*
 * Generates and runs SQL Server statements that attach change-log triggers to a fixed list of
 * model tables. tables gives the list, and statements builds the text of the four statements for
 * one table. create walks the tables in order and runs each statement through its own TvxQuery on
 * the given connection parameters, reporting progress before each table. Because each table's
 * drops come before its creates, running the process again replaces triggers that already exist.
 */
#include "documents/editors/ChangeLogTriggers.h"

#include "runtime/TvxQuery.h"

namespace corvel {

QStringList ChangeLogTriggers::tables()
{
    return { QStringLiteral("mn_origen_dato"), QStringLiteral("mn_tabla"), QStringLiteral("mn_conjunto_dato"),
        QStringLiteral("mn_cubo"), QStringLiteral("mn_formulario"), QStringLiteral("mn_pagina_web"),
        QStringLiteral("mn_reporte") };
}

QStringList ChangeLogTriggers::statements(const QString& tabla)
{
    QStringList out;
    // Trigger names follow table_bitacora_general_despues_action, e.g. mn_tabla with insert gives
    // mn_tabla_bitacora_general_despues_insert. Each drop first looks the name up in sys.objects
    // with type TR, so a trigger that does not exist yet does not fail the statement.
    for (const char* accion : { "insert", "update" }) {
        const QString trigger
            = QStringLiteral("%1_bitacora_general_despues_%2").arg(tabla, QLatin1String(accion));
        out << QStringLiteral("IF EXISTS( SELECT * FROM sys.objects WHERE [name] = '%1' AND [type] = 'TR' ) "
                              "DROP TRIGGER %1")
                   .arg(trigger);
    }
    // SQL Server requires CREATE TRIGGER to be the only statement in its batch, which is why each
    // create is a separate entry run on its own. %3 is the upper-cased action for the AFTER
    // clause, while %2 keeps the lower-case word stored in Accion; the Id column of Inserted is
    // logged, so every listed table needs an Id column.
    for (const char* accion : { "insert", "update" }) {
        const QString a = QLatin1String(accion);
        out << QStringLiteral("CREATE TRIGGER %1_bitacora_general_despues_%2\r\n"
                              "ON %1\r\n"
                              "AFTER %3\r\n"
                              "AS\r\n"
                              "BEGIN\r\n"
                              "   insert into mn_bitacora_general(Tabla,Accion,Id_registro)\r\n"
                              "   select '%1','%2',Inserted.Id from Inserted\r\n"
                              "END\r\n")
                   .arg(tabla, a, a.toUpper());
    }
    return out;
}

void ChangeLogTriggers::create(const QString& parameters, const std::function<void(const QString&)>& progress)
{
    for (const QString& tabla : tables()) {
        progress(QStringLiteral("Procesando tabla [%1]").arg(tabla));
        for (const QString& sql : statements(tabla)) {
            // A fresh query for each statement, given the same connection parameters; an exception
            // from ExecSQL leaves the loop, so later statements and tables are not run.
            TvxQuery q;
            q.setParametrosConexion(parameters);
            q.setSQL(sql);
            q.ExecSQL();
        }
    }
    // Sent only when every statement ran, since an exception skips it.
    progress(QStringLiteral("Proceso Finalizado"));
}

} // namespace corvel
