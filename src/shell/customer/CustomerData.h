#pragma once

#include "runtime/BoundStatement.h"

#include <QVariantMap>
#include <QVector>

namespace corvel {

// One result row, by column name as the server returned it.
using ResultRow = QVariantMap;

// The customer's databases as the dashboards, hooks and customer buttons reach them, by data
// source Id. Failures raise CorvelError.
class CustomerData {
public:
    virtual ~CustomerData() = default;
    virtual QVector<ResultRow> rows(int dataSource, const BoundStatement& statement) = 0;
    virtual void execute(int dataSource, const BoundStatement& statement) = 0;
};

} // namespace corvel
