// TvxQuery: connection parameters and back ends.
#include "runtime/TvxQuery.h"

#include "platform/data/MemTable.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/HttpQueryBackend.h"
#include "runtime/PControl.h"
#include "runtime/SqlQueryBackend.h"

namespace corvel {

namespace {

// The text of a child element, or a null text when it is missing or empty.
QString element(const QDomElement& root, const char* name)
{
    const QDomElement e = root.firstChildElement(QString::fromLatin1(name));
    if (e.isNull())
        return {};
    const QString text = e.text();
    // An element that is present but empty also gives a null text, so every isNull check below
    // treats it the same as a missing element.
    return text.isEmpty() ? QString() : text;
}

// Whitespace around the number is ignored; *out is written even when parsing fails, and only the
// return value tells whether it is usable.
bool toInt(const QString& text, int* out)
{
    bool ok = false;
    *out = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

void TvxQuery::setParametrosConexion(const QString& xml)
{
    // The raw text is kept even when it does not parse or its root is not Parametros_conexion; in
    // those two cases no other setting changes.
    FParametrosConexion = xml;
    const QDomDocument doc = XmlHelpers::tryParse(xml);
    if (doc.isNull())
        return;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("Parametros_conexion"))
        return;
    // Tipo_conexion first: it makes the inner data set the others are handed to.
    if (const QString v = element(root, "Tipo_conexion"); !v.isNull())
        setTipoConexion(v);
    if (const QString v = element(root, "Cadena_conexion"); !v.isNull())
        setConnectionString(v);
    if (const QString v = element(root, "Tipo_base_datos"); !v.isNull())
        setTipoBaseDatos(v);
    // Unlike the other settings, the prefix is set unconditionally: a missing or empty
    // Prefijo_tablas clears it instead of keeping the earlier one.
    setPrefijoTablas(element(root, "Prefijo_tablas"));
    int n = 0;
    if (const QString v = element(root, "Proxy_tipo"); !v.isNull()) {
        // A Proxy_tipo (or, below, Proxy_puerto) that is not a number ends the reading here: the
        // settings already applied stay, and the proxy elements after it are not applied.
        if (!toInt(v, &n))
            return;
        // Proxy setters only reach a back end when Tipo_conexion above made an HTTP one.
        setProxyTipo(n);
    }
    if (const QString v = element(root, "Proxy_servidor"); !v.isNull())
        setProxyServidor(v);
    if (const QString v = element(root, "Proxy_puerto"); !v.isNull()) {
        if (!toInt(v, &n))
            return;
        setProxyPuerto(n);
    }
    if (const QString v = element(root, "Proxy_usuario"); !v.isNull())
        setProxyUsuario(v);
    if (const QString v = element(root, "Proxy_clave"); !v.isNull())
        setProxyClave(v);
}

void TvxQuery::EstablecerConexion(int id)
{
    // The id is stored before the parameters are read and applied.
    m_sourceId = id;
    setParametrosConexion(ObtenerParametrosConexion(id));
}

// For id 1 in the local business model, the main parameters are returned directly. Otherwise a
// helper query on the main data source reads the Parametros column of the origen_dato row whose Id
// is id. If there is no such row, a null text is returned.
QString TvxQuery::ObtenerParametrosConexion(int id)
{
    if (id == 1 && PControl.ModeloNegocioLocal)
        return PControl.ParametrosConexionOD;
    TvxQuery q;
    q.m_sourceId = 1; // the main data source answers the lookup
    q.setParametrosConexion(PControl.ParametrosConexionOD);
    q.Close();
    q.setTableName(QStringLiteral("origen_dato"));
    q.AddField(QStringLiteral("Parametros"));
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("Parametros")).asString();
}

// The old back end is destroyed first; a type other than ADO, UNIDAC or HTTP leaves none, so
// timeouts read 0 and back-end setters do nothing. The new back end gets the stored connection
// string, but not the stored proxy or multi-query values; those reach it only when their setters
// run again.
void TvxQuery::setTipoConexion(const QString& type)
{
    FTipoConexion = type;
    m_backend.reset();
    if (type == QLatin1String("ADO") || type == QLatin1String("UNIDAC"))
        m_backend = std::make_unique<SqlQueryBackend>(type);
    else if (type == QLatin1String("HTTP"))
        m_backend = HttpQueryBackend::create();
    if (m_backend)
        m_backend->setConnectionString(FConnectionString);
}

void TvxQuery::setTipoBaseDatos(const QString& engine)
{
    FTipoBaseDatos = engine;
    static const QStringList known { QStringLiteral("MSSQL"), QStringLiteral("MYSQL"),
        QStringLiteral("ORACLE"), QStringLiteral("ACCESS"), QStringLiteral("SQLITE") };
    // The comparison is case-sensitive; an engine name outside the list leaves FComillas as it
    // was.
    if (engine.isEmpty() || known.contains(engine))
        FComillas = QLatin1Char('\'');
}

void TvxQuery::setConnectionString(const QString& text)
{
    FConnectionString = text;
    if (m_backend)
        m_backend->setConnectionString(text);
}

int TvxQuery::CommandTimeOut() const
{
    // Without a back end the timeout reads 0, and setCommandTimeOut drops the value.
    return m_backend ? m_backend->commandTimeOut() : 0;
}

void TvxQuery::setCommandTimeOut(int seconds)
{
    if (m_backend)
        m_backend->setCommandTimeOut(seconds);
}

HttpQueryBackend* TvxQuery::http() const
{
    // The cast rests on "HTTP" back ends being made by HttpQueryBackend::create in
    // setTipoConexion; any other back end, or none, gives null.
    return isBackEnd("HTTP") ? static_cast<HttpQueryBackend*>(m_backend.get()) : nullptr;
}

void TvxQuery::setProxyTipo(int v)
{
    // Each proxy setter sends all five values, so the HTTP back end always holds the current
    // values of the other four.
    FProxyTipo = v;
    if (auto* h = http())
        h->setProxy(FProxyTipo, FProxyServidor, FProxyPuerto, FProxyUsuario, FProxyClave);
}

void TvxQuery::setProxyServidor(const QString& v)
{
    FProxyServidor = v;
    if (auto* h = http())
        h->setProxy(FProxyTipo, FProxyServidor, FProxyPuerto, FProxyUsuario, FProxyClave);
}

void TvxQuery::setProxyPuerto(int v)
{
    FProxyPuerto = v;
    if (auto* h = http())
        h->setProxy(FProxyTipo, FProxyServidor, FProxyPuerto, FProxyUsuario, FProxyClave);
}

void TvxQuery::setProxyUsuario(const QString& v)
{
    FProxyUsuario = v;
    if (auto* h = http())
        h->setProxy(FProxyTipo, FProxyServidor, FProxyPuerto, FProxyUsuario, FProxyClave);
}

void TvxQuery::setProxyClave(const QString& v)
{
    FProxyClave = v;
    if (auto* h = http())
        h->setProxy(FProxyTipo, FProxyServidor, FProxyPuerto, FProxyUsuario, FProxyClave);
}

QString TvxQuery::MensajeError() const
{
    // Other back ends have no message: the getter gives a null text, and the setter drops the
    // text.
    const auto* h = http();
    return h ? h->MensajeError() : QString();
}

void TvxQuery::setMensajeError(const QString& text)
{
    if (auto* h = http())
        h->setMensajeError(text);
}

void TvxQuery::setMultiQuery(bool on)
{
    // The flag is kept even without an HTTP back end but is not passed on to one made later by
    // setTipoConexion.
    FMultiQuery = on;
    if (auto* h = http())
        h->setMultiQuery(on);
}

} // namespace corvel
