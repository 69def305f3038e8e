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
QString TotalWord(SummaryKind kind);
SummaryKind TotalType(const QString& word);

// One row per footer total, then one per group total, each in its order.
QVector<TotalsRow> SubtotalRows(const GridState& state);

// Replaces every total of `state` by the rows': "General" adds a footer total, "Agrupamiento"
// a group total, any other place nothing; a total belongs to the first column with the row's
// caption (none when no caption matches). Footers show when they hold a total.
void AplicarTotalizadores(GridState& state, const QVector<TotalsRow>& rows);

// What "Agregar" appends: a count of the first column in the group footers.
TotalsRow NewSubtotalRow(const GridState& state);

} // namespace corvel
