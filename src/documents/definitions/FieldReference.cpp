#include "documents/definitions/FieldReference.h"

#include "documents/definitions/DefinitionXml.h"

namespace corvel {

FieldReference FieldReference::fromElement(const QDomElement& referencia)
{
    FieldReference ref;
    bool tipoSeen = false;
    for (QDomElement e = referencia.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (DefinitionXml::is(e, QStringLiteral("TIPO"))) {
            if (!tipoSeen)
                ref.tipo = DefinitionXml::toInt(e.text());
            tipoSeen = true;
        } else if (DefinitionXml::is(e, QStringLiteral("TABLA"))) {
            ref.tablas << e.text();
        } else if (DefinitionXml::is(e, QStringLiteral("OPCION"))) {
            ReferenceOption option;
            const auto enteros = DefinitionXml::children(e, QStringLiteral("VALOR_ENTERO"));
            const auto textos = DefinitionXml::children(e, QStringLiteral("VALOR_TEXTO"));
            option.valorEntero = enteros.isEmpty() ? 0 : DefinitionXml::toInt(enteros.first().text());
            option.valorTexto = textos.isEmpty() ? QString() : textos.first().text();
            ref.opciones << option;
        }
    }
    return ref;
}

QString FieldReference::toXml() const
{
    QString out = QStringLiteral("<REFERENCIA>");
    DefinitionXml::appendElement(out, QStringLiteral("TIPO"), QString::number(tipo));
    if (tipo == Tabla) {
        for (const QString& t : tablas)
            DefinitionXml::appendElement(out, QStringLiteral("TABLA"), t);
    } else if (tipo == Lista) {
        for (const ReferenceOption& o : opciones) {
            out += QLatin1String("<OPCION>");
            DefinitionXml::appendElement(out, QStringLiteral("VALOR_ENTERO"), QString::number(o.entero()));
            DefinitionXml::appendElement(out, QStringLiteral("VALOR_TEXTO"), o.valorTexto);
            out += QLatin1String("</OPCION>");
        }
    }
    out += QLatin1String("</REFERENCIA>");
    return out;
}

} // namespace corvel
