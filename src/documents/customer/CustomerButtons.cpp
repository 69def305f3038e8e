/*
 * Carries out the customer's own form buttons. run picks an action by workspace (Argentine or
 * Chilean) and exact button caption. Each action reads the form's record through the Host
 * callbacks and queries a numbered data source with a TvxQuery. Results are written back into the
 * record or reported through the host's message and main-window callbacks. Lookups and the notice
 * mail run inside BusyScope, so the busy cursor is cleared even when an exception escapes.
 * Attachments move between files and binary fields by form id and are viewed through files in a
 * temporary folder owned by the object.
 */
#include "documents/customer/CustomerButtons.h"

#include "documents/customer/CustomerWorkspaces.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MailClient.h"
#include "platform/data/MemTable.h"
#include "runtime/CorvelConfig.h"
#include "runtime/PControl.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace corvel {

namespace {

// A positive integer setting, or byDefault when it is missing, zero, negative or not a number.
int source(const char* key, int byDefault)
{
    const int value = CorvelConfig::value(QString::fromLatin1(key)).toInt();
    return value > 0 ? value : byDefault;
}

// A column name as the engine quotes it ("CRFC#" holds a character some engines read as a
// comment).
QString column(const TvxQuery& q, const QString& name)
{
    // Engine names are compared in upper case. An empty type is quoted like MSSQL, with brackets;
    // any engine not listed, e.g. ORACLE or SQLITE, gets double quotes.
    const QString motor = q.TipoBaseDatos().toUpper();
    if (motor == QLatin1String("MYSQL"))
        return QLatin1Char('`') + name + QLatin1Char('`');
    if (motor.isEmpty() || motor == QLatin1String("MSSQL") || motor == QLatin1String("ACCESS"))
        return QLatin1Char('[') + name + QLatin1Char(']');
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Unknown or empty text falls back to Try.
MailClient::Security security(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("none"))
        return MailClient::Security::None;
    if (t == QLatin1String("required"))
        return MailClient::Security::Required;
    if (t == QLatin1String("implicit"))
        return MailClient::Security::Implicit;
    return MailClient::Security::Try;
}

// The busy cursor while a lookup or a mail keeps the window waiting; off again after an error.
class BusyScope {
public:
    explicit BusyScope(const std::function<void(bool)>& signal)
        : m_signal(signal)
    {
        if (m_signal)
            m_signal(true);
    }
    ~BusyScope()
    {
        if (m_signal)
            m_signal(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    // Held by reference, so the function passed in (the host's busy member) must outlive the
    // scope.
    const std::function<void(bool)>& m_signal;
};

} // namespace

CustomerButtons::CustomerButtons(Host host)
    : m_host(std::move(host))
{
}

CustomerButtons::~CustomerButtons() = default;

bool CustomerButtons::run(const QString& workspace, const QString& title)
{
    // The Argentine workspace check comes first; a caption it does not list returns false without
    // trying the Chilean captions.
    if (CustomerWorkspaces::argentine(workspace)) {
        if (title == QLatin1String("Obtener Codigo S85"))
            BuscarCodigoS85PorCodigoUnico();
        else if (title == QLatin1String("Ver Contratos"))
            MostrarConjuntoDeCliente(workspace, 74);
        else if (title == QLatin1String("Facturas Pendientes"))
            MostrarConjuntoDeCliente(workspace, 123);
        else
            return false;
        return true;
    }
    if (!CustomerWorkspaces::chilean(workspace))
        return false;
    if (title == QLatin1String("Obtener Codigo S85"))
        BuscarCodigoS85PorRUT();
    else if (title == QLatin1String("Ver Contrato"))
        MostrarConjuntoDeCliente(workspace, 74);
    else if (title == QLatin1String("Verificar RUT disponible"))
        VerificarRUTDisponible();
    else if (title == QLatin1String("Facturas Pendientes"))
        MostrarConjuntoDeCliente(workspace, 75);
    else if (title == QStringLiteral("Notificar Compa\u00f1ia Nueva"))
        NotificarCompaniaNueva();
    else if (title == QLatin1String("Cargar Archivo"))
        LoadFile();
    else if (title == QLatin1String("Ver Archivo"))
        ViewFile();
    else
        return false;
    return true;
}

QString CustomerButtons::text(const char* campo)
{
    // Reads one field of the host's current record as text; the record is fetched again on each
    // call.
    return m_host.record().fieldByName(QString::fromLatin1(campo)).asString();
}

void CustomerButtons::edit()
{
    MemTable& r = m_host.record();
    // Switches to edit mode only from Browse, so a record already being inserted or edited keeps
    // its state.
    if (r.state() == TableState::Browse)
        r.edit();
}

QString CustomerButtons::rutNumber(const QString& rut)
{
    // e.g. " 12.345.678-5 " -> "12.345.678" -> "12345678". A RUT shorter than two characters
    // leaves an empty string, which fails the match.
    QString number = rut.trimmed();
    number.chop(2);
    number.remove(QLatin1Char('.'));
    number = number.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    return digits.match(number).hasMatch() ? number : QString();
}

QString CustomerButtons::safeExtension(const QString& extension)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    // Accepts only 1 to 10 ASCII letters or digits: "pdf" passes, while "tar.gz" or an empty
    // extension gives empty.
    return safe.match(extension).hasMatch() ? extension : QString();
}

void CustomerButtons::copySystem85Code(
    int source, const QString& field, const std::function<void(TvxQuery&)>& filter)
{
    // The busy cursor stays on until the method returns, after the record has been updated.
    const BusyScope busy(m_host.busy);
    TvxQuery q;
    q.EstablecerConexion(source);
    q.setPrefijoTablas(QString()); // the customer's own tables, named as they are
    q.setTableName(QStringLiteral("OTS85_MCPCSTM"));
    q.AddField(QStringLiteral("CCSTCD"));
    filter(q);
    q.Open();
    // With no matching customer, the record is neither put into edit nor changed.
    if (q.Eof())
        return;
    edit();
    m_host.record().fieldByName(field).setAsString(q.FieldByName(QStringLiteral("CCSTCD")).asString());
}

void CustomerButtons::BuscarCodigoS85PorCodigoUnico()
{
    // This lookup always uses data source 2; the lookup by RUT reads its source from the settings.
    copySystem85Code(2, QStringLiteral("Codigo_sistema85"),
        [this](TvxQuery& q) { q.AddFilter(column(q, QStringLiteral("CRFC#")), text("Codigo_unico")); });
}

void CustomerButtons::BuscarCodigoS85PorRUT()
{
    const QString number = rutNumber(text("RUT"));
    if (number.isEmpty())
        return;
    copySystem85Code(source("customer/code_source", 2), QStringLiteral("Codigo"),
        [&number](TvxQuery& q) { q.AddFilter(column(q, QStringLiteral("CRUT#")), number.toLongLong()); });
}

void CustomerButtons::VerificarRUTDisponible()
{
    const QString rut = text("RUT").trimmed();
    if (!ValidarRUT(rut)) {
        m_host.message(QStringLiteral("El RUT ingresado no es valido"));
        return;
    }
    bool taken = false;
    {
        const BusyScope busy(m_host.busy);
        TvxQuery q;
        q.EstablecerConexion(source("customer/rut_source", CustomerWorkspaces::CrmSource));
        q.setPrefijoTablas(QString()); // the customer's own tables, named as they are
        q.setTableName(QStringLiteral("Company"));
        q.AddField(QStringLiteral("count(*) as Total"));
        q.AddFilter(QStringLiteral("RUT"), rut);
        // Excludes the current company, so checking a saved company's own RUT does not report it
        // as taken.
        q.AddFilter(QStringLiteral("Company_Id"),
            m_host.record().fieldByName(QStringLiteral("Company_Id")).asInteger(), QStringLiteral("<>"));
        q.Open();
        taken = !q.Eof() && q.FieldByName(QStringLiteral("Total")).asInteger() > 0;
    }
    if (taken)
        m_host.message(QStringLiteral("Este RUT ya se encuentra ingresado para otra Compa\u00f1ia"));
}

void CustomerButtons::MostrarConjuntoDeCliente(const QString& workspace, qint64 id)
{
    if (CustomerWorkspaces::chilean(workspace)) {
        QString rut = text("RUT");
        // Drops the dash and check digit but keeps the dots, unlike rutNumber.
        rut.chop(2);
        PControl.Variables = QStringLiteral("RUT=%1").arg(rut);
    } else if (CustomerWorkspaces::argentine(workspace)) {
        PControl.Variables = QStringLiteral("Codigo_unico=%1").arg(text("Codigo_unico"));
    }
    // The variables are set even when there is no main-window callback to use them.
    if (m_host.principal)
        m_host.principal(
            QStringLiteral("Accion=MostrarObjeto;TipoObjeto=%1;CodigoNavegacion=%2").arg(6).arg(id));
}

void CustomerButtons::NotificarCompaniaNueva()
{
    {
        const BusyScope busy(m_host.busy);
        TvxQuery q;
        q.EstablecerConexion(2);
        q.setPrefijoTablas(QString()); // the customer's own tables, named as they are
        q.setTableName(QStringLiteral("empleado"));
        q.AddField(QStringLiteral("Correo"));
        q.AddFilter(QStringLiteral("Id_empleado_pivotal"),
            m_host.record().fieldByName(QStringLiteral("Empleado_Notificado")).asInteger());
        q.Open();
        // When no employee is found, nothing is sent and no message is shown; the busy cursor
        // still goes off.
        if (q.Eof())
            return;
        sendNotice(q.FieldByName(QStringLiteral("Correo")).asString().trimmed());
    }
    // Reached only after sendNotice returns without throwing.
    m_host.message(QStringLiteral("Notificacion Enviada"));
}

void CustomerButtons::sendNotice(const QString& recipient)
{
    MailClient mail;
    mail.setHost(CorvelConfig::value(QStringLiteral("mail/host")));
    mail.setPort(CorvelConfig::value(QStringLiteral("mail/port")).toInt());
    mail.setUsername(CorvelConfig::value(QStringLiteral("mail/user")));
    mail.setPassword(CorvelConfig::value(QStringLiteral("mail/password")));
    mail.setSecurity(security(CorvelConfig::value(QStringLiteral("mail/security"))));
    // The host is checked after the client is configured but before any message is built.
    if (mail.host().isEmpty())
        throw CorvelError(QStringLiteral("Falta el servidor de correo en corvel.ini ([mail] host)"));
    MailMessage m;
    m.fromAddress = CorvelConfig::value(QStringLiteral("mail/sender"));
    m.fromName = QStringLiteral("Notificacion Vantix");
    m.to << recipient;
    m.subject = QStringLiteral("Compa\u00f1ia Nueva");
    const QStringList lines { QString(),
        QStringLiteral(
            "Se ha creado una nueva Compa\u00f1ia en el sistema CRM con la siguiente informacion:"),
        QString(), QStringLiteral("RUT:%1").arg(text("RUT")),
        QStringLiteral("Razon Social:%1").arg(text("Company_Name")),
        QStringLiteral("Direccion:%1").arg(text("Address_1")),
        QStringLiteral("Telefono:%1").arg(text("Phone")), QString(), QString(), QString(),
        QStringLiteral("Esta Compa\u00f1ia fue creada por %1").arg(PControl.NombrePersona) };
    // Lines are joined with bare newlines; the blank strings give the empty lines around the text
    // and before the signature.
    m.body = lines.join(QLatin1Char('\n'));
    mail.send(m);
}

void CustomerButtons::LoadFile()
{
    // With no chooser or a cancelled choice, the record is left as it was.
    const QString path = m_host.chooseFile ? m_host.chooseFile() : QString();
    if (path.isEmpty())
        return;
    MemTable& r = m_host.record();
    edit();
    const QFileInfo info(path);
    const qint64 formulario = m_host.formId();
    // Only forms 35 and 34 store the file; any other form is still posted and reopened for
    // editing.
    if (formulario == 35 || formulario == 34) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw CorvelError(QStringLiteral("No se puede leer %1: %2").arg(path, file.errorString()));
        const QByteArray data = file.readAll();
        if (formulario == 35) {
            r.fieldByName(QStringLiteral("Attachment_Binary")).setValue(data);
            r.fieldByName(QStringLiteral("RN_Attachment_Binary_EX")).setAsString(info.suffix());
            r.fieldByName(QStringLiteral("RN_Attachment_Binary_FN")).setAsString(info.fileName());
            r.fieldByName(QStringLiteral("RN_Attachment_Binary_DE")).setAsString(info.fileName());
            r.fieldByName(QStringLiteral("RN_Attachment_Binary_FZ")).setAsInteger(info.size());
        } else {
            r.fieldByName(QStringLiteral("Datos")).setValue(data);
            r.fieldByName(QStringLiteral("Nombre_archivo")).setAsString(info.fileName());
        }
    }
    // Posting saves the new contents, then edit reopens the record so the form stays editable.
    r.post();
    r.edit();
}

