/*
 * Runs one sign-in attempt for the login form. Confirm saves the settings, resolves the proxy and
 * calls Ingresar. For a customer workspace, Ingresar takes the fixed session text and connection
 * parameters; for any other workspace, it posts the form to the primary and then the secondary
 * service address. When connection parameters are present, findUser looks the user up and fills
 * PControl. Customer workspaces then get their employee ids completed and a session row inserted.
 * Errors reach the form through setError and the message service, and BusyScope keeps m_busy set
 * for the whole attempt.
 */
#include "shell/LoginController.h"

#include "platform/core/ErrorText.h"
#include "platform/data/HttpClient.h"
#include "platform/data/HttpError.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/CorvelConfig.h"
#include "runtime/MessageService.h"
#include "runtime/PControl.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"
#include "shell/ProxyResolver.h"
#include "shell/WorkspaceAnswer.h"

#include <QSettings>
#include <QUrl>

namespace corvel {

namespace {

// Marks the controller busy for one attempt and tells the form, also when the attempt raises.
class BusyScope {
public:
    // Sets the flag and tells the form before any step of the attempt, so a second Confirm sees
    // m_busy already true.
    BusyScope(bool& flag, const std::function<void(bool)>& notify)
        : m_flag(flag)
        , m_notify(notify)
    {
        m_flag = true;
        if (m_notify)
            m_notify(true);
    }
    // Runs on every exit from Confirm's scope, a throw included, so the form is always released
    // and m_busy is always cleared.
    ~BusyScope()
    {
        m_flag = false;
        if (m_notify)
            m_notify(false);
    }
    // Without copies, the flag is cleared and the form told exactly once, when the one scope ends.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    // Both are references to the controller's members, which outlive the scope built in Confirm.
    bool& m_flag;
    const std::function<void(bool)>& m_notify;
};

} // namespace

LoginController::LoginController(MessageService& messages)
    : m_messages(&messages)
{
}

// A new store is opened on each call, so reading and saving each work on their own object. A set
// m_settingsFile is opened as INI at that path; otherwise the per-user INI store is used.
std::unique_ptr<QSettings> LoginController::settings() const
{
    if (!m_settingsFile.isEmpty())
        return std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantix"), QStringLiteral("Acceso"));
}

LoginSettings LoginController::readConfiguration() const
{
    return LoginSettings::read(*settings());
}

void LoginController::setUrls(const QString& primary, const QString& secondary)
{
    m_primaryUrl = primary;
    m_secondaryUrl = secondary;
}

QString LoginController::primaryUrl() const
{
    // An empty override falls back to the configured address; setUrls with empty strings restores
    // both defaults.
    return m_primaryUrl.isEmpty() ? URLEspacioTrabajo() : m_primaryUrl;
}

QString LoginController::secondaryUrl() const
{
    return m_secondaryUrl.isEmpty() ? SecondaryWorkspaceUrl() : m_secondaryUrl;
}

const LoginEnvironment& LoginController::environment() const
{
    // The system values are taken on first use and kept; setEnvironment replaces them for all
    // later attempts.
    if (!m_environment)
        m_environment = LoginEnvironment::systemOwned();
    return *m_environment;
}

void LoginController::setError(const QString& text)
{
    // The text is kept for Error(); an empty text hides the error picture.
    m_error = text;
    // The form draws the picture at once; no events are pumped in the middle of an attempt.
    if (m_onError)
        m_onError(text);
}

void LoginController::GrabarConfiguracion(const LoginSettings& values)
{
    // save raises CorvelError when the store cannot be written, and then the proxy is not
    // resolved; in Confirm that also skips Ingresar.
    values.save(*settings());
    ResolverProxy();
}

void LoginController::ResolverProxy()
{
    // Resolves from the values just written back to the store, with a value given through
    // setSystemProxy taking the place of the system's.
    ProxyResolver::resolver(
        PControl, readConfiguration(), m_systemProxy ? *m_systemProxy : ProxyResolver::systemProxy());
}

bool LoginController::Confirm(const LoginSettings& values, const QString& password, const QString& userDomain,
    const QString& domainName)
{
    // A refused call changes nothing. A call that runs returns true even when the sign-in fails,
    // so true only means the attempt ran.
    if (m_busy)
        return false;
    BusyScope busy(m_busy, m_onBusy);
    try {
        GrabarConfiguracion(values);
        // Clears the previous attempt's error picture before anything is sent.
        setError(QString());
        // The workspace, user, password and domain name are trimmed; userDomain is passed as
        // given.
        Ingresar(values.securityType, values.workspace.trimmed(), values.usuario.trimmed(),
            password.trimmed(), userDomain, domainName.trimmed());
    } catch (const std::exception& e) {
        // The catch lies inside the busy scope, so the error box is shown while the form is still
        // marked busy.
        m_messages->showError(exceptionText(e));
    }
    return true;
}

HttpForm LoginController::formulario(int securityType, const QString& workspace, const QString& usuario,
    const QString& password, const QString& userDomain, const QString& domainName,
    const LoginEnvironment& environment)
{
    // Every attempt sends the same ten fields in this order, with "accion" always "2" and the
    // security type in decimal, for example "1".
    HttpForm form;
    form.addField(QStringLiteral("accion"), QStringLiteral("2"))
        .addField(QStringLiteral("tipo_seguridad"), QString::number(securityType))
        .addField(QStringLiteral("espacio_trabajo"), workspace)
        .addField(QStringLiteral("usuario"), usuario)
        .addField(QStringLiteral("clave"), password)
        .addField(QStringLiteral("dominio_usuario"), userDomain)
        .addField(QStringLiteral("dominio_nombre"), domainName)
        .addField(QStringLiteral("version_cliente"), environment.clientVersion)
        .addField(QStringLiteral("nombre_computador"), environment.computerName)
        .addField(QStringLiteral("usuario_computador"), environment.computerUser);
    return form;
}

bool LoginController::isCustomerWorkspace(const QString& workspace)
{
    // Membership is decided by EstaEnLista over the semicolon-separated CustomerList.
    return EstaEnLista(workspace, QLatin1String(CustomerList));
}

QString LoginController::customerParameters()
{
    // A whole connection document in the configuration wins; only when it is empty is one built
    // from the four separate keys.
    const QString whole = CorvelConfig::value(QStringLiteral("cliente/parametros_conexion"));
    if (!whole.isEmpty())
        return whole;
    const auto conf = [](const char* name) {
        return CorvelConfig::value(QLatin1String("cliente/") + QLatin1String(name));
    };
    // The placeholders take the values in order, so %1 is the password and %4 is the data source;
    // a missing key leaves its part empty.
    const QString connectString
        = QStringLiteral("Provider=SQLOLEDB.1;Password=%1;Persist Security Info=True;User ID=%2;"
                         "Initial Catalog=%3;Data Source=%4")
              .arg(conf("password"), conf("user_id"), conf("initial_catalog"), conf("data_source"));
    // The connect string is XML-escaped first, so an "&" or "<" in a password does not break the
    // document that Ingresar parses.
    return QStringLiteral(
        "<Parametros_conexion><Tipo_conexion>ADO</Tipo_conexion>"
        "<Tipo_base_datos>MSSQL</Tipo_base_datos><Version_base_datos>2016</Version_base_datos>"
        "<Cadena_conexion>%1</Cadena_conexion><Prefijo_tablas>mn_</Prefijo_tablas>"
        "</Parametros_conexion>")
        .arg(XmlHelpers::escape(connectString));
}

QString LoginController::serverClock(const QString& databaseType)
{
    // The type names must match exactly, in upper case.
    if (databaseType == QLatin1String("SQLITE"))
        return QStringLiteral("datetime('now','localtime')");
    if (databaseType == QLatin1String("MYSQL"))
        return QStringLiteral("now()");
    if (databaseType == QLatin1String("ORACLE"))
        return QStringLiteral("sysdate");
    if (databaseType == QLatin1String("ACCESS"))
        return QStringLiteral("now()");
    // Any other type text, the empty text included, gets this expression.
    return QStringLiteral("getdate()");
}

QByteArray LoginController::send(const HttpForm& form)
{
    // Tries the primary address first. The first post that succeeds returns its body, and a
    // failing address is reported and the next one tried. When both fail, the result is an empty
    // array.
    const QString urls[2] = { primaryUrl(), secondaryUrl() };
    for (const QString& url : urls) {
        try {
            HttpClient client;
            // The proxy is used only while PControl.ProxyActivo is set and the address's host is
            // not exempt under the no-proxy list.
            if (PControl.ProxyActivo && !ProxyResolver::exempt(QUrl(url).host(), ProxyResolver::noProxy()))
                client.setProxy({ true, PControl.ProxyServidor, PControl.ProxyPuerto, PControl.ProxyUsuario,
                    PControl.ProxyClave });
            return client.post(url, form, HttpClient::kSmallAnswer).body;
        } catch (const std::exception& e) {
            m_messages->showMessage(QStringLiteral("Excepcion: [%1]").arg(errorText(e)));
        }
    }
    return {};
}

void LoginController::Ingresar(int securityType, const QString& workspace, const QString& usuario,
    const QString& password, const QString& userDomain, const QString& domainName)
{
    // Trimmed here as well, so a direct call to Ingresar sends and checks the same password as one
    // made through Confirm.
    const QString trimmedPassword = password.trimmed();
    const bool customer = isCustomerWorkspace(workspace);
    // This attempt's session text: the customer's session row carries it whatever the outcome.
    const QString sesion = TextoAleatorio(50);

    // A customer workspace sends nothing over the network; its session text and parameters are
    // fixed.
    if (customer) {
        PControl.PHPSesionCadena = QLatin1String(CustomerSession);
        PControl.ParametrosConexionOD = customerParameters();
    } else {
        const HttpForm form = formulario(
            securityType, workspace, usuario, trimmedPassword, userDomain, domainName, environment());
        const WorkspaceAnswer reply = WorkspaceAnswer::read(send(form));
        PControl.PHPSesionCadena = reply.sesion;
        PControl.ParametrosConexionOD = reply.connectionParameters;
    }

    bool found = false;
    // Empty parameters, from the service's answer or the configuration, show the user error and
    // skip the lookup.
    if (PControl.ParametrosConexionOD.isEmpty()) {
        setError(QLatin1String(UserError));
    } else {
        // The parse raises on a document that is not XML, and the exception leaves Ingresar
        // without the user lookup or any customer step.
        XmlHelpers::parse(PControl.ParametrosConexionOD); // raises with the parser's message
        found = findUser(securityType, workspace, usuario, trimmedPassword, userDomain, customer, sesion);
    }

    // The customer steps run whether or not a user was found; completeCustomer returns early
    // without a match, but the session row is always inserted.
    if (customer) {
        completeCustomer(found);
        saveCustomerSession(workspace, usuario, userDomain, domainName, sesion);
    }
}

bool LoginController::findUser(int securityType, const QString& workspace, const QString& usuario,
    const QString& password, const QString& userDomain, bool customer, const QString& sesion)
{
    // Any std::exception in the lookup is shown as a message and ends with false, unless the match
    // was already recorded.
    bool found = false;
    try {
        TvxQuery q;
        // The query is closed after the connection is set, so the table, fields and filters below
        // start from a closed query.
        q.EstablecerConexion(2);
        q.Close();
        q.setTableName(QStringLiteral("usuario"));
        q.AddField(QStringLiteral("Id"));
        q.AddField(QStringLiteral("Nombre"));
        if (customer)
            q.AddField(QStringLiteral("Id_empleado_pivotal"));
        // Security type 2 matches the upper-cased userDomain with no password filter; every other
        // type matches the upper-cased user and the MD5 of the password.
        if (securityType == 2) {
            q.AddFilter(QStringLiteral("Usuario"), userDomain.toUpper());
        } else {
            q.AddFilter(QStringLiteral("Usuario"), usuario.toUpper());
            q.AddFilter(QStringLiteral("Clave"), CalcularMD5(password));
        }
        q.Open();
        // Without a row, PControl is left as it was and the user error is shown.
        if (q.Eof()) {
            setError(QLatin1String(UserError));
            return false;
        }
        PControl.IdUsuario = int(q.FieldByName(QStringLiteral("Id")).asInteger());
        PControl.NombrePersona = q.FieldByName(QStringLiteral("Nombre")).asString();
        PControl.NombreEspacioTrabajo = workspace.toUpper();
        // Records this attempt's session text for the signed-in user.
        PControl.CadenaSesion = sesion;
        if (customer)
            PControl.PivotalIdEmpleado
                = int(q.FieldByName(QStringLiteral("Id_empleado_pivotal")).asInteger());
        found = true;
        // Sends the text that the lifecycle's ProcesarMensaje answers, without a document service,
        // by hiding the login.
        if (m_callback)
            m_callback(QStringLiteral("accion=CargarPermisos;"));
    } catch (const std::exception& e) {
        m_messages->showMessage(exceptionText(e));
    }
    return found;
}

void LoginController::completeCustomer(bool found)
{
    // Without a match these lookups would read the previous user's Id.
    if (!found)
        return;
    // Looks the row up again by the Id that findUser just stored, this time also reading
    // Jerarquia.
    TvxQuery q;
    q.EstablecerConexion(2);
    q.Close();
    q.setTableName(QStringLiteral("usuario"));
    q.AddField(QStringLiteral("Id_empleado_pivotal"));
    q.AddField(QStringLiteral("Jerarquia"));
    q.AddFilter(QStringLiteral("Id"), PControl.IdUsuario);
    q.Open();
    // Without a row, PivotalIdEmpleado keeps the value findUser read.
    if (!q.Eof()) {
        PControl.PivotalIdEmpleado = int(q.FieldByName(QStringLiteral("Id_empleado_pivotal")).asInteger());
        PControl.JerarquiaPersona = q.FieldByName(QStringLiteral("Jerarquia")).asString();
    }
    // An employee id of 0 skips the second lookup and leaves PivotalIdUsuario as it was.
    if (PControl.PivotalIdEmpleado == 0)
        return;
    TvxQuery crm;
    crm.EstablecerConexion(3);
    crm.Close();
    // Only the stored integer is put into the statement text.
    crm.setSQL(QStringLiteral("select cast(Rn_Employee_User_Id as int) as Rn_Employee_User_Id from Employee "
                              "where Employee_Id=%1 ")
                   .arg(PControl.PivotalIdEmpleado));
    crm.Open();
    if (!crm.Eof())
        PControl.PivotalIdUsuario = int(crm.FieldByName(QStringLiteral("Rn_Employee_User_Id")).asInteger());
}

void LoginController::saveCustomerSession(const QString& workspace, const QString& usuario,
    const QString& userDomain, const QString& domainName, const QString& sesion)
{
    // Nothing here is caught, so a failed insert raises out of Ingresar to Confirm's error box.
    TvxQuery q;
    q.EstablecerConexion(2);
    q.Close();
    q.setTableName(QStringLiteral("sesion"));
    q.AddField(QStringLiteral("Version_software"), environment().clientVersion);
    q.AddField(QStringLiteral("Dominio_usuario"), userDomain);
    q.AddField(QStringLiteral("Dominio_nombre"), domainName);
    // serverClock picks the creation-time expression for the connection's own database type.
    q.AddField(QStringLiteral("Fecha_creacion"), serverClock(q.TipoBaseDatos()), false);
    q.AddField(QStringLiteral("Espacio_trabajo"), workspace.toUpper());
    q.AddField(QStringLiteral("Usuario"), usuario);
    q.AddField(QStringLiteral("Computador_nombre"), environment().computerName);
    q.AddField(QStringLiteral("Computador_usuario"), environment().computerUser);
    q.AddField(QStringLiteral("Sesion"), sesion);
    q.Insert();
}

} // namespace corvel
