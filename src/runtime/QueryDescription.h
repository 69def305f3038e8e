#pragma once

#include "runtime/TvxTipoCampo.h"

#include <QList>
#include <QString>

namespace corvel {

// A statement described piecewise: table, values or columns, conditions, order, row range.
struct QueryDescription {
    QString TableName; // without prefix
    QString PrefijoTablas;
    QList<TvxTipoCampo> Fields; // select columns or values
    QList<TvxTipoCampo> Filters; // conditions
    QList<TvxTipoCampo> Orden; // order columns
    int Rango1 = -1;
    int Rango2 = -1;
};

} // namespace corvel
