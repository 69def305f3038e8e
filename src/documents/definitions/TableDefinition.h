#pragma once

#include "documents/definitions/FieldAssignment.h"
#include "documents/definitions/FieldDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvel {

class MemTable;

// The table definition document (`TABLA`): a registered table's fields, the expressions that
// describe one of its records, and the values a new record takes over from the form it was
// opened from. Read with TableDefinitionReader, written with TableDefinitionWriter.
struct TableDefinition {
    QString name; // root NOMBRE: the definition table's name as the editor writes it
    QString descriptionExpression;
    QString longDescriptionExpression; // field names separated by ";"
    QList<FieldDefinition> fields;
    QList<FieldAssignment> assignments;

    // The field named `name` (letter case counts), or null.
    const FieldDefinition* campo(const QString& name) const;
    FieldDefinition* campo(const QString& name);
    // The key field: the last one marked ES_LLAVE; empty when none is.
    QString keyField() const;
    // Every field name in document order ("RecId" included when the document has it).
    QStringList fieldNames() const;
    // The fields a form's record is built from: named, not "RecId", of a known type.
    QList<FieldDefinition> recordFields() const;
    // Adds the record fields of recordFields() to `record` (type from TIPO, caption from
    // DESCRIPCION or the name, size LARGO for texts); returns how many were added.
    int addFieldsTo(MemTable& record) const;
    // The assignments of a new record opened from a form of table `sourceTable`.
    QList<FieldAssignment> assignmentsFrom(const QString& sourceTable) const;

    // The long descriptive expression applied to a record (see ExpresionDescriptiva).
    QString describe(const std::function<QString(const QString&)>& value) const;
    // The same over the current record of `record`; a named field it lacks raises CorvelError.
    QString describe(MemTable& record) const;

    // The values of the fields named in `expression` (";"-separated; blanks around a name and
    // empty names are ignored), joined with one blank put before each value once the text is
    // no longer empty.
    static QString ExpresionDescriptiva(
        const QString& expression, const std::function<QString(const QString&)>& value);

    bool operator==(const TableDefinition&) const = default;
};

} // namespace corvel
