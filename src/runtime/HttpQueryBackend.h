#pragma once

#include "runtime/QueryBackend.h"

#include <functional>
#include <memory>

namespace corvel {

// The "HTTP" back end of TvxQuery: statements travel as literal text to the HTTP query service.
// The one in use is WebQueryBackend over TWebQuery2; setFactory puts another in its place
// (tests, a different transport).
//
// What TvxQuery expects: open/exec/insert send `statement.sql` (never with values: HTTP
// statements carry literals) and raise CorvelError when the request or the service fails (a
// failed write is never reported as done); insert returns the key of the result header;
// dataSet() is the result table (with its hidden "RecId" first field).
class HttpQueryBackend : public QueryBackend {
public:
    QString TipoConexion() const override { return QStringLiteral("HTTP"); }
    int commandTimeOut() const override { return 0; }
    void setCommandTimeOut(int) override { }

    virtual void setProxy(
        int type, const QString& server, int port, const QString& usuario, const QString& password)
        = 0;
    virtual void setMultiQuery(bool on) = 0;
    virtual QString MensajeError() const = 0;
    virtual void setMensajeError(const QString& text) = 0;
    virtual qint64 LlaveInsertada() const = 0;
    virtual qint64 FilasAfectadas() const = 0; // the rows the last statement changed
    // The script upload: the statement text goes to the service as a script.
    virtual void sendScript(const QString& script) = 0;

    using Factory = std::function<std::unique_ptr<HttpQueryBackend>()>;
    static void setFactory(Factory factory);
    static std::unique_ptr<HttpQueryBackend> create(); // WebQueryBackend unless a factory is set
};

} // namespace corvel
