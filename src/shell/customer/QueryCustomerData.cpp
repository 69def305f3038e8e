/*
 * Runs the statements of a CustomerData through a TvxQuery opened on the connection parameters of
 * the given data source. Those parameters come from the injected function, or from TvxQuery's own
 * lookup when none was given. rows turns each result record into a ResultRow keyed by field name;
 * execute runs a statement that returns no rows.
 */
#include "shell/customer/QueryCustomerData.h"

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

namespace corvel {

QueryCustomerData::QueryCustomerData(Parameters parameters)
    : m_parameters(std::move(parameters))
{
}

QString QueryCustomerData::parametersOf(int dataSource) const
{
    // An empty function falls back to TvxQuery::ObtenerParametrosConexion, so a
    // default-constructed object works without a parameter source.
    return m_parameters ? m_parameters(dataSource) : TvxQuery::ObtenerParametrosConexion(dataSource);
}

QVector<ResultRow> QueryCustomerData::rows(int dataSource, const BoundStatement& statement)
{
    TvxQuery query;
    query.setParametrosConexion(parametersOf(dataSource));
    query.Close();
    query.setSQL(statement.sql, statement.params);
    query.Open();
    QVector<ResultRow> out;
    MemTable* table = query.DataSet();
    // When Open leaves no data set, the caller gets an empty list rather than an error.
    if (!table)
        return out;
    const QString recId = MemTable::recIdName();
    for (query.First(); !query.Eof(); query.Next()) {
        ResultRow row;
        for (int f = 0; f < table->fieldCount(); ++f) {
            const QString name = table->fieldDef(f).name;
            // The record-id column of the MemTable is left out, so a row holds only the
            // statement's own columns.
            if (name != recId)
                row.insert(name, table->value(table->currentRow(), f));
        }
        out.append(row);
    }
    return out;
}

void QueryCustomerData::execute(int dataSource, const BoundStatement& statement)
{
    TvxQuery query;
    query.setParametrosConexion(parametersOf(dataSource));
    query.Close();
    query.setSQL(statement.sql, statement.params);
    query.ExecSQL();
}

} // namespace corvel
