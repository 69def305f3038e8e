/*
 * Builds a TableDefinition from either of two forms: the XML document, or a parameter list loaded
 * into a MemTable. readParameters picks the form by looking for an XML declaration. The XML path
 * walks the root's direct children by upper-cased tag name and collects fields and assignments,
 * ignoring other tags. The parameter-list path only gives field names, types, sizes and captions,
 * so the name, expressions and assignments stay empty.
 */
#include "documents/definitions/TableDefinitionReader.h"

#include "documents/definitions/DefinitionXml.h"
#include "platform/data/MemTable.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/TableText.h"

#include <QSet>

namespace corvel {

namespace {

// The text of the first child named `name`, or the empty text.
QString firstText(const QDomElement& parent, const QString& name)
{
    const auto found = DefinitionXml::children(parent, name);
    // Only the first matching child counts; later duplicates are ignored.
    return found.isEmpty() ? QString() : found.first().text();
}

bool hasChild(const QDomElement& parent, const QString& name)
{
    return !DefinitionXml::children(parent, name).isEmpty();
}

FieldDefinition readField(const QDomElement& campo)
{
    FieldDefinition f;
    f.name = firstText(campo, QStringLiteral("NOMBRE"));
    f.type = firstText(campo, QStringLiteral("TIPO"));
    f.length = DefinitionXml::toInt(firstText(campo, QStringLiteral("LARGO")));
    f.format = firstText(campo, QStringLiteral("FORMATO"));
    f.description = firstText(campo, QStringLiteral("DESCRIPCION"));
    // Flags are set by any non-zero value from DefinitionXml::toInt.
    f.isKey = DefinitionXml::toInt(firstText(campo, QStringLiteral("ES_LLAVE"))) != 0;
    f.required = DefinitionXml::toInt(firstText(campo, QStringLiteral("OBLIGATORIO"))) != 0;
    const auto references = DefinitionXml::children(campo, QStringLiteral("REFERENCIA"));
    // Only the first REFERENCIA is used.
    if (!references.isEmpty())
        f.reference = FieldReference::fromElement(references.first());
    return f;
}

} // namespace

TableDefinition TableDefinitionReader::read(const QString& text)
{
    TableDefinition def;
    // Blanks or a byte-order mark ahead of the declaration are not part of the document.
    qsizetype start = 0;
    // If the text is empty or holds only blanks and byte-order marks, an empty definition is
    // returned without parsing.
    while (start < text.size() && (text.at(start).isSpace() || text.at(start) == QChar(0xFEFF)))
        ++start;
    if (start == text.size())
        return def;
    const QDomDocument doc = XmlHelpers::parse(text.mid(start));
    const QDomElement root = doc.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Tag names are upper-cased, so <nombre> also matches. A repeated NOMBRE or expression tag
        // keeps the last one.
        const QString name = e.tagName().toUpper();
        if (name == QLatin1String("NOMBRE")) {
            def.name = e.text();
        } else if (name == QLatin1String("EXPRESION_DESCRIPTIVA")) {
            def.descriptionExpression = e.text();
        } else if (name == QLatin1String("EXPRESION_DESCRIPTIVA_LARGA")) {
            def.longDescriptionExpression = e.text();
        } else if (name == QLatin1String("CAMPOS")) {
            for (const QDomElement& campo : DefinitionXml::children(e, QStringLiteral("CAMPO"))) {
                // A CAMPO with no NOMBRE child is skipped; one with an empty NOMBRE element is
                // kept, since only the child's presence is checked.
                if (hasChild(campo, QStringLiteral("NOMBRE")))
                    def.fields << readField(campo);
            }
        } else if (name == QLatin1String("ASIGNACIONES")) {
            for (const QDomElement& a : DefinitionXml::children(e, QStringLiteral("ASIGNACION"))) {
                // Missing elements give empty texts. Assignments are kept as read, empty target
                // included; assignmentsFrom filters those later.
                def.assignments << FieldAssignment { firstText(a, QStringLiteral("TABLA_ORIGEN")),
                    firstText(a, QStringLiteral("CAMPO_ORIGEN")),
                    firstText(a, QStringLiteral("CAMPO_DESTINO")) };
            }
        }
    }
    return def;
}

bool TableDefinitionReader::isXmlDocument(const QString& parameters)
{
    // The declaration may appear anywhere in the text, not only at its start.
    return parameters.contains(QLatin1String("<?xml"));
}

TableDefinition TableDefinitionReader::readParameters(const QString& parameters)
{
    return isXmlDocument(parameters) ? read(parameters) : fromParameterList(parameters);
}

TableDefinition TableDefinitionReader::fromParameterList(const QString& text)
{
    TableDefinition def;
    MemTable table;
    CargarTablaDesdeTexto(text, table);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const FieldDef& fd = table.fieldDef(i);
        // RecId is skipped here, as it is in recordFields.
        if (fd.name == MemTable::recIdName())
            continue;
        FieldDefinition f;
        f.name = fd.name;
        f.type = NombreTipoCampo(fd.kind);
        // Only text fields carry a length; all other kinds get 0.
        f.length = fd.kind == FieldKind::Text ? fd.size : 0;
        f.description = fd.displayLabel();
        def.fields << f;
    }
    return def;
}

} // namespace corvel
