#pragma once

#include <QString>

namespace corvel {

// Menu and dialog texts of the grid that have no built-in counterpart (those come from
// BuiltInTexts::current(), which the translation pass sets). The caller hands them in
// translated; these are the start values.
struct GridTexts {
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
