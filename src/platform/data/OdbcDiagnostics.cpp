/*
 * Turns the diagnostic records of an ODBC handle into one message and throws it, or throws a fixed
 * fallback message when there is none.
 */
#include "platform/data/OdbcDiagnostics.h"

#include "platform/core/CorvelError.h"
#include "platform/data/DriverError.h"

#include <QStringList>

#include <sql.h>
#include <sqlext.h>

namespace corvel {

QString OdbcDiagnostics::message(short handleType, void* handle)
{
    QStringList parts;
    // Reads at most records 1 to 9, stopping at the first one the driver does not return; the
    // texts are joined with spaces.
    for (SQLSMALLINT rec = 1; rec < 10; ++rec) {
        SQLWCHAR state[6] = {};
        SQLWCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, rec, state, &native, text, 1024, &len);
        if (!SQL_SUCCEEDED(rc))
            break;
        parts << QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
    }
    return parts.join(QLatin1Char(' '));
}

void OdbcDiagnostics::raise(short handleType, void* handle, const QString& fallback)
{
    const QString msg = handle ? message(handleType, handle) : QString();
    if (msg.isEmpty())
        throw CorvelError(fallback);
    throw DriverError(msg);
}

} // namespace corvel
