/*
 * Converts a field's REFERENCIA element between its DOM form and the text written into documents.
 * DefinitionXml does the element matching, number parsing and element writing. Reading keeps
 * everything found; writing keeps only the part that fits the kind.
 */
#include "documents/definitions/FieldReference.h"

#include "documents/definitions/DefinitionXml.h"

namespace corvel {

FieldReference FieldReference::fromElement(const QDomElement& reference)
{
    FieldReference ref;
    // Only the first TIPO counts, so "<TIPO>2</TIPO><TIPO>1</TIPO>" reads as kind 2.
    bool typeSeen = false;
    for (QDomElement e = reference.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (DefinitionXml::is(e, QStringLiteral("TIPO"))) {
            if (!typeSeen)
                ref.type = DefinitionXml::toInt(e.text());
            typeSeen = true;
        } else if (DefinitionXml::is(e, QStringLiteral("TABLA"))) {
            ref.tables << e.text();
        } else if (DefinitionXml::is(e, QStringLiteral("OPCION"))) {
            ReferenceOption option;
            const auto integers = DefinitionXml::children(e, QStringLiteral("VALOR_ENTERO"));
            const auto texts = DefinitionXml::children(e, QStringLiteral("VALOR_TEXTO"));
            // Only the first VALOR_ENTERO and the first VALOR_TEXTO of an OPCION are read; any
            // later ones are ignored.
            option.integerValue = integers.isEmpty() ? 0 : DefinitionXml::toInt(integers.first().text());
            option.textValue = texts.isEmpty() ? QString() : texts.first().text();
            ref.options << option;
        }
    }
    return ref;
}

QString FieldReference::toXml() const
{
    QString out = QStringLiteral("<REFERENCIA>");
    DefinitionXml::appendElement(out, QStringLiteral("TIPO"), QString::number(type));
    // Tables and options kept from reading are written only when they fit the kind, so a kind 1
    // reference that held OPCION elements writes only its TABLA list. An empty TABLA list writes
    // no TABLA at all.
    if (type == Tabla) {
        for (const QString& t : tables)
            DefinitionXml::appendElement(out, QStringLiteral("TABLA"), t);
    } else if (type == List) {
        for (const ReferenceOption& o : options) {
            out += QLatin1String("<OPCION>");
            // An option without a number is written here as 0, whereas
            // FieldReferenceDetail::writeXml leaves VALOR_ENTERO empty.
            DefinitionXml::appendElement(out, QStringLiteral("VALOR_ENTERO"), QString::number(o.integer()));
            DefinitionXml::appendElement(out, QStringLiteral("VALOR_TEXTO"), o.textValue);
            out += QLatin1String("</OPCION>");
        }
    }
    out += QLatin1String("</REFERENCIA>");
    return out;
}

} // namespace corvel
