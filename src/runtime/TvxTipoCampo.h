#pragma once

#include "runtime/TvxTipoValor.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace corvel {

// One entry of a statement description: a column or value, a condition or an order column.
// Each entry is filled whole, so no member keeps a value from an earlier statement.
struct TvxTipoCampo {
    QString Campo;
    TvxTipoValor TipoValor = vxtvNinguno;
    QString ValorCadena; // text value; the direction of an order entry
    qint64 ValorEntero = 0;
    double ValorReal = 0.0;
    QDateTime ValorFechaHora;
    QByteArray ValorStream; // the blob, read whole from the caller's stream when added
    QString Operador;
    bool AgregarComillas = true;
};

} // namespace corvel
