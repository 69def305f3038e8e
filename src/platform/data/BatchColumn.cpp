/*
 * Turns one stored cell into the value bound to a placeholder, choosing the SqlValue form by the
 * field's kind.
 */
#include "platform/data/BatchColumn.h"

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"

namespace corvel {

SqlValue BatchColumn::valueAt(const MemTable& table, int row) const
{
    // Checked before the kind, so a null cell binds SQL NULL whatever its kind.
    if (table.isNull(row, field))
        return SqlValue::null();
    const FieldKind kind = table.fieldDef(field).kind;
    switch (kind) {
    // Int32 and Bool widen to a 64-bit integer.
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        return SqlValue::int64(table.int64At(row, field));
    case FieldKind::Double:
        return SqlValue::real(table.doubleAt(row, field));
    case FieldKind::Text:
    case FieldKind::Memo: {
        // No copy: the value is bound (and converted) before the table changes.
        const QStringView text = table.textViewAt(row, field);
        return SqlValue::text(QString::fromRawData(text.data(), text.size()));
    }
    case FieldKind::Blob:
        return SqlValue::blob(table.value(row, field).toByteArray());
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: {
        // Day numbers come straight from doubleAt, with no QDate or QTime built.
        if (dayNumber)
            return SqlValue::real(table.doubleAt(row, field));
        const QVariant v = table.value(row, field);
        if (kind == FieldKind::Date)
            return SqlValue::date(v.toDate());
        // A lone time binds as that time on 1899-12-30, day zero of the count, so its day part is
        // 0.
        if (kind == FieldKind::Time)
            return SqlValue::dateTime(WallClock::at(QDate(1899, 12, 30), v.toTime()));
        return SqlValue::dateTime(v.toDateTime());
    }
    }
    // Only a kind outside the cases above reaches here.
    return SqlValue::null();
}

} // namespace corvel
