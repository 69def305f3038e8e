/*
 * Tests how clicks on buttons of a company form are handled in customer workspaces. The first
 * fixture drives a FormController without a window: depending on the workspace, a button with a
 * given caption either runs a customer action that sends text to the principal callback, or runs
 * its ClickBotonN routine in the form script, which the test reads back through Leer. The second
 * fixture shows the form in a TFrmMostrarFormulario subclass that logs each busy-cursor change
 * with a state read from the test. That log lets the test check the order of work, cursor and
 * messages.
 */
#include "../form/FormFixture.h"

#include "documents/form/FormController.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/CorvelConfig.h"
#include "runtime/TFrmEjecutarScript.h"
#include "support/SmtpSink.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace corvel::test {
namespace {

// Each ClickBotonN routine appends its name to Eventos; Leer returns the list and empties it.
const char* const kScript = R"(var Eventos: string;
function Leer: string;
begin
  Result := Eventos;
  Eventos := '';
end;
procedure ClickBoton1; begin Eventos := Eventos + 'ClickBoton1;'; end;
procedure ClickBoton2; begin Eventos := Eventos + 'ClickBoton2;'; end;
begin
end.)";

class FormCustomerClickTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        execute(m_data,
            QStringLiteral("create table mn_empresa (Id integer primary key, RUT varchar(14), Codigo_unico "
                           "varchar(20))"));
        execute(m_data, QStringLiteral("insert into mn_empresa values (1, '76543210-3', 'AR-7')"));
        tabla(40, QStringLiteral("empresa"),
            xmlTable(QStringLiteral("empresa"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("RUT"), QStringLiteral("texto"))
                    + xmlField(QStringLiteral("Codigo_unico"), QStringLiteral("texto"))));
        // Form 8 shows the RUT and two buttons whose captions differ by one letter; which caption
        // takes a customer action depends on the workspace.
        formulario(8, QStringLiteral("Empresa"), 40,
            componentList({ { "campo", "Campo1", "RUT" }, { "boton", "Boton1", "", "Ver Contrato" },
                { "boton", "Boton2", "", "Ver Contratos" } }),
            QString::fromUtf8(kScript));
    }
};

TEST_F(FormCustomerClickTest, ACustomerActionTakesTheClickOfItsWorkspaceOnly)
{
    // An empty events string means the click did not reach the script; an empty principal means no
    // action text was sent.
    const struct {
        const char* workspace;
        const char* button;
        const char* events;
        const char* principal;
    } cases[] = {
        { "QUENDA-CHILE", "Boton1", "", "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=74" },
        { "QUENDA-CHILE", "Boton2", "ClickBoton2;", "" },
        { "QUENDA-ARGENTINA", "Boton1", "ClickBoton1;", "" },
        { "QUENDA-ARGENTINA", "Boton2", "", "Accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=74" },
        { "DEMO", "Boton1", "ClickBoton1;", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.workspace) + " " + c.button);
        PControl.NombreEspacioTrabajo = QString::fromLatin1(c.workspace);
        // Every case opens record 1, the only row of mn_empresa.
        PControl.Variables = QStringLiteral("IdRegistro=1");
        QStringList principal;
        // A new controller per case, so events and principal texts never carry over between cases.
        FormController form;
        form.setTabla(QStringLiteral("formulario"));
        // Empty texts are skipped so only actual action texts are recorded.
        form.setCallBackPrincipal([&](const QString& t) {
            if (!t.isEmpty())
                principal << t;
        });
        form.setActualId(8);
        form.ClickComponente(QString::fromLatin1(c.button));
        EXPECT_EQ(form.script().Scripter().runRoutine(QStringLiteral("Leer")).toString(),
            QString::fromLatin1(c.events));
        EXPECT_EQ(principal.join('|'), QString::fromLatin1(c.principal));
    }
}

// The customer's buttons in the window: a company form in the Chilean workspace whose script
// has a routine for some of its buttons only.
class CustomerButtonWindowTest : public FormFixture {
protected:
    // Notes what the window shows at each turn of the busy cursor.
    class Window : public TFrmMostrarFormulario {
    public:
        std::function<QString()> state;
        QStringList steps;
        // The base busy runs first, so the cursor read afterwards is the one it set; state is
        // optional and gives an empty bracket when unset.
        void busy(bool busy) override
        {
            TFrmMostrarFormulario::busy(busy);
            const QCursor* cursor = QApplication::overrideCursor();
            steps << QStringLiteral("%1 %2 [%3]")
                         .arg(busy ? QStringLiteral("on") : QStringLiteral("off"),
                             cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral("wait")
                                                                         : QStringLiteral("arrow"),
                             state ? state() : QString());
        }
    };

