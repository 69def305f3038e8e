// The Parametros_conexion document of a data source, as the data layer and the data-source
// editor read it: the editor's four values written back into the document read the same in
// the editor and in the data layer, and the settings the editor does not show stay. Values of
// blanks alone are not carried: the document's readers drop them by design.
#include "FuzzCheck.h"

#include "documents/editors/DataSourceParameters.h"
#include "platform/core/CorvelError.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/TvxQuery.h"

using namespace corvel;

namespace {

bool carried(const QString& value)
{
    return value.isEmpty() || !value.trimmed().isEmpty();
}

// What the data layer makes of a document: the values it hands to the connection.
QStringList connection(const QString& document)
{
    TvxQuery query;
    query.setParametrosConexion(document);
    return { query.TipoConexion(), query.ConnectionString(), query.PrefijoTablas(),
        QString::number(query.ProxyTipo()), query.ProxyServidor(), QString::number(query.ProxyPuerto()),
        query.ProxyUsuario(), query.ProxyClave() };
}

void collect(const QDomElement& parent, const QString& path, QStringList& out, bool root)
{
    QStringList skipped;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The first of each element the editor writes is replaced whole.
        static const QStringList edited { QStringLiteral("Tipo_conexion"), QStringLiteral("Tipo_base_datos"),
            QStringLiteral("Cadena_conexion"), QStringLiteral("Prefijo_tablas") };
        if (root && edited.contains(e.tagName()) && !skipped.contains(e.tagName())) {
            skipped << e.tagName();
            continue;
        }
        QString item = path + QLatin1Char('/') + e.tagName();
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.length(); ++i)
            item += QLatin1Char(' ') + attributes.item(i).nodeName() + QLatin1Char('=')
                + attributes.item(i).nodeValue();
        out << item + QLatin1Char('=') + e.text();
        collect(e, path + QLatin1Char('/') + e.tagName(), out, false);
    }
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText())
            out << path + QLatin1String("#text=") + n.nodeValue();
}

// Every element and text of the document, what the editor writes left out: the rest of a
// saved document reads as it was stored.
QStringList unshown(const QString& document)
{
    QStringList out;
    collect(XmlHelpers::parse(document).documentElement(), QString(), out, true);
    return out;
}

bool sameValues(const DataSourceParameters& a, const DataSourceParameters& b)
{
    return a.TipoConexion == b.TipoConexion && a.TipoBaseDatos == b.TipoBaseDatos
        && a.ConnectionString == b.ConnectionString && a.PrefijoTablas == b.PrefijoTablas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const QStringList stored = connection(text);
    DataSourceParameters read;
    try {
        read = DataSourceParameters::CargarParametros(text);
    } catch (const CorvelError&) {
        return 0;
    }
    const QString written = read.ObtenerParametros();
    DataSourceParameters again;
    try {
        again = DataSourceParameters::CargarParametros(written);
    } catch (const CorvelError& e) {
        fuzz::fail("a written document is refused", e.message() + QLatin1Char('\n') + written);
    }
    if (!carried(read.TipoConexion) || !carried(read.TipoBaseDatos) || !carried(read.ConnectionString)
        || !carried(read.PrefijoTablas))
        return 0;
    fuzz::check(sameValues(again, read), "editor values written and read", written);
    const QStringList saved = connection(written);
    fuzz::check(
        saved.mid(0, 3) == QStringList { read.TipoConexion, read.ConnectionString, read.PrefijoTablas },
        "data layer reads the written values", written);
    // Saving in the editor keeps what it does not show (the proxy) as the data layer read it.
    fuzz::check(saved.mid(3) == stored.mid(3), "settings the editor does not show kept", written);
    fuzz::check(sameValues(DataSourceParameters::CargarParametros(again.ObtenerParametros()), read),
        "editor values written twice", written);
    // The values compared above are a few of the document: the text and every other element
    // must come back too.
    fuzz::check(again.ObtenerParametros() == written, "document written twice", written);
    // A document of another root is not kept: the editor writes a new one.
    if (!XmlHelpers::rootElement(XmlHelpers::tryParse(text), QStringLiteral("Parametros_conexion")).isNull())
        fuzz::check(unshown(written) == unshown(text), "elements the editor does not show kept", written);
    return 0;
}
