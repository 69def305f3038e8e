#include "documents/form/RecordCopy.h"

#include "platform/data/MemTable.h"

#include <QDateTime>

namespace corvel {

namespace {

bool esFechaCero(const QVariant& valor)
{
    const QDate cero(1899, 12, 30);
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date() == cero && valor.toDateTime().time() == QTime(0, 0);
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate() == cero;
    return false;
}

// The source value in the form the record field takes.
QVariant convertir(const QVariant& valor, FieldKind origen, FieldKind destino)
{
    const bool entero = origen == FieldKind::Int32 || origen == FieldKind::Int64;
    if (entero && destino == FieldKind::Bool)
        return valor.toLongLong() != 0;
    if (entero && (destino == FieldKind::Text || destino == FieldKind::Memo))
        return QString::number(valor.toLongLong());
    return valor;
}

} // namespace

void RecordCopy::CopiarRegistro(MemTable& fila, MemTable& registro, QSet<QString>& noCargados)
{
    const int filaActual = fila.currentRow();
    const int registroActual = registro.currentRow();
    if (filaActual < 0 || registroActual < 0)
        return;
    for (int i = 1; i < fila.fieldCount(); ++i) {
        const FieldDef& columna = fila.fieldDef(i);
        const int destino = registro.fieldIndex(columna.name);
        if (destino < 1)
            continue;
        const FieldDef& campo = registro.fieldDef(destino);
        const QVariant valor = fila.value(filaActual, i);
        try {
            if (valor.isNull() || esFechaCero(valor))
                registro.setNull(registroActual, destino);
            else
                registro.setValue(registroActual, destino, convertir(valor, columna.kind, campo.kind));
            noCargados.remove(campo.name);
        } catch (const CorvelError&) {
            noCargados.insert(campo.name);
        }
    }
}

} // namespace corvel
