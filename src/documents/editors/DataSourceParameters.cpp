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

// Character data above U+00FF becomes "&#N;"; markup is ASCII and stays as it is.
QString latin1Safe(const QString& xml)
{
    QString out;
    out.reserve(xml.size());
    bool inTag = false;
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const QChar c = xml.at(i);
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        if (inTag || c.unicode() <= 0xFF) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < xml.size() && xml.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, xml.at(++i));
        out += QStringLiteral("&#%1;").arg(quint32(code));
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

DataSourceParameters DataSourceParameters::CargarParametros(const QString& texto)
{
    DataSourceParameters p;
    if (texto.trimmed().isEmpty())
        return p;
    const QDomDocument doc = XmlHelpers::parse(texto);
    const QDomElement root = XmlHelpers::rootElement(doc, kRoot);
    if (root.isNull())
        return p;
    p.m_original = texto;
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
    return latin1Safe(doc.toString(3));
}

} // namespace corvel
