#pragma once

#include <QString>

namespace corvel {

// The texts a grid shows of its own: menus, the empty-grid text and the grouping-box hint.
// The caller hands them in translated; these start values are the ones before any translation.
struct GridTexts {
    QString sortAscending = QStringLiteral("Ordenar Ascendente");
    QString sortDescending = QStringLiteral("Ordenar Descendente");
    QString clearSorting = QStringLiteral("Desactivar Ordenamiento");
    QString groupByThisField = QStringLiteral("Agrupar Por Este Campo");
    QString removeFromGrouping = QStringLiteral("Remover Desde Agrupamiento");
    QString groupingArea = QStringLiteral("Area de agrupamiento");
    QString alignment = QStringLiteral("Alignment");
    QString alignLeft = QStringLiteral("Align Left");
    QString alignRight = QStringLiteral("Align Right");
    QString alignCenter = QStringLiteral("Align Center");
    QString hideColumn = QStringLiteral("Ocultar esta Columna");
    QString showHiddenFields = QStringLiteral("Mostrar Campos Ocultos");
    QString fitColumn = QStringLiteral("Ajustar columna");
    QString fitAllColumns = QStringLiteral("Ajustar todas las columnas");
    QString generalTotal = QStringLiteral("Total General");
    QString groupTotal = QStringLiteral("Total de agrupamiento");
    QString groupingHint = QStringLiteral("Arrastre un encabezado de columna aquí para agrupar por esa columna");
    QString emptyGrid = QStringLiteral("No hay datos para mostrar");
    // Our own additions (no built-in counterpart): filter, expand, totals and copy entries.
    QString filter = QStringLiteral("Filtro...");
    QString clearFilter = QStringLiteral("Quitar filtro");
    QString expandAll = QStringLiteral("Expandir todo");
    QString collapseAll = QStringLiteral("Contraer todo");
    QString copy = QStringLiteral("Copiar");
    QString noTotal = QStringLiteral("Ninguno");
    QString sum = QStringLiteral("Suma");
    QString min = QStringLiteral("Minimo");
    QString max = QStringLiteral("Maximo");
    QString count = QStringLiteral("Contar");
    QString average = QStringLiteral("Promedio");
    QString ok = QStringLiteral("Aceptar");
    QString cancel = QStringLiteral("Cancelar");
    QString search = QStringLiteral("Buscar");
};

} // namespace corvel
