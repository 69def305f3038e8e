/*
 * Sends a query's SQL to a web data service and loads the answer into this object's rows.
 * setConnectionString splits a parameter line into URL, server, port, user, password and database;
 * buildForm turns those and FSQL, cut at ";" when FMultiQuery is set, into the post form. Open
 * posts through m_lib's named parameters, Ejecutar posts the form with the session added, and both
 * hand the answer to ReadResult, which fills the rows and the status fields; ExecScript posts a
 * script and reads no rows. Failures pass through recordFailure into FMensajeError and the raised
 * CorvelError, after the status is cleared and any rows discarded.
 */
#include "runtime/TWebQuery2.h"

#include "platform/data/HttpError.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/SessionProxy.h"
#include "runtime/TOParser.h"
#include "runtime/webquery/MemTableResultSink.h"
#include "runtime/webquery/ResultTextReader.h"

namespace corvel {

namespace {

// Adds a request's bytes to the session's totals and logs them.
void countTraffic(qint64 sent, qint64 received)
{
    // Open and ExecScript call this even when the request failed, so the totals include failed
    // requests.
    PControl.TotalBytesEnviados += sent;
    PControl.TotalBytesRecibidos += received;
    PControl.TotalBytesDescomprimidos += received;
    EscribirLog(
        QStringLiteral("Bytes enviados %1 - Bytes Recibidos %2 -> %3").arg(sent).arg(received).arg(received));
}

} // namespace

void TWebQuery2::setConnectionString(const QString& text)
{
    FConnectionString = text;
    // Unsorted, since only a handful of lookups follow; names ignore case and a missing item
    // leaves its field empty.
    const TOParser line(text, false);
    FConexionURL = line.Value(QStringLiteral("URL"));
    FConexionServidor = line.Value(QStringLiteral("Servidor"));
    FConexionPuerto = line.Value(QStringLiteral("Puerto"));
    FConexionUsuario = line.Value(QStringLiteral("Usuario"));
    FConexionClave = line.Value(QStringLiteral("Clave"));
    FConexionNombreBase = line.Value(QStringLiteral("Nombre_base"));
}

void TWebQuery2::storeStatus(const ResultStatus& s)
{
    FNumeroError = s.errorNumber;
    FFilasAfectadas = s.affectedRows;
    FLlaveInsertada = s.insertedKey;
    FNumeroCampos = s.fieldCount;
    FNumeroRegistros = s.recordCount;
}

// A failed request leaves no rows behind that could pass for its result.
void TWebQuery2::discardResult()
{
    close();
    open();
}

void TWebQuery2::buildForm()
{
    // Rebuilt from the current fields on every call, so changed SQL or connection data take
    // effect.
    FFormulario.clear();
    FFormulario.addField(QStringLiteral("servidor"), FConexionServidor)
        .addField(QStringLiteral("puerto"), FConexionPuerto)
        .addField(QStringLiteral("usuario"), FConexionUsuario)
        .addField(QStringLiteral("clave"), FConexionClave)
        .addField(QStringLiteral("nombre_base"), FConexionNombreBase)
        .addField(QStringLiteral("accion"), QStringLiteral("1"));
    QStringList statements;
    if (FMultiQuery) {
        // Split keeps "\;" inside a statement; "select 1; ;select 2" gives two statements after
        // the blank one is dropped.
        for (const QString& part : TOParser::Split(FSQL))
            if (!part.trimmed().isEmpty())
                statements << part.trimmed();
    } else {
        statements << FSQL;
    }
    // ci gives the statement count and c1..cN carry them, numbered from 1.
    FFormulario.addField(QStringLiteral("ci"), QString::number(statements.size()));
    for (int i = 0; i < statements.size(); ++i)
        FFormulario.addField(QStringLiteral("c%1").arg(i + 1), statements[i]);
}

void TWebQuery2::Open()
{
    buildForm();
    EscribirLog(QStringLiteral("Post"));
    const struct {
        const char* name;
        QString value;
    } parameters[] = {
        { "proxy_servidor", PControl.ProxyServidor },
        { "proxy_puerto", QString::number(PControl.ProxyPuerto) },
        { "proxy_usuario", PControl.ProxyUsuario },
        { "proxy_clave", PControl.ProxyClave },
        { "servidor", FConexionServidor },
        { "puerto", FConexionPuerto },
        { "usuario", FConexionUsuario },
        { "clave", FConexionClave },
        { "nombre_base", FConexionNombreBase },
        { "sentencia", FSQL },
        { "url", FConexionURL },
    };
    // Here "sentencia" is the whole FSQL, not the statements cut for the form.
    for (const auto& p : parameters)
        m_lib.AsignarParametro(QLatin1String(p.name), p.value);
    m_lib.UseProxy(PControl.ProxyActivo);

    // Cleared so that only this request's failure triggers the raise below.
    FMensajeError.clear();
    QString failure;
    QByteArray result;
    try {
        m_lib.EjecutaSQL();
        result = m_lib.ObtenerResultado();
        // An empty answer goes through the same failure path as a thrown error.
        if (result.isEmpty())
            throw CorvelError(QStringLiteral("Respuesta vacia"));
    } catch (const CorvelError& e) {
        failure = recordFailure(e, FConexionURL);
    }

    // Counted before any raise, so bytes of a failed request still reach the totals.
    countTraffic(m_lib.BytesSent(), m_lib.BytesReceived());

    if (!FMensajeError.isEmpty()) {
        // A default ResultStatus resets every status field before the error leaves.
        storeStatus({});
        discardResult();
        throw CorvelError(failure);
    }
    EscribirLog(QStringLiteral("Actualizando Datos"));
    ReadResult(result);
    EscribirLog(QStringLiteral("Finalizando Validacion"));
}

void TWebQuery2::Ejecutar()
{
    buildForm();
    // Without a URL item the whole connection string is used as the address.
    const QString url = FConexionURL.isEmpty() ? FConnectionString : FConexionURL;
    HttpClient& client = m_lib.client();
    client.setProxy(SessionProxy());
    // The service answers only the sessions it gave out.
    HttpForm form = FFormulario;
    form.addField(QStringLiteral("sesion"), PControl.PHPSesionCadena);
    QByteArray answer;
    try {
        answer = client.post(url, form, HttpClient::kLargeAnswer).body;
    } catch (const CorvelError& e) {
        const QString failure = recordFailure(e, url);
        storeStatus({});
        discardResult();
        throw CorvelError(failure);
    }
    ReadResult(answer);
}

QString TWebQuery2::recordFailure(const CorvelError& e, const QString& url)
{
    // MensajeError keeps its own form around the outside text; the raised error, which the
    // standard box shows as "Excepcion: %s", says it once inside our sentence.
    const auto* http = dynamic_cast<const HttpError*>(&e);
    // Example for a non-HTTP error "timeout" at address U: FMensajeError becomes "Excepcion:
    // timeout en U" and the raised text "timeout (U)"; an HttpError puts its detail here and its
    // own message in the raised text.
    FMensajeError = QStringLiteral("Excepcion: %1 en %2").arg(http ? http->detail() : e.message(), url);
    return http ? e.message() : QStringLiteral("%1 (%2)").arg(e.message(), url);
}

QByteArray TWebQuery2::ObtenerCabecera(const QByteArray& text)
{
    const qsizetype cr = text.indexOf('\r');
    // The text before the first "\r", or all of it when there is none.
    return cr < 0 ? text : text.left(cr);
}

QByteArray TWebQuery2::ObtenerDatos(const QByteArray& text)
{
    const qsizetype cr = text.indexOf('\r');
    // Everything after that "\r", so a "\r\n" ending leaves a leading "\n"; without "\r" there is
    // no data.
    return cr < 0 ? QByteArray() : text.mid(cr + 1);
}

void TWebQuery2::SetParametro(const QString& macro, const QString& value)
{
    // Only the first occurrence of the macro is replaced.
    const qsizetype at = FSQL.indexOf(macro);
    if (at < 0)
        return;
    QString quoted = value;
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again; a"b becomes "a\"b".
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("\""), QLatin1String("\\\""));
    FSQL.replace(at, macro.size(), QLatin1Char('"') + quoted + QLatin1Char('"'));
}

