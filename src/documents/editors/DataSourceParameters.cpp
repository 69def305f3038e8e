#include "documents/editors/DataSourceParameters.h"

#include "platform/text/XmlHelpers.h"

#include <QDomDocument>

namespace corvel {

namespace {

const QString kRoot = QStringLiteral("Parametros_conexion");

QString childText(const QDomElement& root, const QString& name, const QString& fallback)
{
    const QString text = root.firstChildElement(name).text();
    return text.isEmpty() ? fallback : text;
}

void setChild(QDomDocument& doc, QDomElement& root, const QString& name, const QString& value)
{
    QDomElement e = root.firstChildElement(name);
    if (e.isNull()) {
        e = doc.createElement(name);
        root.appendChild(e);
    }
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    if (!value.isEmpty())
        e.appendChild(doc.createTextNode(value));
}

// Characters above U+00FF become "&#N;", so the document survives any code page; only text
// and attribute values can carry such references.
QString latin1Safe(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c.unicode() <= 0xFF) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < escaped.size() && escaped.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, escaped.at(++i));
        out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

// Whether the element holds elements alone, so line breaks between them are layout; anywhere
// else they would become part of a value.
bool elementsOnly(const QDomNode& node)
{
    bool any = false;
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            return false;
        any = true;
    }
    return any;
}

void writeNode(QString& out, const QDomNode& node, int depth);

void writeChildren(QString& out, const QDomNode& parent, int depth)
{
    const bool indent = elementsOnly(parent);
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (indent)
            out += QLatin1Char('\n') + QString(3 * (depth + 1), QLatin1Char(' '));
        writeNode(out, n, depth + 1);
    }
    if (indent)
        out += QLatin1Char('\n') + QString(3 * depth, QLatin1Char(' '));
}

// Writes what the node holds and nothing more: re-indenting a value would change it.
void writeNode(QString& out, const QDomNode& node, int depth)
{
    if (node.isElement()) {
        const QDomElement e = node.toElement();
        out += QLatin1Char('<') + e.tagName();
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.length(); ++i) {
            const QDomAttr a = attributes.item(i).toAttr();
            out += QLatin1Char(' ') + a.name() + QLatin1String("=\"")
                + latin1Safe(XmlHelpers::escapeAttribute(a.value())) + QLatin1Char('"');
        }
        if (!e.hasChildNodes()) {
            out += QLatin1String("/>");
            return;
        }
        out += QLatin1Char('>');
        writeChildren(out, e, depth);
        out += QLatin1String("</") + e.tagName() + QLatin1Char('>');
    } else if (node.isCDATASection() && latin1Safe(node.nodeValue()) == node.nodeValue()) {
        // Kept as a section: one of blanks alone would be dropped as text.
        out += QLatin1String("<![CDATA[") + node.nodeValue() + QLatin1String("]]>");
    } else if (node.isText()) { // a section whose text needs references becomes text
        out += latin1Safe(XmlHelpers::escape(node.nodeValue()));
    } else if (node.isProcessingInstruction()) {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        QString data = pi.data();
        // The parser hands the declaration back in single quotes; written as it was first written.
        if (pi.target() == QLatin1String("xml"))
            data.replace(QLatin1Char('\''), QLatin1Char('"'));
        out += QLatin1String("<?") + pi.target();
        if (!data.isEmpty())
            out += QLatin1Char(' ') + data;
        out += QLatin1String("?>");
    } else if (node.isComment()) {
        out += QLatin1String("<!--") + node.nodeValue() + QLatin1String("-->");
    }
}

// The document as text: each node of the prolog and the root on its own line, the root's
// elements indented where they hold elements alone.
QString documentText(const QDomDocument& doc)
{
    QString out;
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        writeNode(out, n, 0);
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

const QStringList& DataSourceParameters::connectionTypes()
{
    static const QStringList list { QStringLiteral("ADO"), QStringLiteral("HTTP"), QStringLiteral("UNIDAC") };
    return list;
}

const QStringList& DataSourceParameters::databaseTypes()
{
    static const QStringList list { QStringLiteral("MSSQL"), QStringLiteral("MYSQL"),
        QStringLiteral("ORACLE"), QStringLiteral("ACCESS"), QStringLiteral("SQLITE") };
    return list;
}

DataSourceParameters DataSourceParameters::CargarParametros(const QString& text)
{
    DataSourceParameters p;
    if (text.trimmed().isEmpty())
        return p;
    const QDomDocument doc = XmlHelpers::parse(text);
    const QDomElement root = XmlHelpers::rootElement(doc, kRoot);
    if (root.isNull())
        return p;
    p.m_original = text;
    p.TipoConexion = childText(root, QStringLiteral("Tipo_conexion"), p.TipoConexion);
    p.TipoBaseDatos = childText(root, QStringLiteral("Tipo_base_datos"), p.TipoBaseDatos);
    p.ConnectionString = childText(root, QStringLiteral("Cadena_conexion"), p.ConnectionString);
    p.PrefijoTablas = childText(root, QStringLiteral("Prefijo_tablas"), p.PrefijoTablas);
    return p;
}

QString DataSourceParameters::ObtenerParametros() const
{
    QDomDocument doc;
    if (!m_original.isEmpty())
        doc = XmlHelpers::parse(m_original);
    QDomElement root = XmlHelpers::rootElement(doc, kRoot);
    if (root.isNull()) {
        doc = QDomDocument();
        doc.appendChild(doc.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\"")));
        root = doc.createElement(kRoot);
        doc.appendChild(root);
    }
    setChild(doc, root, QStringLiteral("Tipo_conexion"), TipoConexion);
    setChild(doc, root, QStringLiteral("Tipo_base_datos"), TipoBaseDatos);
    setChild(doc, root, QStringLiteral("Cadena_conexion"), ConnectionString);
    setChild(doc, root, QStringLiteral("Prefijo_tablas"), PrefijoTablas);
    return documentText(doc);
}

} // namespace corvel
