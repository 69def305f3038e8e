/*
 * Shared helpers for the export tests: a small sales table, two ExportSheet subclasses, and
 * whole-file read and write. FailingSheet raises CorvelError after a set number of rows, so the
 * tests can check failure handling. CellByCellSheet forwards every call to a TableExportSheet over
 * the same MemTable, so its output can be compared byte for byte with the direct one.
 */
#pragma once

#include "platform/data/MemTable.h"
#include "platform/export/ExportSheet.h"
#include "platform/export/TableExportSheet.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace corvel::test {

// Five sales in two cities, with a NULL amount and an accented caption.
inline std::unique_ptr<MemTable> salesTable()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Ciudad"), FieldKind::Text, 40);
    t->addField(QStringLiteral("Monto"), FieldKind::Double);
    t->addField(QStringLiteral("Cantidad"), FieldKind::Int32);
    t->addField(QStringLiteral("Fecha"), FieldKind::Date);
    t->addField(QStringLiteral("Nota"), FieldKind::Text);
    // Fields are numbered from 1. Only Fecha and Nota get labels that differ from their names, and
    // the labels become the CSV captions.
    t->fieldDef(4).label = QStringLiteral("Fecha de venta");
    t->fieldDef(5).label = QStringLiteral("Año; nota");
    struct Sale {
        const char* city;
        double amount;
        int qty;
        QDate date;
        const char* note;
    };
    const Sale sales[] = {
        { "Molina", 1234.5, 3, QDate(2024, 3, 1), "uno" },
        { "Mulchen", 10.25, 1, QDate(2024, 3, 2), "dos; con \"comillas\"" },
        { "Molina", 0, 2, QDate(1899, 12, 31), nullptr },
        { "Mulchen", 99.75, 4, QDate(2024, 12, 31), "línea\nnueva" },
        { "Molina", -5.5, 0, QDate(), "  espacios  " },
    };
    // A sale with an invalid date or a null note skips that setValue, which leaves the cell NULL.
    for (const Sale& s : sales) {
        const int r = t->appendRow();
        t->setValue(r, 1, QString::fromUtf8(s.city));
        t->setValue(r, 2, s.amount);
        t->setValue(r, 3, s.qty);
        if (s.date.isValid())
            t->setValue(r, 4, s.date);
        if (s.note)
            t->setValue(r, 5, QString::fromUtf8(s.note));
    }
    // Rows are 0-based and fields 1-based, so (2, 2) is the third sale's Monto, and its amount of
    // 0 is overwritten with NULL.
    t->setNull(2, 2); // the third sale has no amount
    return t;
}

// A sheet that fails after `goodRows` rows, as a source whose query breaks mid-export.
class FailingSheet : public ExportSheet {
public:
    explicit FailingSheet(int goodRows)
        : m_goodRows(goodRows)
    {
    }
    QVector<ExportColumn> columns() const override { return { { QStringLiteral("A") } }; }
    // Reports one more row than it delivers, so the writer expects a row that never comes.
    qint64 rowCount() const override { return m_goodRows + 1; }
    void forEachRow(const std::function<void(const ExportRow&)>& visit) const override
    {
        ExportRow row;
        row.cells = { ExportCell::ofText(QStringLiteral("x")) };
        for (int i = 0; i < m_goodRows; ++i)
            visit(row);
        throw CorvelError(QStringLiteral("la consulta falló"));
    }

private:
    int m_goodRows;
};

// A sheet that hands its rows one by one as typed cells: the writers' general road.
class CellByCellSheet : public ExportSheet {
public:
    explicit CellByCellSheet(const MemTable& table)
        : m_table(table)
    {
    }
    QVector<ExportColumn> columns() const override { return TableExportSheet(m_table).columns(); }
    qint64 rowCount() const override { return m_table.recordCount(); }
    void forEachRow(const std::function<void(const ExportRow&)>& visit) const override
    {
        TableExportSheet(m_table).forEachRow(visit);
    }

private:
    // The table is held by reference, so it must outlive the sheet.
    const MemTable& m_table;
};

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file fails the comparison instead
    // of aborting the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace corvel::test
