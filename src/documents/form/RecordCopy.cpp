#include "documents/form/RecordCopy.h"

#include "platform/data/MemTable.h"

#include <QDateTime>

namespace corvel {

namespace {

bool isZeroDate(const QVariant& valor)
{
    const QDate cero(1899, 12, 30);
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date() == cero && valor.toDateTime().time() == QTime(0, 0);
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate() == cero;
    return false;
}

// The source value in the form the record field takes.
QVariant convertir(const QVariant& valor, FieldKind source, FieldKind destino)
{
    const bool entero = source == FieldKind::Int32 || source == FieldKind::Int64;
    if (entero && destino == FieldKind::Bool)
        return valor.toLongLong() != 0;
    if (entero && (destino == FieldKind::Text || destino == FieldKind::Memo))
        return QString::number(valor.toLongLong());
    return valor;
}

} // namespace

void RecordCopy::CopiarRegistro(MemTable& row, MemTable& registro, QSet<QString>& noCargados)
{
    const int currentRow = row.currentRow();
    const int currentRecord = registro.currentRow();
    if (currentRow < 0 || currentRecord < 0)
        return;
    for (int i = 1; i < row.fieldCount(); ++i) {
        const FieldDef& columna = row.fieldDef(i);
        const int destino = registro.fieldIndex(columna.name);
        if (destino < 1)
            continue;
        const FieldDef& campo = registro.fieldDef(destino);
        const QVariant valor = row.value(currentRow, i);
        try {
            if (valor.isNull() || isZeroDate(valor))
                registro.setNull(currentRecord, destino);
            else
                registro.setValue(currentRecord, destino, convertir(valor, columna.kind, campo.kind));
            noCargados.remove(campo.name);
        } catch (const CorvelError&) {
            noCargados.insert(campo.name);
        }
    }
}

} // namespace corvel
