#pragma once

// The benchmarks' million-row sales result, the same deterministic rows in every run:
// Region (50 texts), Anio (20 years), Monto (a double) and, when asked, Producto (40 texts).

#include "platform/data/MemTable.h"

namespace corvel::bench {

constexpr int SalesRows = 1000000;
constexpr int SalesRegions = 50;
constexpr int SalesYears = 20;
constexpr int SalesProducts = 40;

inline MemTable* makeSalesTable(bool withProducts)
{
    auto* t = new MemTable;
    t->addField(QStringLiteral("Region"), FieldKind::Text, 20);
    t->addField(QStringLiteral("Anio"), FieldKind::Int32);
    t->addField(QStringLiteral("Monto"), FieldKind::Double);
    if (withProducts)
        t->addField(QStringLiteral("Producto"), FieldKind::Text, 20);
    t->open();
    t->reserveRows(SalesRows);
    QString regions[SalesRegions];
    for (int i = 0; i < SalesRegions; ++i)
        regions[i] = QStringLiteral("Region %1").arg(i, 2, 10, QLatin1Char('0'));
    QString products[SalesProducts];
    for (int i = 0; i < SalesProducts; ++i)
        products[i] = QStringLiteral("Producto %1").arg(i, 2, 10, QLatin1Char('0'));
    quint64 state = 88172645463325252ULL; // xorshift: fast and repeatable
    for (int i = 0; i < SalesRows; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const quint64 v = state;
        const int r = t->appendRow();
        t->setText(r, 1, regions[v % SalesRegions]);
        t->setInt64(r, 2, 2000 + qint64((v >> 8) % SalesYears));
        t->setDouble(r, 3, double((v >> 16) % 1000000) / 100.0);
        if (withProducts)
            t->setText(r, 4, products[(v >> 40) % SalesProducts]);
    }
    return t;
}

// Built once per process; the grid's benchmark leaves the products out.
inline const MemTable& salesTable(bool withProducts = true)
{
    static MemTable* with = nullptr;
    static MemTable* without = nullptr;
    MemTable*& table = withProducts ? with : without;
    if (!table)
        table = makeSalesTable(withProducts);
    return *table;
}

} // namespace corvel::bench
