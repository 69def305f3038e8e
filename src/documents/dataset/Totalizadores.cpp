#include "documents/dataset/Totalizadores.h"

namespace corvel {

namespace {

const QString General = QStringLiteral("General");
const QString Agrupamiento = QStringLiteral("Agrupamiento");

TotalsRow filaDe(const GridState& estado, const GridSummary& total, const QString& ubicacion)
{
    const int columna = estado.columnIndex(total.column);
    return { ubicacion, PalabraTotal(total.kind), total.format,
        columna >= 0 ? estado.columns[columna].caption : QString() };
}

} // namespace

QString PalabraTotal(SummaryKind kind)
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
    case SummaryKind::None:
        break;
    }
    return QString();
}

SummaryKind TipoTotal(const QString& palabra)
{
    for (SummaryKind kind :
        { SummaryKind::Sum, SummaryKind::Min, SummaryKind::Max, SummaryKind::Count, SummaryKind::Average })
        if (palabra == PalabraTotal(kind))
            return kind;
    return SummaryKind::None;
}

QVector<TotalsRow> FilasTotalizadores(const GridState& estado)
{
    QVector<TotalsRow> filas;
    for (const GridSummary& total : estado.summariesAt(SummaryPlacement::Footer))
        filas.append(filaDe(estado, total, General));
    for (const GridSummary& total : estado.summariesAt(SummaryPlacement::Group))
        filas.append(filaDe(estado, total, Agrupamiento));
    return filas;
}

void AplicarTotalizadores(GridState& estado, const QVector<TotalsRow>& filas)
{
    QVector<GridSummary> totales;
    for (const TotalsRow& fila : filas) {
        GridSummary total;
        if (fila.Ubicacion == General)
            total.placement = SummaryPlacement::Footer;
        else if (fila.Ubicacion == Agrupamiento)
            total.placement = SummaryPlacement::Group;
        else
            continue;
        total.kind = TipoTotal(fila.Tipo);
        total.format = fila.Formato;
        const int columna = estado.columnByCaption(fila.Columna);
        if (columna >= 0)
            total.column = estado.columns[columna].name;
        totales.append(total);
    }
    estado.setSummaries(totales);
}

TotalsRow FilaTotalizadorNueva(const GridState& estado)
{
    return { Agrupamiento, QStringLiteral("Contar"), QStringLiteral("#,#"),
        estado.columns.isEmpty() ? QString() : estado.columns.first().caption };
}

} // namespace corvel