void TWebQuery2::SetParametro(const QString& macro, qint64 value)
{
    const qsizetype at = FSQL.indexOf(macro);
    // Numbers go in unquoted; a missing macro leaves the SQL as it was.
    if (at >= 0)
        FSQL.replace(at, macro.size(), QString::number(value));
}

QString TWebQuery2::StringEncode(const QString& text)
{
    // UTF-8 percent-encoding with spaces spared and then turned into "+", so "a b&c" gives
    // "a+b%26c"; a literal "+" is encoded as "%2B".
    QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

void TWebQuery2::ExecScript(const QString& script)
{
    HttpForm form;
    form.addField(QStringLiteral("sesion"), PControl.PHPSesionCadena)
        .addField(QStringLiteral("accion"), QStringLiteral("3"))
        .addField(QStringLiteral("guion"), StringEncode(script));
    HttpClient& client = m_lib.client();
    client.setProxy(SessionProxy());
    EscribirLog(QStringLiteral("Post"));
    // The client's totals are cumulative, so the differences after the post give this request's
    // bytes.
    const qint64 sentBefore = client.totalBytesSent(), receivedBefore = client.totalBytesReceived();
    QString error;
    try {
        client.post(FConexionURL, form, HttpClient::kSmallAnswer);
    } catch (const CorvelError& e) {
        error = recordFailure(e, FConexionURL);
    }
    countTraffic(client.totalBytesSent() - sentBefore, client.totalBytesReceived() - receivedBefore);
    if (!error.isEmpty())
        throw CorvelError(error);
    EscribirLog(QStringLiteral("Validando Datos"));
    EscribirLog(QStringLiteral("Actualizando Datos"));
    EscribirLog(QStringLiteral("Finalizando Validacion"));
}

void TWebQuery2::ReadResult(const QByteArray& text)
{
    // The sink writes the parsed rows into this data set and passes each status to storeStatus.
    MemTableResultSink sink(*this, [this](const ResultStatus& s) { storeStatus(s); });
    ResultTextReader reader(sink);
    try {
        reader.read(text);
    } catch (...) {
        // Any failure while reading discards partly loaded rows before the error goes on.
        discardResult();
        throw;
    }
    // The cursor starts on the first row only when the read left the data set open.
    if (isActive())
        first();
}

} // namespace corvel
