/*
 * Runs the update check over blocking HTTP requests. VerificarActualizacion reads the published
 * version, compares it with the running program's, asks the user, downloads the setup program into
 * a new private folder, starts it, and then calls the close callback. The server, the folder and
 * the three time limits come from setters or defaults. Errors are thrown as CorvelError, except
 * that a failed version read in the quiet check is only logged.
 */
#include "shell/update/UpdateCheck.h"

#include "platform/core/CorvelError.h"
#include "platform/data/HttpClient.h"
#include "runtime/CorvelConfig.h"
#include "runtime/EventLog.h"
#include "runtime/MessageService.h"
#include "runtime/PControl.h"
#include "runtime/SystemEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace corvel {

namespace {

const char* const kDefaultServer = "http://127.0.0.1:8765";

// Both requests share this setup and differ only in the transfer limit: the version read passes
// m_versionMs and the download passes m_downloadMs.
void prepareClient(HttpClient& http, int connectionMs, int transferMs)
{
    // The login's proxy does not apply here: always a direct connection.
    http.setProxy(HttpProxy {});
    http.setConnectTimeoutMs(connectionMs);
    http.setTimeoutMs(transferMs);
    http.setHeader("Accept", "text/html, */*");
    http.setUserAgent(QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
}

} // namespace

UpdateCheck::UpdateCheck(MessageService& dialogs, std::function<void()> closeWindow)
    : m_dialogs(dialogs)
    , m_closeWindow(std::move(closeWindow))
{
}

QString UpdateCheck::configuredServer()
{
    const QString workspace
        = CorvelConfig::value(QStringLiteral("services/workspace"), QLatin1String(kDefaultServer));
    const QString server = CorvelConfig::value(QStringLiteral("services/update"), workspace).trimmed();
    // A host without a scheme is reached over https; plain http only where the address says so.
    if (!server.isEmpty() && !server.contains(QLatin1String("://")))
        return QStringLiteral("https://") + server;
    return server;
}

QString UpdateCheck::installerName(const QString& version)
{
    return QStringLiteral("Corvel_setup_%1.exe").arg(version);
}

// Rejects an empty string or one over 64 characters, then any character other than ASCII letters,
// digits, '.', '-' and '_'. For example, 1.2.3 passes and 1.2/../x fails on '/'.
bool UpdateCheck::usableVersion(const QString& version)
{
    if (version.isEmpty() || version.size() > 64)
        return false;
    for (const QChar c : version) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!allowed)
            return false;
    }
    return true;
}

QString UpdateCheck::address(const QString& name) const
{
    // A server given to setServer wins; otherwise the configuration is read again on every call.
    QString server = m_server.isEmpty() ? configuredServer() : m_server;
    // Trailing slashes are dropped so that joining Folder leaves one slash. A server ending in '/'
    // with the name 'a b' gives the server followed by /servicios/Corvel/a%20b.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + QLatin1String(Folder) + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

void UpdateCheck::VerificarActualizacion(const QString& argument)
{
    // Only the exact NoNotice text is quiet; any other argument, including an empty one, reports.
    const bool noNotice = argument == QLatin1String(NoNotice);
    QString published;
    try {
        published = publishedVersion();
    } catch (const CorvelError& e) {
        if (!noNotice)
            throw;
        EscribirLog(QStringLiteral("Verificacion de actualizacion: %1").arg(e.message()));
        return;
    }
    // This is an exact string comparison, so any published version that differs, including an
    // older one, counts as an update.
    if (published == PControl.VersionEjecutable) {
        if (!noNotice)
            m_dialogs.showNotice(QStringLiteral("No existe actualización disponible"));
        return;
    }
    // A No answer ends the check with nothing downloaded.
    if (!m_dialogs.askPlain(
            QStringLiteral("Existe una actualizacion disponible. ¿Desea descargarla e instalarla?")))
        return;
    const QString path = download(published);
    // Recorded before the start, so installer() names the stored file even when the start fails
    // and throws.
    m_installer = path;
    // Closing without a started setup would leave the user with neither program nor update.
    if (!EjecutarArchivo(path, QString(), QString()))
        throw CorvelError(QStringLiteral("No se pudo iniciar el programa de instalación %1").arg(path));
    // The window closes only after a successful start, and only if a callback was given.
    if (m_closeWindow)
        m_closeWindow();
}

QString UpdateCheck::publishedVersion()
{
    HttpClient http;
    prepareClient(http, m_connectionMs, m_versionMs);
    // The body is decoded as UTF-8 and used whole, without trimming. A trailing newline therefore
    // makes it differ from the running version, and it then fails usableVersion.
    const QString published = QString::fromUtf8(
        http.get(address(QStringLiteral("version_actual.html")), HttpClient::kSmallAnswer).body);
    // Equal to our own it is fine whatever it holds; otherwise it names a file and an address.
    if (published != PControl.VersionEjecutable && !usableVersion(published))
        throw CorvelError(QStringLiteral("El servicio de actualización publicó una versión no válida: \"%1\"")
                              .arg(published.left(64)));
    return published;
}

QString UpdateCheck::download(const QString& version)
{
    const QString name = installerName(version);
    HttpClient http;
    prepareClient(http, m_connectionMs, m_downloadMs);
    const QByteArray bytes = http.get(address(name), HttpClient::kLargeAnswer).body;
    // Only a program is started: an empty answer or a page in its place is refused.
    if (!bytes.startsWith("MZ"))
        throw CorvelError(
            QStringLiteral("El servicio de actualización no entregó el programa de instalación %1")
                .arg(name));

    // A fresh private folder, so nothing planted under the known name can be started.
    const QString base = m_temporaryFolder.isEmpty() ? CarpetaTemporal() : m_temporaryFolder;
    // QTemporaryDir replaces the XXXXXX suffix to make a unique name. The base is the configured
    // folder, or else CarpetaTemporal().
    QTemporaryDir folder(UnirRuta(base, QStringLiteral("Corvel_actualizacion_XXXXXX")));
    if (!folder.isValid())
        throw CorvelError(
            QStringLiteral("No se pudo crear la carpeta de la actualización: %1").arg(folder.errorString()));
    const QString path = folder.filePath(name);
    QFile file(path);
    // NewOnly fails if the file already exists, and the permissions give read and write to the
    // owner only.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw CorvelError(QStringLiteral("No se pudo crear %1: %2").arg(path, file.errorString()));
    // A short write or a failed flush is reported with the file's error text, which is captured
    // before the file is closed.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        throw CorvelError(QStringLiteral("No se pudo escribir %1: %2").arg(path, error));
    }
    file.close();
    // Until here, any throw lets QTemporaryDir's destructor remove the folder. Once the file is
    // written, the folder is kept so the setup program outlives this call.
    folder.setAutoRemove(false);
    return path;
}

} // namespace corvel
