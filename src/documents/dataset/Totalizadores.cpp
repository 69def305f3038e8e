/*
 * Converts between a grid state's summaries and the totals dialog's text rows. SubtotalRows turns
 * each footer summary and then each group summary into words through rowOf and TotalWord, naming
 * the column by its caption. AplicarTotalizadores goes the other way: it maps the words back with
 * TotalType and the captions back to column names, then replaces all summaries at once. TotalWord
 * and TotalType share one list of five words, so only those words survive a round trip.
 */
#include "documents/dataset/Totalizadores.h"

namespace corvel {

namespace {

const QString General = QStringLiteral("General");
const QString Agrupamiento = QStringLiteral("Agrupamiento");

// The column index is -1 when the summary's column is not in the state, which gives an empty
// caption.
TotalsRow rowOf(const GridState& state, const GridSummary& total, const QString& location)
{
    const int column = state.columnIndex(total.column);
    return { location, TotalWord(total.kind), total.format,
        column >= 0 ? state.columns[column].caption : QString() };
}

} // namespace

QString TotalWord(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Sum:
        return QStringLiteral("Suma");
    case SummaryKind::Min:
        return QStringLiteral("Minimo");
    case SummaryKind::Max:
        return QStringLiteral("Maximo");
    case SummaryKind::Count:
        return QStringLiteral("Contar");
    case SummaryKind::Average:
        return QStringLiteral("Promedio");
    // None has no word and falls through to the empty string, which TotalType maps back to None.
    case SummaryKind::None:
        break;
    }
    return QString();
}

SummaryKind TotalType(const QString& word)
{
    // Tries each kind against its word; the match is exact and case-sensitive, so "suma" gives
    // None.
    for (SummaryKind kind :
        { SummaryKind::Sum, SummaryKind::Min, SummaryKind::Max, SummaryKind::Count, SummaryKind::Average })
        if (word == TotalWord(kind))
            return kind;
    return SummaryKind::None;
}

QVector<TotalsRow> SubtotalRows(const GridState& state)
{
    QVector<TotalsRow> rows;
    for (const GridSummary& total : state.summariesAt(SummaryPlacement::Footer))
        rows.append(rowOf(state, total, General));
    for (const GridSummary& total : state.summariesAt(SummaryPlacement::Group))
        rows.append(rowOf(state, total, Agrupamiento));
    return rows;
}

void AplicarTotalizadores(GridState& state, const QVector<TotalsRow>& rows)
{
    QVector<GridSummary> totals;
    for (const TotalsRow& row : rows) {
        GridSummary total;
        // A row with any other place is skipped and never stored.
        if (row.Ubicacion == General)
            total.placement = SummaryPlacement::Footer;
        else if (row.Ubicacion == Agrupamiento)
            total.placement = SummaryPlacement::Group;
        else
            continue;
        total.kind = TotalType(row.Tipo);
        total.format = row.Formato;
        // A caption that matches no column leaves total.column as a default-constructed
        // GridSummary holds it.
        const int column = state.columnByCaption(row.Columna);
        if (column >= 0)
            total.column = state.columns[column].name;
        totals.append(total);
    }
    // Runs even when `totals` is empty, which clears every total of the state.
    state.setSummaries(totals);
}

TotalsRow NewSubtotalRow(const GridState& state)
{
    return { Agrupamiento, QStringLiteral("Contar"), QStringLiteral("#,#"),
        state.columns.isEmpty() ? QString() : state.columns.first().caption };
}

} // namespace corvel
