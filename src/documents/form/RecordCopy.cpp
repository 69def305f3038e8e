/*
 * Moves the current row of a stored table into a form's record, field by field, matched by name.
 * Nulls and the zero date clear the target field. Integers headed for boolean or text fields are
 * converted first. `notLoaded` is kept in step with each field: a failed set adds the name and a
 * successful one removes it.
 */
#include "documents/form/RecordCopy.h"

#include "platform/data/MemTable.h"

#include <QDateTime>

namespace corvel {

namespace {

// Only QDateTime and QDate values can count as zero. Example: 1899-12-30 00:00 is zero, 1899-12-30
// 08:00 is not.
bool isZeroDate(const QVariant& value)
{
    const QDate zero(1899, 12, 30);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date() == zero && value.toDateTime().time() == QTime(0, 0);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate() == zero;
    return false;
}

// The source value in the form the record field takes.
QVariant convert(const QVariant& value, FieldKind source, FieldKind target)
{
    // Example: Int64 5 into Bool gives true and 0 gives false; 42 into Text gives "42". Any other
    // pair is passed unchanged to setValue.
    const bool integer = source == FieldKind::Int32 || source == FieldKind::Int64;
    if (integer && target == FieldKind::Bool)
        return value.toLongLong() != 0;
    if (integer && (target == FieldKind::Text || target == FieldKind::Memo))
        return QString::number(value.toLongLong());
    return value;
}

} // namespace

void RecordCopy::CopiarRegistro(MemTable& row, MemTable& record, QSet<QString>& notLoaded)
{
    const int currentRow = row.currentRow();
    const int currentRecord = record.currentRow();
    // Without a current row on either side nothing is copied and `notLoaded` is left as it was.
    if (currentRow < 0 || currentRecord < 0)
        return;
    for (int i = 1; i < row.fieldCount(); ++i) {
        const FieldDef& column = row.fieldDef(i);
        const int target = record.fieldIndex(column.name);
        // A negative index (no such field) and index 0 are both skipped.
        if (target < 1)
            continue;
        const FieldDef& campo = record.fieldDef(target);
        const QVariant value = row.value(currentRow, i);
        try {
            if (value.isNull() || isZeroDate(value))
                record.setNull(currentRecord, target);
            else
                record.setValue(currentRecord, target, convert(value, column.kind, campo.kind));
            // A field that failed on an earlier copy is updated again once a copy succeeds.
            notLoaded.remove(campo.name);
        } catch (const CorvelError&) {
            notLoaded.insert(campo.name);
        }
    }
}

} // namespace corvel
