/*
 * Fetches a named PDF from the configured tunnel service and opens it. URL builds the address from
 * configuration. ShowDocument posts the request through the session proxy and checks the answer's
 * status, then its emptiness, then its PDF header. It then writes the body to a temporary file and
 * hands that file to the desktop. Each failure is caught or detected here and becomes a message
 * through the optional callback plus a Result value, so no CorvelError escapes.
 */
#include "runtime/DocumentTunnel.h"

#include "platform/core/CorvelError.h"
#include "platform/data/HttpClient.h"
#include "runtime/CorvelConfig.h"
#include "runtime/PControl.h"
#include "runtime/SystemEnvironment.h"

#include <QFile>

namespace corvel {

namespace {

const char* const kTunnelPath = "/Vantix/tunel_Vantix_mysql_2.3.php";

// A PDF may carry a few bytes of junk before its header; readers look in the first kilobyte.
bool isPdf(const QByteArray& body)
{
    // The header may sit anywhere in the first 1024 bytes. A body with three junk bytes first
    // gives 3 and passes; a position of 1024 or more fails, and so does -1 when the header is
    // absent.
    const qsizetype at = body.indexOf("%PDF-");
    return at >= 0 && at < 1024;
}

QString describe(const HttpResponse& answer)
{
    // An answer without a content type is described as "sin tipo", so the message never has an
    // empty slot.
    const QString type
        = answer.contentType.isEmpty() ? QStringLiteral("sin tipo") : QString::fromLatin1(answer.contentType);
    return QStringLiteral("la respuesta no es un documento PDF (HTTP %1, %2)").arg(answer.status).arg(type);
}

void tell(const std::function<void(const QString&)>& showMessage, const QString& text)
{
    // Calling an empty std::function throws, so the message is dropped when no callback was given.
    if (showMessage)
        showMessage(text);
}

} // namespace

QString DocumentTunnel::URL()
{
    QString host = CorvelConfig::value(QStringLiteral("services/document_tunnel")).trimmed();
    if (host.isEmpty())
        return QString();
    // All trailing slashes are removed, so a host ending in "/" or "//" gives the same address as
    // one without, with no doubled slash before the path.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1String(kTunnelPath);
}

DocumentTunnel::Result DocumentTunnel::ShowDocument(
    const QString& a, const QString& b, const std::function<void(const QString&)>& showMessage)
{
    // The parts are trimmed and joined without a separator: " A1" and "23 " give the document
    // "A123" and the file "A123.pdf".
    const QString document = a.trimmed() + b.trimmed();
    const QString name = document + QStringLiteral(".pdf");
    // Every failure path reports the same message shape and returns Error, so the outcome and the
    // message stay in step.
    const auto failure = [&](const QString& cause) {
        tell(showMessage, QStringLiteral("No se pudo obtener el documento %1: %2").arg(name, cause));
        return Result::Error;
    };
    const QString url = URL();
    if (url.isEmpty())
        return failure(QStringLiteral("no hay servicio de documentos configurado"));

    HttpResponse answer;
    try {
        // Building the client, setting the proxy and posting all happen inside the try, so a
        // CorvelError from any of them ends as Error.
        HttpClient client;
        client.setProxy({ PControl.ProxyActivo, PControl.ProxyServidor, PControl.ProxyPuerto,
            PControl.ProxyUsuario, PControl.ProxyClave });
        HttpForm form;
        form.addField(QStringLiteral("accion"), QStringLiteral("4"));
        form.addField(QStringLiteral("ruta"), QStringLiteral("adjuntos"));
        form.addField(QStringLiteral("nombre_archivo"), name);
        answer = client.post(url, form, HttpClient::kLargeAnswer);
    } catch (const CorvelError& e) {
        return failure(e.message());
    }

    // Only 2xx counts. It is checked before the body, so an error page is never taken for a
    // missing document.
    if (answer.status < 200 || answer.status > 299)
        return failure(QStringLiteral("HTTP %1").arg(answer.status));
    // A successful but empty body means the archive has no file. This is NotFound rather than
    // Error, and it is reported with the bare document name.
    if (answer.body.isEmpty()) {
        tell(showMessage, QStringLiteral("No existe archivo digital para el documento %1").arg(document));
        return Result::NotFound;
    }
    if (!isPdf(answer.body))
        return failure(describe(answer));

    QString fileName;
    try {
        fileName = NombreArchivoTemporal(QStringLiteral(".pdf"));
        QFile file(fileName);
        // A short write or a failed flush is raised as CorvelError, so the same catch reports it
        // and a partly written file is never opened.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(answer.body) != answer.body.size() || !file.flush())
            throw CorvelError(file.errorString());
    } catch (const CorvelError& e) {
        return failure(e.message());
    }
    if (!EjecutarArchivo(fileName)) {
        tell(showMessage,
            QStringLiteral(
                "Se ha producido un error al intentar abrir archivo %1, es posible que no tenga una "
                "aplicacion instalada para manejar este tipo de archivos")
                .arg(name));
        return Result::CouldNotOpen;
    }
    return Result::Opened;
}

} // namespace corvel
