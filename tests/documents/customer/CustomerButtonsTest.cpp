/*
 * Runs the customer-specific buttons of a form against an in-memory company record, with fixture
 * callbacks standing in for the form's host. It covers lookups of the older system's codes, the
 * RUT check, which captions each workspace has, the new-company mail to a local SMTP sink, and
 * loading and opening attached files. SetUp puts the CRM's companies on data source 3 and the
 * older codes and employees in m_data. The callbacks collect messages, principal-window requests
 * and opened paths for the checks.
 */
#include "../form/FormFixture.h"

#include "documents/customer/CustomerButtons.h"
#include "runtime/CorvelConfig.h"
#include "support/SmtpSink.h"

#include <QFile>
#include <QFileInfo>

namespace corvel::test {
namespace {

// The customer's buttons on a company record, with the older system's codes and the employees
// on data source 2 and the CRM's companies on data source 3.
class CustomerButtonsTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_crm = sqliteParameters(m_dir.filePath(QStringLiteral("crm.db")), QString());
        registerDataSource(m_central, 3, m_crm);
        execute(m_crm, QStringLiteral("create table Company (Company_Id integer, RUT varchar(12))"));
        execute(m_crm, QStringLiteral("insert into Company values (1, '76543210-3'), (2, '12345678-5')"));
        // The column names holding # are quoted so SQLite accepts them.
        execute(m_data,
            QStringLiteral(
                "create table OTS85_MCPCSTM (CCSTCD varchar(10), \"CRFC#\" varchar(20), \"CRUT#\" integer)"));
        execute(m_data,
            QStringLiteral(
                "insert into OTS85_MCPCSTM values ('S-100', 'AR-7', 76543210), ('S-200', 'AR-8', 1)"));
        execute(m_data,
            QStringLiteral("create table empleado (Id_empleado_pivotal integer, Correo varchar(80))"));
        execute(m_data, QStringLiteral("insert into empleado values (5, 'ventas@corvel.test')"));

        for (const char* c : { "Company_Id", "Empleado_Notificado", "RN_Attachment_Binary_FZ" })
            m_record.addField(QString::fromLatin1(c), FieldKind::Int64);
        for (const char* c : { "RUT", "Codigo", "Codigo_unico", "Codigo_sistema85", "Company_Name",
                 "Address_1", "Phone", "RN_Attachment_Binary_EX", "RN_Attachment_Binary_FN",
                 "RN_Attachment_Binary_DE", "Nombre_archivo" })
            m_record.addField(QString::fromLatin1(c), FieldKind::Text);
        m_record.addField(QStringLiteral("Attachment_Binary"), FieldKind::Blob);
        m_record.addField(QStringLiteral("Datos"), FieldKind::Blob);
        m_record.open();
        m_record.append();
        // Starts with no config files; the mail test supplies its settings through the environment
        // instead.
        CorvelConfig::setFiles({});
    }

    void TearDown() override
    {
        // Unsets the mail variables and reloads the config so later tests do not send to this
        // test's sink.
        for (const char* v :
            { "CORVEL_MAIL_HOST", "CORVEL_MAIL_PORT", "CORVEL_MAIL_SECURITY", "CORVEL_MAIL_SENDER" })
            qunsetenv(v);
        CorvelConfig::reload();
        FormFixture::TearDown();
    }

    // Wires each host callback to fixture state. record hands out m_record by reference, formId
    // and chooseFile return what the test set, and the others append to the lists the tests
    // inspect.
    CustomerButtons::Host host()
    {
        CustomerButtons::Host h;
        h.record = [this]() -> MemTable& { return m_record; };
        h.formId = [this] { return m_form; };
        h.message = [this](const QString& t) { m_messages << t; };
        h.principal = [this](const QString& t) { m_principal << t; };
        h.chooseFile = [this] { return m_chosen; };
        h.openFile = [this](const QString& r) { m_opened << r; };
        return h;
    }

