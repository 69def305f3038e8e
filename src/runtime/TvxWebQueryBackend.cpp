/*
 * Runs statements through the m_web query object. Open and exec set the statement's SQL on it and
 * then call Open or ExecSQL, and reject any statement that has bound values. Insert runs exec and
 * returns the key the object reports. Close also clears its SQL, and setProxy copies the five
 * proxy values into its fields.
 */
#include "runtime/TvxWebQueryBackend.h"

#include "platform/core/CorvelError.h"

namespace corvel {

namespace {

void requireLiterals(const BoundStatement& s)
{
    // The service takes statement text only; values must already be literals.
    if (!s.params.isEmpty())
        throw CorvelError(QStringLiteral("the HTTP query service takes no bound values"));
}

} // namespace

void TvxWebQueryBackend::open(const BoundStatement& s)
{
    requireLiterals(s);
    m_web.setSQL(s.sql);
    m_web.Open();
}

void TvxWebQueryBackend::exec(const BoundStatement& s)
{
    requireLiterals(s);
    m_web.setSQL(s.sql);
    m_web.ExecSQL();
}

qint64 TvxWebQueryBackend::insert(const BoundStatement& s)
{
    exec(s);
    return m_web.LlaveInsertada();
}

void TvxWebQueryBackend::close()
{
    m_web.close();
    // Clearing the SQL leaves no earlier statement set on the object.
    m_web.setSQL(QString());
}

void TvxWebQueryBackend::setProxy(
    int tipo, const QString& servidor, int puerto, const QString& usuario, const QString& clave)
{
    m_web.ProxyTipo = tipo;
    m_web.ProxyServidor = servidor;
    m_web.ProxyPuerto = puerto;
    m_web.ProxyUsuario = usuario;
    m_web.ProxyClave = clave;
}

} // namespace corvel
