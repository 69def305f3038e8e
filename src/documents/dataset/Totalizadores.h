#pragma once

#include "platform/model/GridState.h"

#include <QString>
#include <QVector>

namespace corvel {

// One row of the totals dialog, and one TOTALIZADOR of the stored layout.
struct TotalsRow {
    QString Ubicacion; // "General" (footer) or "Agrupamiento" (group footers)
    QString Tipo; // "Suma", "Minimo", "Maximo", "Contar", "Promedio"; empty: no kind
    QString Formato;
    QString Columna; // caption of the column; empty: no column

    bool operator==(const TotalsRow&) const = default;
};

// The words of the total kinds; an empty or unknown word is no kind.
QString PalabraTotal(SummaryKind kind);
SummaryKind TipoTotal(const QString& palabra);

// One row per footer total, then one per group total, each in its order.
QVector<TotalsRow> FilasTotalizadores(const GridState& estado);

// Replaces every total of `estado` by the rows': "General" adds a footer total, "Agrupamiento"
// a group total, any other place nothing; a total belongs to the first column with the row's
// caption (none when no caption matches). Footers show when they hold a total.
void AplicarTotalizadores(GridState& estado, const QVector<TotalsRow>& filas);

// What "Agregar" appends: a count of the first column in the group footers.
TotalsRow FilaTotalizadorNueva(const GridState& estado);

} // namespace corvel