    void value(const char* campo, const QVariant& v)
    {
        m_record.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
    QString text(const char* campo) { return m_record.fieldByName(QString::fromLatin1(campo)).asString(); }

    QString m_crm;
    MemTable m_record;
    qint64 m_form = 0;
    QStringList m_messages, m_principal, m_opened;
    QString m_chosen;
};

TEST_F(CustomerButtonsTest, CodeLookupsBindWhatTheRecordHolds)
{
    CustomerButtons buttons(host());
    // The Chilean lookup reads the RUT's digits without dots or check digit, so 76.543.210-3
    // matches CRUT# 76543210 of S-100. The Argentine lookup matches Codigo_unico against CRFC#.
    // Values carrying SQL text find no row and leave the target empty.
    const struct {
        const char* campo;
        const char* value;
        const char* workspace;
        const char* target;
        const char* expected;
    } cases[] = {
        { "Codigo_unico", "AR-7", "QUENDA-ARGENTINA", "Codigo_sistema85", "S-100" },
        { "Codigo_unico", "x' or '1'='1", "QUENDA-ARGENTINA-QA", "Codigo_sistema85", "" },
        { "RUT", "76.543.210-3", "QUENDA-CHILE", "Codigo", "S-100" },
        { "RUT", "1 or 1=1-3", "QUENDA-CHILE", "Codigo", "" },
        { "RUT", "99999999-9", "QUENDA-CHILE", "Codigo", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Both targets are cleared first, so an empty expected value cannot pass on a previous
        // case's result.
        value("Codigo", QString());
        value("Codigo_sistema85", QString());
        value(c.campo, QString::fromUtf8(c.value));
        EXPECT_TRUE(buttons.run(QString::fromLatin1(c.workspace), QStringLiteral("Obtener Codigo S85")));
        EXPECT_EQ(text(c.target), QString::fromLatin1(c.expected));
    }
}

TEST_F(CustomerButtonsTest, RutCheckTellsAnInvalidOrTakenNumber)
{
    CustomerButtons buttons(host());
    // A wrong check digit, or trailing SQL text, is invalid. A valid RUT already held by another
    // company (id 1, while this record is 9) is reported as taken. One belonging to this record,
    // or to no company, passes without a message.
    const struct {
        const char* rut;
        int companyId;
        const char* message;
    } cases[] = {
        { "76543210-4", 9, "El RUT ingresado no es valido" },
        { "76543210-3", 9, "Este RUT ya se encuentra ingresado para otra Compa\xc3\xb1ia" },
        { "76543210-3", 1, "" }, // its own number
        { "96000000-5", 9, "" }, // free
        { "12345678-5' or '1'='1", 9, "El RUT ingresado no es valido" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rut);
        m_messages.clear();
        value("RUT", QString::fromUtf8(c.rut));
        value("Company_Id", c.companyId);
        EXPECT_TRUE(buttons.run(QStringLiteral("QUENDA-CHILE"), QStringLiteral("Verificar RUT disponible")));
        EXPECT_EQ(m_messages.join('|'), QString::fromUtf8(c.message));
    }
}

TEST_F(CustomerButtonsTest, CaptionsBelongToTheirWorkspaces)
{
    CustomerButtons buttons(host());
    value("RUT", QStringLiteral("76543210-3"));
    value("Codigo_unico", QStringLiteral("AR-7"));
    // A caption runs only in workspaces that have it: Ver Contrato is Chilean, Ver Contratos is
    // Argentine, and the RUT check is not Argentine. When it runs, PControl.Variables gets the
    // record's key (for Chile, the RUT without its check digit) and the principal window gets a
    // navigation request. Otherwise run returns false and touches neither.
    const struct {
        const char* workspace;
        const char* title;
        bool runs;
        const char* variables;
        const char* message;
    } cases[] = {
        { "QUENDA-CHILE", "Ver Contrato", true, "RUT=76543210",
            "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=74" },
        { "QUENDA-CHILE", "Facturas Pendientes", true, "RUT=76543210",
            "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=75" },
        { "QUENDA-ARGENTINA", "Ver Contratos", true, "Codigo_unico=AR-7",
            "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=74" },
        { "QUENDA-ARGENTINA-DESARROLLO", "Facturas Pendientes", true, "Codigo_unico=AR-7",
            "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=123" },
        { "QUENDA-CHILE", "Ver Contratos", false, "", "" },
        { "QUENDA-ARGENTINA", "Ver Contrato", false, "", "" },
        { "QUENDA-ARGENTINA", "Verificar RUT disponible", false, "", "" },
        { "DEMO", "Ver Contrato", false, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.workspace) + " " + c.title);
        // Cleared each time, because run writes the shared PControl and a case that does not run
        // must leave it empty.
        PControl.Variables.clear();
        m_principal.clear();
        EXPECT_EQ(buttons.run(QString::fromLatin1(c.workspace), QString::fromLatin1(c.title)), c.runs);
        EXPECT_EQ(PControl.Variables, QString::fromLatin1(c.variables));
        EXPECT_EQ(m_principal.join('|'), QString::fromLatin1(c.message));
    }
}

TEST_F(CustomerButtonsTest, NewCompanyNoticeGoesToTheEmployeeOncePerClick)
{
    SmtpSink sink;
    sink.start();
    // Points mail at the sink with no transport security. The sender comes from here, and the
    // signer's name from PControl.
    qputenv("CORVEL_MAIL_HOST", "127.0.0.1");
    qputenv("CORVEL_MAIL_PORT", QByteArray::number(sink.port()));
    qputenv("CORVEL_MAIL_SECURITY", "none");
    qputenv("CORVEL_MAIL_SENDER", "avisos@corvel.test");
    PControl.NombrePersona = QStringLiteral("Ana Rojas");
    CustomerButtons buttons(host());
    value("Empleado_Notificado", 5);
    value("RUT", QStringLiteral("76543210-3"));
    value("Address_1", QStringLiteral("Los Leones 10"));
    value("Phone", QStringLiteral("555"));
    const QString title = QStringLiteral("Notificar Compa\u00f1ia Nueva");
    value("Company_Name", QStringLiteral("Andes"));
    // Two clicks with different names must give two separate mails, one per click.
    buttons.run(QStringLiteral("QUENDA-CHILE"), title);
    value("Company_Name", QStringLiteral("Lagos"));
    buttons.run(QStringLiteral("QUENDA-CHILE"), title);
    EXPECT_EQ(m_messages,
        QStringList({ QStringLiteral("Notificacion Enviada"), QStringLiteral("Notificacion Enviada") }));
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& m = mails[size_t(i)];
        EXPECT_EQ(m.from, "avisos@corvel.test");
        EXPECT_EQ(m.recipients, std::vector<std::string>({ "ventas@corvel.test" }));
        const QString data = QString::fromUtf8(m.data.c_str());
        QByteArray body = QByteArray::fromStdString(m.data);
        // The body starts after the blank line that ends the headers. It is base64-decoded when so
        // encoded, then its line ends are normalized and trailing newlines dropped before
        // comparing.
        body = body.mid(body.indexOf("\r\n\r\n") + 4);
        if (data.contains(QLatin1String("Content-Transfer-Encoding: base64")))
            body = QByteArray::fromBase64(body);
        QString readBack = QString::fromUtf8(body).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        while (readBack.endsWith(QLatin1Char('\n')))
            readBack.chop(1);
        // The expected text fills in the RUT, name, address and phone from the record, and ends
        // with the name set in PControl.NombrePersona.
        EXPECT_EQ(readBack.toStdString(),
            QStringLiteral(
                "\nSe ha creado una nueva Compa\u00f1ia en el sistema CRM con la siguiente informacion:\n"
                "\nRUT:76543210-3\nRazon Social:%1\nDireccion:Los Leones 10\nTelefono:555\n\n\n\n"
                "Esta Compa\u00f1ia fue creada por Ana Rojas")
                .arg(i == 0 ? QStringLiteral("Andes") : QStringLiteral("Lagos"))
                .toStdString());
        EXPECT_TRUE(data.contains(QLatin1String("Notificacion Vantix")));
    }
    // an employee without an address: nothing is sent, nothing is said
    value("Empleado_Notificado", 6);
    buttons.run(QStringLiteral("QUENDA-CHILE"), title);
    EXPECT_EQ(sink.mails().size(), 2u);
    EXPECT_EQ(m_messages.size(), 2);
    sink.stop();
}

