/*
 * Adds a field under a name the table lacks, renaming blank and duplicate names first.
 */
#include "platform/data/ResultField.h"

#include "platform/data/MemTable.h"

namespace corvel {

int ResultField::add(MemTable& table, const QString& name, FieldKind kind, int size)
{
    QString unique = name.trimmed().isEmpty() ? QStringLiteral("Campo%1").arg(table.fieldCount()) : name;
    if (table.hasField(unique)) {
        int n = 1;
        // Tries suffixes from 1 upward, so with "Id" and "Id_1" taken the field becomes "Id_2".
        while (table.hasField(QStringLiteral("%1_%2").arg(unique).arg(n)))
            ++n;
        unique = QStringLiteral("%1_%2").arg(unique).arg(n);
    }
    return table.addField(unique, kind, size);
}

} // namespace corvel
