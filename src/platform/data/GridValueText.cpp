/*
 * Writes grid values as text. The three static helpers always use the canonical C locale, while
 * cell() reads one table cell and formats it by its field kind in the locale given.
 */
#include "platform/data/GridValueText.h"

#include "platform/data/MemTable.h"

#include <QDateTime>

namespace corvel {

QString GridValueText::date(const QDate& date)
{
    return ValueLocale::c().date(date);
}

QString GridValueText::time(const QTime& time)
{
    return ValueLocale::c().time(time);
}

QString GridValueText::dateTime(const QDateTime& dateTime)
{
    return ValueLocale::c().dateTime(dateTime);
}

QString GridValueText::cell(const MemTable& table, int row, int field, const ValueLocale& locale)
{
    if (table.isNull(row, field))
        return QString();
    switch (table.fieldDef(field).kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        // Integers ignore the locale, so 1234567 is written without grouping.
        return QString::number(table.int64At(row, field));
    case FieldKind::Double:
        return locale.number(table.doubleAt(row, field));
    case FieldKind::Text:
    case FieldKind::Memo:
        return table.textAt(row, field);
    case FieldKind::Bool:
        // Booleans use the same two words in every locale.
        return table.value(row, field).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return locale.date(table.value(row, field).toDate());
    case FieldKind::Time:
        return locale.time(table.value(row, field).toTime());
    case FieldKind::DateTime:
        return locale.dateTime(table.value(row, field).toDateTime());
    case FieldKind::Blob:
        return QString();
    }
    // Reached only for a kind outside the listed cases; such a cell reads as empty.
    return QString();
}

} // namespace corvel
