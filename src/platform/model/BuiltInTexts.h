#pragma once

// Texts the grid, date-editor and print components build their menus and messages from.
// One process-wide set: the translation pass changes it and every component reads it when it
// builds a menu or a message, so a later pass takes effect. A class used from one thread.

#include <QString>
#include <QStringList>

namespace corvel {

struct BuiltInTexts {
    // grid header menu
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
    // grid footer menu
    QString generalTotal = QStringLiteral("Total General");
    QString groupTotal = QStringLiteral("Total de agrupamiento");
    // date editor pop-up
    QString dateClear = QStringLiteral("Clear");
    QString dateNow = QStringLiteral("Now");
    QString dateOk = QStringLiteral("OK");
    QString dateToday = QStringLiteral("Today");
    QString invalidDate = QStringLiteral("Invalid Date");
    // grid texts that the translation file sets
    QString groupPanelHint
        = QString::fromUtf8("Arrastre un encabezado de columna aquí para agrupar por esa columna");
    QString emptyGridText = QStringLiteral("No hay datos para mostrar");
    // print texts
    QStringList monthNames = { QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
        QStringLiteral("November"), QStringLiteral("December") };

    // The set every component reads.
    static BuiltInTexts& current();
};

} // namespace corvel
