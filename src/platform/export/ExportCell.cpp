/*
 * Builds the typed cells of an export row and turns them into the grid's text. The `of` factories
 * leave empty texts and non-finite numbers Empty. `fromTable` maps a table field's kind to a cell
 * kind, with NULLs, invalid dates and blobs as Empty. `displayText` then prefers a stored shown
 * text over the raw number.
 */
#include "platform/export/ExportCell.h"

#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"

#include <QDateTime>
#include <cmath>

namespace corvel {

ExportCell ExportCell::ofText(const QString& text)
{
    ExportCell cell;
    if (!text.isEmpty()) {
        cell.kind = Kind::Text;
        cell.text = text;
    }
    return cell;
}

ExportCell ExportCell::ofNumber(double value, const QString& format, const QString& shown)
{
    ExportCell cell;
    // NaN and the infinities leave the cell Empty.
    if (std::isfinite(value)) {
        cell.kind = Kind::Number;
        cell.number = value;
        cell.format = format;
        cell.text = shown;
    }
    return cell;
}

ExportCell ExportCell::ofInteger(qint64 value, const QString& format, const QString& shown)
{
    ExportCell cell;
    // An integer is never Empty, zero included.
    cell.kind = Kind::Integer;
    cell.integer = value;
    cell.format = format;
    cell.text = shown;
    return cell;
}

ExportCell ExportCell::fromTable(const MemTable& table, int row, int field)
{
    ExportCell cell;
    if (table.isNull(row, field))
        return cell;
    switch (table.fieldDef(field).kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        cell.kind = Kind::Integer;
        cell.integer = table.int64At(row, field);
        break;
    case FieldKind::Double:
        // Goes through `ofNumber` so a non-finite double also ends up Empty.
        return ofNumber(table.doubleAt(row, field));
    case FieldKind::Text:
    case FieldKind::Memo:
        cell.kind = Kind::Text;
        cell.text = table.textAt(row, field);
        break;
    case FieldKind::Bool:
        cell.kind = Kind::Bool;
        // A Bool is kept in `integer` as 0 or 1.
        cell.integer = table.value(row, field).toBool() ? 1 : 0;
        break;
    case FieldKind::Date:
        cell.date = table.value(row, field).toDate();
        // An invalid date gives an Empty cell, not a Date.
        cell.kind = cell.date.isValid() ? Kind::Date : Kind::Empty;
        break;
    case FieldKind::Time:
        cell.time = table.value(row, field).toTime();
        cell.kind = cell.time.isValid() ? Kind::Time : Kind::Empty;
        break;
    case FieldKind::DateTime: {
        const QDateTime dt = table.value(row, field).toDateTime();
        // An invalid date-time leaves the cell Empty.
        if (dt.isValid()) {
            cell.kind = Kind::DateTime;
            cell.date = dt.date();
            cell.time = dt.time();
        }
        break;
    }
    case FieldKind::Blob:
        break;
    }
    return cell;
}

QString ExportCell::displayText() const
{
    switch (kind) {
    case Kind::Empty:
        return QString();
    case Kind::Integer:
        // A formatted shown text wins over the plain number.
        return text.isEmpty() ? QString::number(integer) : text;
    case Kind::Number:
        return text.isEmpty() ? GridValueText::number(number) : text;
    case Kind::Bool:
        return integer ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Text:
        return text;
    case Kind::Date:
        return GridValueText::date(date);
    case Kind::Time:
        return GridValueText::time(time);
    case Kind::DateTime:
        // Date and time joined by one space.
        return GridValueText::date(date) + u' ' + GridValueText::time(time);
    }
    return QString();
}

} // namespace corvel
