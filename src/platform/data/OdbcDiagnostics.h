#pragma once

#include <QString>

namespace corvel {

// The diagnostic records of an ODBC handle as one message; raises CorvelError with it.
class OdbcDiagnostics {
public:
    static QString message(short handleType, void* handle);
    [[noreturn]] static void raise(short handleType, void* handle, const QString& fallback);
    static bool succeeded(short rc) { return rc == 0 || rc == 1; } // SQL_SUCCESS, SQL_SUCCESS_WITH_INFO
};

} // namespace corvel
