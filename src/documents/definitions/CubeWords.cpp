/*
 * Maps pivot areas and summary types to and from the words stored in cube definitions. The writers
 * give one fixed word per value. The readers trim and upper-case the word before comparing, so "
 * fila " reads as Row. They return no value for an unknown or empty word, which leaves the default
 * to the caller: CubeDefinitionReader uses Filter for an area and Sum for a summary.
 */
#include "documents/definitions/CubeWords.h"

namespace corvel {

QString CubeWords::area(PivotArea area)
{
    switch (area) {
    case PivotArea::Column:
        return QStringLiteral("Columna");
    case PivotArea::Row:
        return QStringLiteral("Fila");
    case PivotArea::Data:
        return QStringLiteral("Dato");
    case PivotArea::Filter:
        // Filter, and any value the switch does not list, both write "Filtro".
        break;
    }
    return QStringLiteral("Filtro");
}

std::optional<PivotArea> CubeWords::areaOf(const QString& word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("COLUMNA"))
        return PivotArea::Column;
    if (w == QLatin1String("FILA"))
        return PivotArea::Row;
    if (w == QLatin1String("DATO"))
        return PivotArea::Data;
    if (w == QLatin1String("FILTRO"))
        return PivotArea::Filter;
    return std::nullopt;
}

QString CubeWords::summary(PivotSummaryType type)
{
    switch (type) {
    case PivotSummaryType::Count:
        return QStringLiteral("Contar");
    case PivotSummaryType::Sum:
        return QStringLiteral("Suma");
    case PivotSummaryType::Min:
        return QStringLiteral("Minimo");
    case PivotSummaryType::Max:
        return QStringLiteral("Maximo");
    case PivotSummaryType::Average:
        return QStringLiteral("Promedio");
    // A type without a word gives an empty string, which summaryOf reads back as no value.
    default:
        return {};
    }
}

std::optional<PivotSummaryType> CubeWords::summaryOf(const QString& word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("PROMEDIO"))
        return PivotSummaryType::Average;
    if (w == QLatin1String("CONTAR"))
        return PivotSummaryType::Count;
    if (w == QLatin1String("MAXIMO"))
        return PivotSummaryType::Max;
    if (w == QLatin1String("MINIMO"))
        return PivotSummaryType::Min;
    if (w == QLatin1String("SUMA"))
        return PivotSummaryType::Sum;
    return std::nullopt;
}

} // namespace corvel
