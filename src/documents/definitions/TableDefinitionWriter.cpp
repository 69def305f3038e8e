/*
 * Builds the table definition text by appending strings, so the exact layout is fixed: the
 * declaration line, then the root and all its children on one line. write emits the root's three
 * simple children and the two lists, and calls xmlField once per field in definition order.
 * Escaping of each value and the form of empty elements are left to DefinitionXml::appendElement.
 * The reference part of each CAMPO comes whole from the field's own reference through toXml.
 */
#include "documents/definitions/TableDefinitionWriter.h"

#include "documents/definitions/DefinitionXml.h"

namespace corvel {

namespace {

// Boolean children are stored as the digits 1 and 0, e.g. isKey true gives ES_LLAVE text 1.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString TableDefinitionWriter::write(const TableDefinition& definition)
{
    // Only the declaration is followed by CR LF; no line breaks are written between the elements
    // that follow.
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<TABLA>");
    DefinitionXml::appendElement(out, QStringLiteral("NOMBRE"), definition.name);
    // Both expressions are trimmed before writing, so blanks the caller kept at either end are
    // lost; the name is written as it stands.
    DefinitionXml::appendElement(
        out, QStringLiteral("EXPRESION_DESCRIPTIVA"), definition.descriptionExpression.trimmed());
    DefinitionXml::appendElement(
        out, QStringLiteral("EXPRESION_DESCRIPTIVA_LARGA"), definition.longDescriptionExpression.trimmed());

    // An empty field list still writes CAMPOS, in self-closing form, so the root always has it.
    if (definition.fields.isEmpty()) {
        out += QLatin1String("<CAMPOS/>");
    } else {
        out += QLatin1String("<CAMPOS>");
        for (const FieldDefinition& f : definition.fields)
            out += xmlField(f);
        out += QLatin1String("</CAMPOS>");
    }

    // Assignments are gathered in a separate buffer first, because the self-closing form depends
    // on whether any assignment survived the filter, not on the list size: a list holding only
    // targetless entries still gives <ASIGNACIONES/>.
    QString assignments;
    for (const FieldAssignment& a : definition.assignments) {
        // An assignment with an empty target field is dropped whole, even when its source table
        // and field are set.
        if (a.targetField.isEmpty())
            continue;
        assignments += QLatin1String("<ASIGNACION>");
        DefinitionXml::appendElement(assignments, QStringLiteral("TABLA_ORIGEN"), a.sourceTable);
        DefinitionXml::appendElement(assignments, QStringLiteral("CAMPO_ORIGEN"), a.sourceField);
        DefinitionXml::appendElement(assignments, QStringLiteral("CAMPO_DESTINO"), a.targetField);
        assignments += QLatin1String("</ASIGNACION>");
    }
    if (assignments.isEmpty())
        out += QLatin1String("<ASIGNACIONES/>");
    else
        out += QLatin1String("<ASIGNACIONES>") + assignments + QLatin1String("</ASIGNACIONES>");

    out += QLatin1String("</TABLA>\r\n");
    return out;
}

QString TableDefinitionWriter::xmlField(const FieldDefinition& f)
{
    QString out = QStringLiteral("<CAMPO>");
    DefinitionXml::appendElement(out, QStringLiteral("NOMBRE"), f.name);
    DefinitionXml::appendElement(out, QStringLiteral("TIPO"), f.type);
    // The length is written as decimal digits, e.g. 40 becomes LARGO text 40.
    DefinitionXml::appendElement(out, QStringLiteral("LARGO"), QString::number(f.length));
    DefinitionXml::appendElement(out, QStringLiteral("FORMATO"), f.format);
    DefinitionXml::appendElement(out, QStringLiteral("DESCRIPCION"), f.description);
    DefinitionXml::appendElement(out, QStringLiteral("ES_LLAVE"), flag(f.isKey));
    DefinitionXml::appendElement(out, QStringLiteral("OBLIGATORIO"), flag(f.required));
    // The reference's markup is appended as it comes, after the seven simple children.
    out += f.reference.toXml();
    out += QLatin1String("</CAMPO>");
    return out;
}

} // namespace corvel
