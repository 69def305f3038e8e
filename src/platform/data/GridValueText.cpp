#include "platform/data/GridValueText.h"

#include "platform/data/MemTable.h"

#include <QDateTime>
#include <charconv>
#include <cmath>

namespace corvel {

QString GridValueText::number(double value)
{
    if (std::isnan(value))
        return QString();
    if (value == 0)
        value = 0; // no "-0"
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString GridValueText::date(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString GridValueText::time(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString GridValueText::dateTime(const QDateTime& dateTime)
{
    // a local time that the zone skips is still the date and time written
    if (!dateTime.date().isValid())
        return QString();
    return date(dateTime.date()) + u' ' + time(dateTime.time());
}

QString GridValueText::cell(const MemTable& table, int row, int field)
{
    if (table.isNull(row, field))
        return QString();
    switch (table.fieldDef(field).kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        return QString::number(table.int64At(row, field));
    case FieldKind::Double:
        return number(table.doubleAt(row, field));
    case FieldKind::Text:
    case FieldKind::Memo:
        return table.textAt(row, field);
    case FieldKind::Bool:
        return table.value(row, field).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return date(table.value(row, field).toDate());
    case FieldKind::Time:
        return time(table.value(row, field).toTime());
    case FieldKind::DateTime:
        return dateTime(table.value(row, field).toDateTime());
    case FieldKind::Blob:
        return QString();
    }
    return QString();
}

} // namespace corvel
