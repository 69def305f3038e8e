/*
 * Wraps work on one data source in a transaction: the constructor asks the source for its engine
 * type and sends that engine's begin statement, commit() sends the confirmation, and the
 * destructor sends a rollback only while the transaction is still open. Each statement goes
 * through a new TvxQuery bound to the same source number.
 */
#include "shell/permission/tools/ToolTransaction.h"

#include "runtime/TvxQuery.h"

namespace corvel {

QString ToolTransaction::start(const QString& engine)
{
    // Only "MYSQL" gets the bare START/COMMIT/ROLLBACK forms; every other engine name gets the
    // "... TRANSACTION" forms.
    return engine == QLatin1String("MYSQL") ? QStringLiteral("START TRANSACTION")
                                            : QStringLiteral("BEGIN TRANSACTION");
}

QString ToolTransaction::confirmation(const QString& engine)
{
    return engine == QLatin1String("MYSQL") ? QStringLiteral("COMMIT") : QStringLiteral("COMMIT TRANSACTION");
}

QString ToolTransaction::cancellation(const QString& engine)
{
    return engine == QLatin1String("MYSQL") ? QStringLiteral("ROLLBACK")
                                            : QStringLiteral("ROLLBACK TRANSACTION");
}

ToolTransaction::ToolTransaction(int source)
    : m_source(source)
{
    TvxQuery q;
    q.EstablecerConexion(m_source);
    m_engine = q.TipoBaseDatos();
    run(start(m_engine));
    m_open = true;
}

ToolTransaction::~ToolTransaction()
{
    if (!m_open)
        return;
    try {
        run(cancellation(m_engine));
    } catch (...) {
        // The statement that failed already ended the work; a rollback that fails too has
        // nothing left to report to.
    }
}

void ToolTransaction::commit()
{
    run(confirmation(m_engine));
    // Cleared only after the commit statement returns, so a commit that throws leaves the
    // destructor to roll back.
    m_open = false;
}

void ToolTransaction::run(const QString& sql)
{
    TvxQuery q;
    q.EstablecerConexion(m_source);
    q.Close();
    q.setSQL(sql);
    q.ExecSQL();
}

} // namespace corvel
