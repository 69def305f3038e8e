#include "documents/dataset/DataSetColumns.h"

#include "platform/data/MemTable.h"

namespace corvel {

QVector<GridColumn> CrearColumnas(const MemTable& resultado)
{
    QVector<GridColumn> columnas;
    for (int i = 0; i < resultado.fieldCount(); ++i) {
        const FieldDef& campo = resultado.fieldDef(i);
        if (campo.name == MemTable::recIdName())
            continue;
        if (campo.name.toUpper() == QLatin1String("SEMAFORO"))
            continue;
        GridColumn columna;
        columna.name = QStringLiteral("Campo%1").arg(i);
        columna.caption = campo.name;
        if (campo.kind != FieldKind::Blob)
            columna.fieldName = campo.name;
        columnas.append(columna);
    }
    return columnas;
}

} // namespace corvel
