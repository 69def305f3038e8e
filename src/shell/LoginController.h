#pragma once

// One login attempt without the form: settings, proxy, the post to the workspace service, the
// answer, the user lookup, the global state and the main window's callback.
// A class used from the user-interface thread.

#include "platform/data/HttpForm.h"
#include "shell/LoginEnvironment.h"
#include "shell/LoginSettings.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace corvel {

class MessageService;

class LoginController {
public:
    // The customer's workspaces, which the service does not serve.
    static constexpr const char* CustomerList = "QUENDA-CHILE;QUENDA_CHILE_QA";
    static constexpr const char* CustomerSession = "qorvemtulabi";
    static constexpr const char* UserError = "Error de usuario";

    explicit LoginController(MessageService& messages);
    // Another message service from now on (not owned; it must outlive this controller).
    void setMessageService(MessageService& messages) { m_messages = &messages; }

    // --- where things are (tests replace them) ----------------------------------------
    // An INI file in place of the user's "Vantix/Acceso"; empty restores that.
    void setSettingsFile(const QString& path) { m_settingsFile = path; }
    std::unique_ptr<QSettings> settings() const;
    LoginSettings readConfiguration() const;
    // The two addresses of the workspace service; by default those of the configuration.
    void setUrls(const QString& primary, const QString& secondary);
    QString primaryUrl() const;
    QString secondaryUrl() const;
    void setEnvironment(const LoginEnvironment& environment) { m_environment = environment; }
    const LoginEnvironment& environment() const;
    // The system's proxy value in place of the environment's.
    void setSystemProxy(const QString& value) { m_systemProxy = value; }

    // --- what the form shows ------------------------------------------------------------
    void setCallBackPrincipal(std::function<void(const QString&)> callback)
    {
        m_callback = std::move(callback);
    }
    // The error picture: shown for a non-empty text, hidden for an empty one.
    void setOnError(std::function<void(const QString&)> shown) { m_onError = std::move(shown); }
    // True while an attempt runs: the form takes no input meanwhile.
    void setOnBusy(std::function<void(bool)> busy) { m_onBusy = std::move(busy); }
    QString Error() const { return m_error; }
    void setError(const QString& text);
    bool busy() const { return m_busy; }

    // --- routines -------------------------------------------------------------------------
    // Writes the nine values, then ResolverProxy.
    void GrabarConfiguracion(const LoginSettings& values);
    void ResolverProxy();
    // One attempt. Raises CorvelError for what reaches the standard error box (a received
    // document that is not XML, a failed session row); the rest is shown through the message
    // service or the error picture.
    void Ingresar(int securityType, const QString& workspace, const QString& usuario, const QString& password,
        const QString& userDomain, const QString& domainName);
    // The start of an attempt (button "Aceptar" or Enter): GrabarConfiguracion, Error empty,
    // Ingresar; errors go to the standard error box. Refused (false) while one runs.
    bool Confirm(const LoginSettings& values, const QString& password, const QString& userDomain,
        const QString& domainName);

    // --- pieces ---------------------------------------------------------------------------
    static HttpForm formulario(int securityType, const QString& workspace, const QString& usuario,
        const QString& password, const QString& userDomain, const QString& domainName,
        const LoginEnvironment& environment);
    static bool isCustomerWorkspace(const QString& workspace);
    // The customer's fixed connection document, from the configuration: section "cliente",
    // "parametros_conexion" whole, else "data_source", "initial_catalog", "user_id" and
    // "password" in an ADO document for SQL Server.
    static QString customerParameters();
    // The server's clock as an SQL expression of the engine.
    static QString serverClock(const QString& databaseType);

private:
    QByteArray send(const HttpForm& form);
    bool findUser(int securityType, const QString& workspace, const QString& usuario, const QString& password,
        const QString& userDomain, bool customer, const QString& sesion);
    void completeCustomer(bool found);
    void saveCustomerSession(const QString& workspace, const QString& usuario, const QString& userDomain,
        const QString& domainName, const QString& sesion);

    MessageService* m_messages; // not owned
    QString m_settingsFile;
    QString m_primaryUrl;
    QString m_secondaryUrl;
    mutable std::optional<LoginEnvironment> m_environment;
    std::optional<QString> m_systemProxy;
    std::function<void(const QString&)> m_callback;
    std::function<void(const QString&)> m_onError;
    std::function<void(bool)> m_onBusy;
    QString m_error;
    bool m_busy = false;
};

} // namespace corvel