void CustomerButtons::ViewFile()
{
    MemTable& r = m_host.record();
    const qint64 formulario = m_host.formId();
    if (formulario == 35)
        writeTempFile(
            r.fieldByName(QStringLiteral("Attachment_Binary")).asBytes(), text("RN_Attachment_Binary_EX"));
    else if (formulario == 34)
        writeTempFile(
            r.fieldByName(QStringLiteral("Datos")).asBytes(), QFileInfo(text("Nombre_archivo")).suffix());
}

void CustomerButtons::writeTempFile(const QByteArray& data, const QString& extension)
{
    // Created on the first view and reused, so all viewed files share one folder that goes away
    // with the object.
    if (!m_temporaries) {
        m_temporaries = std::make_unique<QTemporaryDir>();
        if (!m_temporaries->isValid())
            throw CorvelError(QStringLiteral("No se puede crear una carpeta temporal: %1")
                                  .arg(m_temporaries->errorString()));
    }
    const QString suffix = safeExtension(extension);
    // QTemporaryFile fills in XXXXXX with a unique part; an unsafe extension is dropped, leaving
    // no suffix.
    QTemporaryFile file(m_temporaries->filePath(
        QStringLiteral("archivo-XXXXXX") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix)));
    // Kept on disk after the QTemporaryFile object ends so the opener can read it; the folder
    // removes it later.
    file.setAutoRemove(false);
    // A short write also counts as failure, e.g. 900 of 1000 bytes.
    if (!file.open() || file.write(data) != data.size())
        throw CorvelError(
            QStringLiteral("No se puede escribir el archivo temporal: %1").arg(file.errorString()));
    // Closed before the file is handed to the opener, so all data is written out.
    file.close();
    if (m_host.openFile)
        m_host.openFile(file.fileName());
}

} // namespace corvel