TEST_F(CustomerButtonsTest, FilesLoadIntoTheRecordAndOpenFromAFolderRemovedWithTheForm)
{
    QFile file(m_dir.filePath(QStringLiteral("contrato.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 prueba");
    file.close();
    m_chosen = file.fileName();
    QString opened;
    {
        CustomerButtons buttons(host());
        // Form 35 stores the file in the attachment fields: the bytes, the extension, the name
        // twice, and the size, 15 bytes for %PDF-1.4 prueba.
        m_form = 35;
        buttons.run(QStringLiteral("QUENDA-CHILE"), QStringLiteral("Cargar Archivo"));
        EXPECT_EQ(m_record.fieldByName(QStringLiteral("Attachment_Binary")).asBytes(),
            QByteArray("%PDF-1.4 prueba"));
        EXPECT_EQ(text("RN_Attachment_Binary_EX"), QStringLiteral("pdf"));
        EXPECT_EQ(text("RN_Attachment_Binary_FN"), QStringLiteral("contrato.pdf"));
        EXPECT_EQ(text("RN_Attachment_Binary_DE"), QStringLiteral("contrato.pdf"));
        EXPECT_EQ(m_record.fieldByName(QStringLiteral("RN_Attachment_Binary_FZ")).asInteger(), 15);

        // Ver Archivo writes the stored bytes to a file named with the stored extension and passes
        // its path to openFile.
        buttons.run(QStringLiteral("QUENDA-CHILE"), QStringLiteral("Ver Archivo"));
        ASSERT_EQ(m_opened.size(), 1);
        opened = m_opened[0];
        EXPECT_TRUE(opened.endsWith(QLatin1String(".pdf")));
        QFile readBack(opened);
        ASSERT_TRUE(readBack.open(QIODevice::ReadOnly));
        EXPECT_EQ(readBack.readAll(), QByteArray("%PDF-1.4 prueba"));

        // a stored extension that is no plain word is not handed to the opener
        value("RN_Attachment_Binary_EX", QStringLiteral("sh;rm -rf"));
        buttons.run(QStringLiteral("QUENDA-CHILE"), QStringLiteral("Ver Archivo"));
        ASSERT_EQ(m_opened.size(), 2);
        // With that extension a file is still written and opened, but its name holds no ';'.
        EXPECT_FALSE(QFileInfo(m_opened[1]).fileName().contains(QLatin1Char(';')));

        // form 34 keeps the file in its own fields; any other form loads nothing
        m_form = 34;
        buttons.run(QStringLiteral("QUENDA-CHILE"), QStringLiteral("Cargar Archivo"));
        EXPECT_EQ(text("Nombre_archivo"), QStringLiteral("contrato.pdf"));
        EXPECT_EQ(m_record.fieldByName(QStringLiteral("Datos")).asBytes(), QByteArray("%PDF-1.4 prueba"));
        m_form = 12;
        // Cleared first, so an empty result shows that form 12 wrote nothing.
        value("Nombre_archivo", QString());
        buttons.run(QStringLiteral("QUENDA-CHILE"), QStringLiteral("Cargar Archivo"));
        EXPECT_EQ(text("Nombre_archivo"), QString());
    }
    // Leaving the block destroys the buttons, and the opened file goes with them.
    EXPECT_FALSE(QFileInfo::exists(opened));
}

} // namespace
} // namespace corvel::test
