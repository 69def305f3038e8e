#pragma once

// The "HTTP" back end of the data-access object: an in-memory table that sends one statement
// per request to the HTTP query service (through vxLib) and holds the rows of its result text.
//
// Open and ExecSQL are the same operation. A request that fails (no answer, an error status,
// an empty answer) sets MensajeError to "Excepcion: <message> en <URL>", empties the table and
// raises the message inside our sentence with the URL; a result header with an error raises "Error de base de
// datos [<message>]" and empties the table too, so a write over HTTP is never taken for done when it was not.
// The traffic counters of PControl grow by the bytes of each request, once.
// A class used from one thread.

#include "platform/data/MemTable.h"
#include "runtime/vxLib.h"
#include "runtime/webquery/ResultStatus.h"

#include <QByteArray>
#include <QString>

namespace corvel {

class TWebQuery2 : public MemTable {
public:
    TWebQuery2() = default;

    // The statement, sent as it stands (line breaks kept).
    QString SQL() const { return FSQL; }
    void setSQL(const QString& sql) { FSQL = sql; }

    // A parameter line with the keys URL, Servidor, Puerto, Usuario, Clave, Nombre_base
    // (names ignore case; a missing key gives empty text).
    QString ConnectionString() const { return FConnectionString; }
    void setConnectionString(const QString& text);

    void Open();
    void ExecSQL() { Open(); }

    // Posts Formulario() for the current statement to the URL key (the whole connection string
    // when it has none) and reads the answer into the table; a failure raises.
    void Ejecutar();
    // The text before the first CR, and the text after it.
    static QByteArray ObtenerCabecera(const QByteArray& text);
    static QByteArray ObtenerDatos(const QByteArray& text);
    // Replaces the first `macro` of the statement by the value: text between double quotes with
    // backslashes doubled and double quotes escaped, or an integer as decimal text.
    void SetParametro(const QString& macro, const QString& value);
    void SetParametro(const QString& macro, qint64 value);

    // The script upload: "sesion", "accion" = "3" and "guion" = StringEncode(script) posted
    // to the URL key through the session proxy when one is active; a failure raises.
    void ExecScript(const QString& script);
    // The text as UTF-8, form-URL encoded (blank as "+", "'" as "%27").
    static QString StringEncode(const QString& text);

    // Reads a result text into the table, as Open does with the service's answer.
    void ReadResult(const QByteArray& text);

    qint64 LlaveInsertada() const { return FLlaveInsertada; }
    qint64 NumeroError() const { return FNumeroError; }
    qint64 FilasAfectadas() const { return FFilasAfectadas; }
    qint64 NumeroCampos() const { return FNumeroCampos; }
    qint64 NumeroRegistros() const { return FNumeroRegistros; }
    QString MensajeError() const { return FMensajeError; }
    void setMensajeError(const QString& text) { FMensajeError = text; }

    // Kept for the query object; requests take the session proxy from PControl.
    bool MultiQuery() const { return FMultiQuery; }
    void setMultiQuery(bool on) { FMultiQuery = on; }
    int ProxyTipo = 0;
    QString ProxyUsuario;
    int ProxyPuerto = 0;
    QString ProxyClave;
    QString ProxyServidor;

    QString ConnectionUrl() const { return FConexionURL; }
    QString ConnectionServer() const { return FConexionServidor; }
    QString ConnectionPort() const { return FConexionPuerto; }
    QString ConnectionUser() const { return FConexionUsuario; }
    QString ConnectionPassword() const { return FConexionClave; }
    QString ConnectionDatabaseName() const { return FConexionNombreBase; }

    // The request form of the last Open: servidor, puerto, usuario, clave, nombre_base,
    // accion "1", ci and c1..cn (the statement, or with MultiQuery its ";"-separated parts).
    // Built afresh for every request.
    const HttpForm& Formulario() const { return FFormulario; }

    vxLib& Library() { return m_lib; }

private:
    void storeStatus(const ResultStatus& status);
    // Sets MensajeError for a failed request to `url`; answers the text to raise.
    QString recordFailure(const CorvelError& e, const QString& url);
    void discardResult();
    void buildForm();

    QString FSQL;
    QString FConnectionString;
    QString FConexionURL, FConexionServidor, FConexionPuerto, FConexionUsuario, FConexionClave,
        FConexionNombreBase;
    qint64 FNumeroError = 0, FFilasAfectadas = 0, FLlaveInsertada = 0, FNumeroCampos = 0,
           FNumeroRegistros = 0;
    bool FMultiQuery = false;
    QString FMensajeError;
    HttpForm FFormulario;
    vxLib m_lib;
};

} // namespace corvel
