/*
 * Forwards the HTTP back-end calls to one TWebQuery2: each statement's SQL text is set on it and
 * run, and the statement's values are not passed on.
 */
#include "runtime/TWebQueryBackend.h"

namespace corvel {

void TWebQueryBackend::open(const BoundStatement& statement)
{
    m_query.setSQL(statement.sql);
    m_query.Open();
}

void TWebQueryBackend::exec(const BoundStatement& statement)
{
    m_query.setSQL(statement.sql);
    m_query.ExecSQL();
}

qint64 TWebQueryBackend::insert(const BoundStatement& statement)
{
    exec(statement);
    // A failed request raises inside exec, so the key is read only after a request that did not
    // raise.
    return m_query.LlaveInsertada();
}

void TWebQueryBackend::setProxy(
    int tipo, const QString& servidor, int puerto, const QString& usuario, const QString& clave)
{
    m_query.ProxyTipo = tipo;
    m_query.ProxyServidor = servidor;
    m_query.ProxyPuerto = puerto;
    m_query.ProxyUsuario = usuario;
    m_query.ProxyClave = clave;
}

} // namespace corvel
