#pragma once

#include "platform/data/MemTable.h"

#include <QDate>
#include <memory>

namespace corvel::test {

// Eight sales rows: Ciudad (text, two spellings of Angol), Anio (int), Monto (double, one NULL),
// Fecha (date, one NULL), Codigo (numbers held as text, one NULL, one empty), Foto (blob, unbound).
//   row Ciudad   Anio Monto Fecha      Codigo
//   0   MULCHEN  2023  10   2023-01-05 "10"
//   1   MOLINA   2024  9.5  2024-02-29 "9"
//   2   MULCHEN  2024  100  2024-03-01 "2"
//   3   Angol    2023  -5   NULL       "10"
//   4   MOLINA   2023  NULL 2023-12-31 NULL
//   5   MULCHEN  2024  0.25 2024-01-01 "9"
//   6   angol    2024  20   2024-06-30 ""
//   7   MULCHEN  2023  3    2023-07-14 "2"
inline std::unique_ptr<MemTable> salesTable()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Ciudad"), FieldKind::Text, 40);
    t->addField(QStringLiteral("Anio"), FieldKind::Int32);
    t->addField(QStringLiteral("Monto"), FieldKind::Double);
    t->addField(QStringLiteral("Fecha"), FieldKind::Date);
    t->addField(QStringLiteral("Codigo"), FieldKind::Text, 10);
    t->addField(QStringLiteral("Foto"), FieldKind::Blob);
    t->open();
    const QVariant null;
    const QVariantList rows[] = {
        { "MULCHEN", 2023, 10.0, QDate(2023, 1, 5), "10" },
        { "MOLINA", 2024, 9.5, QDate(2024, 2, 29), "9" },
        { "MULCHEN", 2024, 100.0, QDate(2024, 3, 1), "2" },
        { "Angol", 2023, -5.0, null, "10" },
        { "MOLINA", 2023, null, QDate(2023, 12, 31), null },
        { "MULCHEN", 2024, 0.25, QDate(2024, 1, 1), "9" },
        { "angol", 2024, 20.0, QDate(2024, 6, 30), "" },
        { "MULCHEN", 2023, 3.0, QDate(2023, 7, 14), "2" },
    };
    for (const auto& values : rows) {
        const int r = t->appendRow();
        for (int f = 0; f < values.size(); ++f)
            if (!values[f].isNull())
                t->setValue(r, f + 1, values[f]);
    }
    return t;
}

} // namespace corvel::test
