/*
 * Query helpers over a TableDefinition's field and assignment lists, plus building a record's
 * fields and joining field values into a description. Lookups scan the lists in document order, so
 * among fields with the same name campo returns the first.
 */
#include "documents/definitions/TableDefinition.h"

#include "platform/data/MemField.h"
#include "platform/data/MemTable.h"
#include "runtime/TableText.h"

namespace corvel {

const FieldDefinition* TableDefinition::campo(const QString& fieldName) const
{
    for (const FieldDefinition& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

FieldDefinition* TableDefinition::campo(const QString& fieldName)
{
    return const_cast<FieldDefinition*>(std::as_const(*this).campo(fieldName));
}

QString TableDefinition::keyField() const
{
    QString key;
    for (const FieldDefinition& f : fields) {
        // Keeps overwriting, so among several key fields the last one wins.
        if (f.isKey)
            key = f.name;
    }
    return key;
}

QStringList TableDefinition::fieldNames() const
{
    QStringList names;
    for (const FieldDefinition& f : fields)
        names << f.name;
    return names;
}

QList<FieldDefinition> TableDefinition::recordFields() const
{
    QList<FieldDefinition> out;
    for (const FieldDefinition& f : fields) {
        // Fields whose kind() is false, meaning an unrecognised type, are left out.
        if (f.name != MemTable::recIdName() && !f.name.isEmpty() && f.kind())
            out << f;
    }
    return out;
}

int TableDefinition::addFieldsTo(MemTable& record) const
{
    int added = 0;
    for (const FieldDefinition& f : recordFields()) {
        // Counted only when AgregarCampoTabla reports success, so the result can be less than
        // recordFields().size().
        if (AgregarCampoTabla(record, f.name, f.type, f.description, f.length))
            ++added;
    }
    return added;
}

QList<FieldAssignment> TableDefinition::assignmentsFrom(const QString& sourceTable) const
{
    QList<FieldAssignment> out;
    for (const FieldAssignment& a : assignments) {
        // The source table must match exactly, letter case included; entries with no target field
        // are skipped.
        if (a.sourceTable == sourceTable && !a.targetField.isEmpty())
            out << a;
    }
    return out;
}

QString TableDefinition::describe(const std::function<QString(const QString&)>& value) const
{
    return ExpresionDescriptiva(longDescriptionExpression, value);
}

QString TableDefinition::describe(MemTable& record) const
{
    // Each named field gives its value as text from the record's current row.
    return describe([&record](const QString& field) { return record.fieldByName(field).asString(); });
}

QString TableDefinition::ExpresionDescriptiva(
    const QString& expression, const std::function<QString(const QString&)>& value)
{
    QString text;
    for (const QString& raw : expression.split(QLatin1Char(';'))) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        // The blank is added only once text is non-empty. With "Nombre;Apellido", an empty Nombre
        // and "Ruiz" gives "Ruiz" with no leading blank; "Ana" and "Ruiz" give "Ana Ruiz".
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += value(name);
    }
    return text;
}

} // namespace corvel