    void SetUp() override
    {
        FormFixture::SetUp();
        // Company 1 has an empty Codigo and Empleado_Notificado 5, the id found in the single row
        // of the empleado table.
        execute(m_data,
            QStringLiteral(
                "create table mn_empresa (Id integer primary key, RUT varchar(14), Codigo varchar(10), "
                "Empleado_Notificado integer, Company_Name varchar(40), Address_1 varchar(40), "
                "Phone varchar(20))"));
        execute(m_data,
            QStringLiteral("insert into mn_empresa values (1, '76543210-3', '', 5, 'Andes', 'Los Leones 10', "
                           "'555')"));
        // The only row here carries code S-100, the value the code lookup is expected to bring
        // into Codigo.
        execute(m_data,
            QStringLiteral("create table OTS85_MCPCSTM (CCSTCD varchar(10), \"CRFC#\" varchar(20), "
                           "\"CRUT#\" integer)"));
        execute(m_data, QStringLiteral("insert into OTS85_MCPCSTM values ('S-100', 'AR-7', 76543210)"));
        execute(m_data,
            QStringLiteral("create table empleado (Id_empleado_pivotal integer, Correo varchar(80))"));
        execute(m_data, QStringLiteral("insert into empleado values (5, 'ventas@corvel.test')"));
        QString fields = xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
            + xmlField(QStringLiteral("Empleado_Notificado"), QStringLiteral("entero"));
        for (const char* c : { "RUT", "Codigo", "Company_Name", "Address_1", "Phone" })
            fields += xmlField(QString::fromLatin1(c), QStringLiteral("texto"));
        tabla(40, QStringLiteral("empresa"), xmlTable(QStringLiteral("empresa"), fields));
        // The script has routines for Boton2 and Boton3 but none for Boton1.
        formulario(10, QStringLiteral("Empresa"), 40,
            componentList({ { "campo", "Campo1", "Codigo" }, { "boton", "Boton1", "", "Facturas Pendientes" },
                { "boton", "Boton2", "", "Obtener Codigo S85" },
                { "boton", "Boton3", "", "Notificar Compa\u00f1ia Nueva" } }),
            QStringLiteral(
                "procedure ClickBoton2; begin end;\nprocedure ClickBoton3; begin end;\nbegin\nend."));
        PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
        PControl.Variables = QStringLiteral("IdRegistro=1");
        // The message and principal callbacks are set before the form is loaded, and the window is
        // shown so its buttons can take mouse clicks.
        m_window = std::make_unique<Window>();
        m_window->setShowMessage([this](const QString& t) { m_messages << t; });
        m_window->setCallBackPrincipal([this](const QString& t) {
            if (!t.isEmpty())
                m_principal << t;
        });
        m_window->setTabla(QStringLiteral("formulario"));
        m_window->setActualId(10);
        m_window->show();
    }

    void TearDown() override
    {
        // The window goes before the fixture's teardown, while the data it uses still exists.
        m_window.reset();
        FormFixture::TearDown();
    }

    void pulsar(const char* button)
    {
        // Looks the button up by component name; anything but a QPushButton makes the cast give
        // null.
        QTest::mouseClick(
            qobject_cast<QPushButton*>(m_window->component(QString::fromLatin1(button))), Qt::LeftButton);
    }

    QString campo(const char* name)
    {
        return m_window->controller().ConjuntoDeDatos()->fieldByName(QString::fromLatin1(name)).asString();
    }

    std::unique_ptr<Window> m_window;
    QStringList m_messages, m_principal;
};

TEST_F(CustomerButtonWindowTest, AButtonWithoutItsRoutineDoesNothing)
{
    // Boton1's caption is not a customer action and it has no routine, so nothing happens and the
    // busy cursor is never set.
    pulsar("Boton1");
    EXPECT_TRUE(m_principal.isEmpty()) << m_principal.join('|').toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    EXPECT_TRUE(m_window->steps.isEmpty());
}

TEST_F(CustomerButtonWindowTest, TheCodeLookupShowsTheBusyCursorWhileItRuns)
{
    m_window->state = [this] { return campo("Codigo"); };
    pulsar("Boton2");
    // Codigo is still empty while the wait cursor is on and holds S-100 once it is off.
    EXPECT_EQ(
        m_window->steps, QStringList({ QStringLiteral("on wait []"), QStringLiteral("off arrow [S-100]") }));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(CustomerButtonWindowTest, TheNoticeIsSentUnderTheBusyCursorAndToldAfterIt)
{
    // A local SMTP sink takes the notice; configuration files are cleared so the mail settings
    // come from the variables set next.
    SmtpSink sink;
    sink.start();
    CorvelConfig::setFiles({});
    qputenv("CORVEL_MAIL_HOST", "127.0.0.1");
    qputenv("CORVEL_MAIL_PORT", QByteArray::number(sink.port()));
    qputenv("CORVEL_MAIL_SECURITY", "none");
    qputenv("CORVEL_MAIL_SENDER", "avisos@corvel.test");
    m_window->state = [&] {
        return QStringLiteral("%1 enviados, %2 avisos").arg(sink.mails().size()).arg(m_messages.size());
    };
    pulsar("Boton3");
    // The mail is sent while the wait cursor shows, and the message is shown only after the cursor
    // is back to the arrow.
    EXPECT_EQ(m_window->steps,
        QStringList({ QStringLiteral("on wait [0 enviados, 0 avisos]"),
            QStringLiteral("off arrow [1 enviados, 0 avisos]") }));
    EXPECT_EQ(m_messages, QStringList { QStringLiteral("Notificacion Enviada") });
    // The mail settings are removed and the configuration reloaded so later tests do not send to
    // this sink.
    for (const char* v :
        { "CORVEL_MAIL_HOST", "CORVEL_MAIL_PORT", "CORVEL_MAIL_SECURITY", "CORVEL_MAIL_SENDER" })
        qunsetenv(v);
    CorvelConfig::reload();
    sink.stop();
}

} // namespace
} // namespace corvel::test
