#pragma once

#include "platform/data/MemTable.h"
#include "platform/pivot/PivotEngine.h"
#include "platform/pivot/PivotLayout.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <ostream>

namespace corvel::test {

// Seven sales rows; Region has a NULL, Monto has a NULL:
//   row Region Vendedor Anio Monto Fecha
//   0   Norte  Ana      2023 10    2023-01-05
//   1   Norte  Ana      2024 20    2024-02-10
//   2   Norte  Beto     2023 5     2023-03-01
//   3   Sur    Ana      2024 7     2024-04-20
//   4   Sur    Carla    2023 NULL  2023-05-05
//   5   Sur    Carla    2024 3     2024-06-30
//   6   NULL   Ana      2023 1     2023-07-14
inline std::unique_ptr<MemTable> pivotSales()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Region"), FieldKind::Text, 20);
    t->addField(QStringLiteral("Vendedor"), FieldKind::Text, 20);
    t->addField(QStringLiteral("Anio"), FieldKind::Int32);
    t->addField(QStringLiteral("Monto"), FieldKind::Double);
    t->addField(QStringLiteral("Fecha"), FieldKind::Date);
    t->open();
    const QVariant null;
    const QVariantList rows[] = {
        { "Norte", "Ana", 2023, 10.0, QDate(2023, 1, 5) },
        { "Norte", "Ana", 2024, 20.0, QDate(2024, 2, 10) },
        { "Norte", "Beto", 2023, 5.0, QDate(2023, 3, 1) },
        { "Sur", "Ana", 2024, 7.0, QDate(2024, 4, 20) },
        { "Sur", "Carla", 2023, null, QDate(2023, 5, 5) },
        { "Sur", "Carla", 2024, 3.0, QDate(2024, 6, 30) },
        { null, "Ana", 2023, 1.0, QDate(2023, 7, 14) },
    };
    for (const QVariantList& values : rows) {
        const int r = t->appendRow();
        for (int f = 0; f < values.size(); ++f)
            t->setValue(r, f + 1, values[f]);
    }
    return t;
}

inline PivotField pivotField(
    const QString& name, PivotArea area, int areaIndex, PivotSummaryType summary = PivotSummaryType::Sum)
{
    PivotField f;
    f.fieldName = name;
    f.area = area;
    f.areaIndex = areaIndex;
    f.visible = true;
    f.summaryType = summary;
    return f;
}

// Rows Region > Vendedor, columns Anio, data Monto (sum); a hidden Fecha in the filter area.
inline PivotLayout salesLayout()
{
    PivotLayout l;
    l.fields = {
        pivotField(QStringLiteral("Monto"), PivotArea::Data, 0),
        pivotField(QStringLiteral("Vendedor"), PivotArea::Row, 1),
        pivotField(QStringLiteral("Anio"), PivotArea::Column, 0),
        pivotField(QStringLiteral("Region"), PivotArea::Row, 0),
        pivotField(QStringLiteral("Fecha"), PivotArea::Filter, 0),
    };
    l.fields[4].visible = false;
    return l;
}

inline QStringList rowTexts(const PivotEngine& e)
{
    QStringList out;
    for (int r = 0; r < e.rowCount(); ++r)
        out.append(e.lineText(PivotAxis::Rows, r));
    return out;
}

inline QStringList columnTexts(const PivotEngine& e)
{
    QStringList out;
    for (int l = 0; l < e.tree(PivotAxis::Columns).lineCount(); ++l)
        out.append(e.lineText(PivotAxis::Columns, l));
    return out;
}

// Cell texts of a grid row, columns joined with "|".
inline QString rowCells(const PivotEngine& e, int row)
{
    QStringList out;
    for (int c = 0; c < e.columnCount(); ++c)
        out.append(e.cellText(row, c));
    return out.join(QLatin1Char('|'));
}

// The grid row whose header reads `text`, -1 when none.
inline int rowOf(const PivotEngine& e, const QString& text, int from = 0)
{
    for (int r = from; r < e.rowCount(); ++r)
        if (e.lineText(PivotAxis::Rows, r) == text)
            return r;
    return -1;
}

} // namespace corvel::test
