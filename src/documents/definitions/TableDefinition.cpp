#include "documents/definitions/TableDefinition.h"

#include "platform/data/MemField.h"
#include "platform/data/MemTable.h"
#include "runtime/TableText.h"

namespace corvel {

const FieldDefinition* TableDefinition::campo(const QString& fieldName) const
{
    for (const FieldDefinition& f : campos) {
        if (f.nombre == fieldName)
            return &f;
    }
    return nullptr;
}

FieldDefinition* TableDefinition::campo(const QString& fieldName)
{
    return const_cast<FieldDefinition*>(std::as_const(*this).campo(fieldName));
}

QString TableDefinition::campoClave() const
{
    QString key;
    for (const FieldDefinition& f : campos) {
        if (f.esLlave)
            key = f.nombre;
    }
    return key;
}

QStringList TableDefinition::nombresCampos() const
{
    QStringList names;
    for (const FieldDefinition& f : campos)
        names << f.nombre;
    return names;
}

QList<FieldDefinition> TableDefinition::camposDeRegistro() const
{
    QList<FieldDefinition> out;
    for (const FieldDefinition& f : campos) {
        if (f.nombre != MemTable::recIdName() && !f.nombre.isEmpty() && f.kind())
            out << f;
    }
    return out;
}

int TableDefinition::agregarCamposA(MemTable& registro) const
{
    int added = 0;
    for (const FieldDefinition& f : camposDeRegistro()) {
        if (AgregarCampoTabla(registro, f.nombre, f.tipo, f.descripcion, f.largo))
            ++added;
    }
    return added;
}

QList<FieldAssignment> TableDefinition::asignacionesDesde(const QString& tablaOrigen) const
{
    QList<FieldAssignment> out;
    for (const FieldAssignment& a : asignaciones) {
        if (a.tablaOrigen == tablaOrigen && !a.campoDestino.isEmpty())
            out << a;
    }
    return out;
}

QString TableDefinition::describir(const std::function<QString(const QString&)>& valor) const
{
    return ExpresionDescriptiva(expresionDescriptivaLarga, valor);
}

QString TableDefinition::describir(MemTable& registro) const
{
    return describir([&registro](const QString& name) { return registro.fieldByName(name).asString(); });
}

QString TableDefinition::ExpresionDescriptiva(
    const QString& expresion, const std::function<QString(const QString&)>& valor)
{
    QString text;
    for (const QString& raw : expresion.split(QLatin1Char(';'))) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += valor(name);
    }
    return text;
}

} // namespace corvel
