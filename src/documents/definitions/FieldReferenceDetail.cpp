/*
 * Converts a field reference between FieldReference and the detail text exchanged with the
 * reference dialog, in either XML or the older URL-encoded parameter line. Readers choose the form
 * by whether "<REFERENCIA>" appears. The older form carries no kind, so callers supply one.
 * Writing tests the older line first and falls back to XML when Windows-1252 cannot hold it.
 */
#include "documents/definitions/FieldReferenceDetail.h"

#include "documents/definitions/DefinitionXml.h"
#include "documents/definitions/NumberedKeys.h"
#include "platform/text/FormUrlCodec.h"
#include "platform/text/Windows1252.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/TOParser.h"

namespace corvel {

namespace {

QString escapeItem(const QString& value)
{
    // Only ";" is escaped, so that TOParser does not split a table name or option text there. For
    // example, "a;b" becomes "a\;b".
    return QString(value).replace(QLatin1Char(';'), QLatin1String("\\;"));
}

FieldReference readOlder(const QString& detail, int kind)
{
    FieldReference ref;
    ref.type = kind;
    // An empty detail gives the caller's kind with no tables or options.
    if (detail.isEmpty())
        return ref;
    const TOParser line(FormUrlCodec::decode(detail), false);
    if (kind == FieldReference::Tabla) {
        ref.tables << line.Value(QStringLiteral("NombreTabla"));
    } else if (kind == FieldReference::List) {
        QStringList names;
        for (const QString& item : line.StringList())
            names << TOStringList::NameOf(item);
        // The count is the lesser of "Items" and the highest number on a Numero%d or Texto%d key.
        // So "Numero1=5;Texto1=A;Items=3" yields one option, not three.
        const int items = qMin(DefinitionXml::toInt(line.Value(QStringLiteral("Items"))),
            NumberedKeys::highest(names, { QStringLiteral("Numero"), QStringLiteral("Texto") }));
        for (int k = 1; k <= items; ++k) {
            ReferenceOption option;
            option.integerValue = DefinitionXml::toInt(line.Value(QStringLiteral("Numero%1").arg(k)));
            option.textValue = line.Value(QStringLiteral("Texto%1").arg(k));
            ref.options << option;
        }
    }
    return ref;
}

// A table name or option text of blanks is a value the writer wrote.
QDomDocument parseXml(const QString& detail)
{
    return XmlHelpers::parse(detail, XmlHelpers::Blanks::Keep);
}

} // namespace

bool FieldReferenceDetail::isXml(const QString& detail)
{
    return detail.contains(QLatin1String("<REFERENCIA>"));
}

FieldReference FieldReferenceDetail::read(const QString& detail, int callerKind)
{
    if (!isXml(detail))
        return readOlder(detail, callerKind);
    const QDomDocument doc = parseXml(detail);
    // The kind comes from the XML's TIPO when present. A REFERENCIA without TIPO takes callerKind
    // instead.
    FieldReference ref = FieldReference::fromElement(doc.documentElement());
    if (DefinitionXml::children(doc.documentElement(), QStringLiteral("TIPO")).isEmpty())
        ref.type = callerKind;
    return ref;
}

FieldReference FieldReferenceDetail::toReference(const QString& detail, int kind)
{
    FieldReference read;
    // Unlike read, this ignores the XML's own TIPO. Only its tables or options are taken, and the
    // row's kind then decides which of them survive.
    if (isXml(detail)) {
        read = FieldReference::fromElement(parseXml(detail).documentElement());
    } else if (kind == FieldReference::Tabla || kind == FieldReference::List) {
        if (!detail.isEmpty())
            read = readOlder(detail, kind);
    }
    FieldReference ref;
    ref.type = kind;
    // Only the part matching `kind` is copied, so a list detail handed in with kind 1 gives a
    // table reference with no tables.
    if (kind == FieldReference::Tabla)
        ref.tables = read.tables;
    else if (kind == FieldReference::List)
        ref.options = read.options;
    return ref;
}

QString FieldReferenceDetail::write(const FieldReference& reference, bool xmlForm)
{
    // When the older form is requested, its line is built first just to test it. For example, an
    // option text with a character outside Windows-1252 switches the answer to XML.
    if (xmlForm || !Windows1252::canEncode(olderLine(reference)))
        return writeXml(reference);
    return writeOlder(reference);
}

QString FieldReferenceDetail::writeXml(const FieldReference& reference)
{
    QString out = QStringLiteral("<REFERENCIA>");
    DefinitionXml::appendElement(out, QStringLiteral("TIPO"), QString::number(reference.type));
    if (reference.isTable()) {
        // A table reference with no tables still writes one empty TABLA, so a kind 1 element
        // always carries at least one.
        const QStringList tables = reference.tables.isEmpty() ? QStringList { QString() } : reference.tables;
        for (const QString& t : tables)
            DefinitionXml::appendElement(out, QStringLiteral("TABLA"), t);
    } else if (reference.isList()) {
        for (const ReferenceOption& o : reference.options) {
            out += QLatin1String("<OPCION>");
            DefinitionXml::appendElement(out, QStringLiteral("VALOR_ENTERO"),
                o.integerValue ? QString::number(*o.integerValue) : QString());
            DefinitionXml::appendElement(out, QStringLiteral("VALOR_TEXTO"), o.textValue);
            out += QLatin1String("</OPCION>");
        }
    }
    out += QLatin1String("</REFERENCIA>");
    return out;
}

QString FieldReferenceDetail::olderLine(const FieldReference& reference)
{
    // Only the first table is written; any further TABLA entries cannot be carried by the older
    // form.
    if (reference.isTable())
        return QStringLiteral("NombreTabla=") + escapeItem(reference.tabla());
    if (!reference.isList())
        return QString();
    QString line;
    int k = 0;
    for (const ReferenceOption& o : reference.options) {
        ++k;
        // %1 occurs twice in the pattern, so both keys take k. For example, option 2 with number 7
        // and text "a;b" gives "Numero2=7;Texto2=a\;b;".
        line
            += QStringLiteral("Numero%1=%2;Texto%1=%3;").arg(k).arg(o.integer()).arg(escapeItem(o.textValue));
    }
    // Items is the number of options written and comes after the last option's ";". An empty list
    // gives "Items=0".
    line += QStringLiteral("Items=%1").arg(k);
    return line;
}

QString FieldReferenceDetail::writeOlder(const FieldReference& reference)
{
    return FormUrlCodec::encode(olderLine(reference));
}

} // namespace corvel
