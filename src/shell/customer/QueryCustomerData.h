#pragma once

#include "shell/customer/CustomerData.h"

#include <QString>
#include <functional>

namespace corvel {

// CustomerData through TvxQuery on the connection parameters of each data source.
class QueryCustomerData : public CustomerData {
public:
    // The parameters of a data source; empty: TvxQuery::ObtenerParametrosConexion.
    using Parameters = std::function<QString(int dataSource)>;
    explicit QueryCustomerData(Parameters parameters = {});

    QVector<ResultRow> rows(int dataSource, const BoundStatement& statement) override;
    void execute(int dataSource, const BoundStatement& statement) override;

private:
    QString parametersOf(int dataSource) const;

    Parameters m_parameters;
};

} // namespace corvel
