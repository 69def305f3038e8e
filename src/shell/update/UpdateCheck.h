#pragma once

// The update check: asks the update service for the published version, and when it differs
// from the running program's offers to download the setup program, start it and close the
// main window. Requests block the calling thread, each bounded by a time limit.
//
// Failures raise CorvelError (HttpError for the requests), except that the quiet check run at
// every activation ("SIN AVISO") only logs a version it could not obtain, so an offline start
// does not show an error box at each activation. A download the user asked for always reports.

#include <QString>
#include <functional>

namespace corvel {

class MessageService;

class UpdateCheck {
public:
    static constexpr const char* NoNotice = "SIN AVISO";
    static constexpr const char* VersionPath = "/servicios/Corvel/version_actual.html";
    static constexpr const char* Folder = "/servicios/Corvel/";

    // `closeWindow` closes the main window once the setup program has started.
    UpdateCheck(MessageService& dialogs, std::function<void()> closeWindow);

    // "http://host:port" of the update service; by default the configured one.
    void setServer(const QString& server) { m_server = server; }
    // Where the setup program is stored (a new private folder is made inside); by default
    // the temporary folder.
    void setTemporaryFolder(const QString& folder) { m_temporaryFolder = folder; }
    void setConnectionTimeoutMs(int ms) { m_connectionMs = ms; }
    void setVersionTimeoutMs(int ms) { m_versionMs = ms; }
    void setDownloadTimeoutMs(int ms) { m_downloadMs = ms; }

    void VerificarActualizacion(const QString& argument);

    // The setup program stored by the last accepted offer (empty before).
    const QString& installer() const { return m_installer; }

    // [services] update=, else the workspace service's host.
    static QString configuredServer();
    // "Corvel_setup_%s.exe"
    static QString installerName(const QString& version);
    // Whether a published version can name a file and an address: letters, digits, ".", "-"
    // and "_" only, at most 64 of them.
    static bool usableVersion(const QString& version);

private:
    QString publishedVersion();
    QString download(const QString& version);
    QString address(const QString& name) const;

    MessageService& m_dialogs;
    std::function<void()> m_closeWindow;
    QString m_server;
    QString m_temporaryFolder;
    QString m_installer;
    int m_connectionMs = 10000;
    int m_versionMs = 15000;
    int m_downloadMs = 600000;
};

} // namespace corvel
