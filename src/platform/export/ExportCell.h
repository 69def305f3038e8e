#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace corvel {

class MemTable;

// One typed value of an exported row. Writers keep the type (a spreadsheet gets numbers and
// dates, not their texts); `text` holds the value of a Text cell, or the shown text of a
// Number or an Integer that carries a display `format`.
struct ExportCell {
    enum class Kind : uint8_t { Empty, Integer, Number, Bool, Text, Date, Time, DateTime };
    Kind kind = Kind::Empty;
    qint64 integer = 0; // Integer; Bool as 0/1
    double number = 0; // Number
    QDate date; // Date, DateTime
    QTime time; // Time, DateTime
    QString text;
    QString format; // Number, Integer: NumberMask text ("#,0.00"); empty: general form

    static ExportCell ofText(const QString& text);
    static ExportCell ofNumber(double value, const QString& format = {}, const QString& shown = {});
    static ExportCell ofInteger(qint64 value, const QString& format = {}, const QString& shown = {});
    // A table cell by its field kind; NULL and blobs are Empty.
    static ExportCell fromTable(const MemTable& table, int row, int field);

    // The cell as the grid writes it, whatever the process locale: "." decimals, ISO dates,
    // "True"/"False", Empty as "".
    QString displayText() const;
};

} // namespace corvel
