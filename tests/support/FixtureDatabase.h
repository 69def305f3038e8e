#pragma once

// Statements on the databases fixtures build, through the program's own data access. Header only:
// every test program that includes it links the runtime already.

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace corvel::test {

// Runs one statement on the database of `parameters` (a Parametros_conexion document).
inline void execute(const QString& parameters, const QString& statement)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setSQL(statement);
    q.ExecSQL();
}

// Runs the statements one after the other.
inline void executeAll(const QString& parameters, const QStringList& statements)
{
    for (const QString& statement : statements)
        execute(parameters, statement);
}

// Inserts one row through the query object (the table prefix applies); integers go in as
// integers, every other value as text.
inline void insertRow(
    const QString& parameters, const QString& table, const QList<QPair<QString, QVariant>>& values)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setTableName(table);
    for (const auto& [field, fieldValue] : values) {
        if (fieldValue.typeId() == QMetaType::Int || fieldValue.typeId() == QMetaType::LongLong)
            q.AddField(field, fieldValue.toLongLong());
        else
            q.AddField(field, fieldValue.toString());
    }
    q.Insert();
}

// Registers data source `id` in the origen_dato table of the database of `central`.
inline void registerDataSource(const QString& central, int id, const QString& parameters)
{
    insertRow(central, QStringLiteral("origen_dato"),
        { { QStringLiteral("Id"), id }, { QStringLiteral("Parametros"), parameters } });
}

// Column "v" of the first row `select` returns; "<none>" when it returns none.
inline QString value(const QString& parameters, const QString& select)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setSQL(select);
    q.Open();
    return q.Eof() ? QStringLiteral("<none>") : q.FieldByName(QStringLiteral("v")).asString();
}

// A copy of the rows `select` returns, on its first row.
inline std::unique_ptr<MemTable> selectRows(const QString& parameters, const QString& select)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setSQL(select);
    q.Open();
    auto copy = std::make_unique<MemTable>();
    copy->copyStructureFrom(*q.DataSet());
    copy->loadFrom(*q.DataSet());
    copy->first();
    return copy;
}

} // namespace corvel::test
