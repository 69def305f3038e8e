/*
 * Builds one grid column per result field, leaving out the record-id field and SEMAFORO.
 */
#include "documents/dataset/DataSetColumns.h"

#include "platform/data/MemTable.h"

namespace corvel {

QVector<GridColumn> CrearColumnas(const MemTable& result)
{
    QVector<GridColumn> columns;
    for (int i = 0; i < result.fieldCount(); ++i) {
        const FieldDef& campo = result.fieldDef(i);
        // RecId is matched exactly, while SEMAFORO is matched in any case.
        if (campo.name == MemTable::recIdName())
            continue;
        if (campo.name.toUpper() == QLatin1String("SEMAFORO"))
            continue;
        GridColumn column;
        // The name uses the field's index among all fields, so with fields RecId, Id and a blob
        // Datos the columns are Campo1 bound to Id and Campo2 unbound.
        column.name = QStringLiteral("Campo%1").arg(i);
        column.caption = campo.name;
        if (campo.kind != FieldKind::Blob)
            column.fieldName = campo.name;
        columns.append(column);
    }
    return columns;
}

} // namespace corvel
