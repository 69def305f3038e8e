/*
 * Runs statements through the m_web query object. Each statement's SQL is set on it before Open or
 * ExecSQL, and a statement with bound values is refused. Exec returns the affected-row count, and
 * insert instead returns the inserted key. Close clears the SQL.
 */
#include "runtime/WebQueryBackend.h"

#include "platform/core/CorvelError.h"

namespace corvel {

namespace {

void requireLiterals(const BoundStatement& s)
{
    // The service takes statement text only; values must already be literals.
    if (!s.params.isEmpty())
        throw CorvelError(QStringLiteral("El servicio de consultas HTTP no acepta valores enlazados"));
}

} // namespace

void WebQueryBackend::open(const BoundStatement& s)
{
    requireLiterals(s);
    m_web.setSQL(s.sql);
    m_web.Open();
}

qint64 WebQueryBackend::exec(const BoundStatement& s)
{
    requireLiterals(s);
    m_web.setSQL(s.sql);
    m_web.ExecSQL();
    // The count is read after ExecSQL returns.
    return m_web.FilasAfectadas();
}

qint64 WebQueryBackend::insert(const BoundStatement& s)
{
    // The row count from exec is discarded; only the key is returned.
    exec(s);
    return m_web.LlaveInsertada();
}

void WebQueryBackend::close()
{
    m_web.close();
    m_web.setSQL(QString());
}

void WebQueryBackend::setProxy(
    int type, const QString& server, int port, const QString& usuario, const QString& password)
{
    m_web.ProxyTipo = type;
    m_web.ProxyServidor = server;
    m_web.ProxyPuerto = port;
    m_web.ProxyUsuario = usuario;
    m_web.ProxyClave = password;
}

} // namespace corvel
