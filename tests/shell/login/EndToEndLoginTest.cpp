/*
 * Signs in to the demo workspace that createDemoWorkspace builds in a temporary folder, served by
 * a WorkspaceService whose base URL is exported through CORVEL_SERVICES_WORKSPACE. The first test
 * drives the main window: key presses reach the login form, the controller calls the service, and
 * SigningInDocuments receives the message sent after a good login and hides the form. The second
 * test calls LoginController::Confirm directly for each demo user. The third inspects the demo
 * SQLite files themselves.
 */
#include "LoginFixture.h"

#include "ServiceConfig.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/TFrmLogin.h"
#include "shell/TFrmManIdioma.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/controller/DocumentService.h"
#include "support/DemoWorkspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace corvel;
using namespace corvel::test;

namespace {

// The window's documents as far as the login reaches them: the text it sends shows the tabs.
struct SigningInDocuments : DocumentService {
    explicit SigningInDocuments(TFrmVantixPrincipal& window)
        : m_window(window)
    {
    }
    void ProcesarMensaje(const QString& text) override
    {
        received << text;
        // Hiding the login here is what switches the dock panel to the page control that the test
        // checks.
        m_window.hideLogin();
    }
    // Left empty, since the test only looks at the received messages.
    void ActualizarBotones(int) override { }
    void CargarAccesoRapido() override { }
    void closeDocuments() override { }

    QStringList received;

private:
    TFrmVantixPrincipal& m_window;
};

// The demo workspace made by scripts/create-demo.sh in a scratch folder, served by the stand-in
// service, signed into through the main window's login form.
struct EndToEndLogin : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<tools::WorkspaceService> service;

    void SetUp() override
    {
        resetPControl();
        ASSERT_TRUE(createDemoWorkspace(dir.filePath("demo")));

        service = std::make_unique<tools::WorkspaceService>(
            tools::ServiceConfig::load(dir.filePath("demo/workspaces.json")));
        service->start();
        qputenv("CORVEL_SERVICES_WORKSPACE", service->baseUrl().toUtf8());
        // Settings written during the test go to the temporary folder, not the user's
        // configuration.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        // Replaced by a no-op so file notices do not interrupt the test; TearDown sets it back to
        // empty.
        TFrmManIdioma::setFileNotice([](const QString&) {});
    }

    void TearDown() override
    {
        qunsetenv("CORVEL_SERVICES_WORKSPACE");
        TFrmManIdioma::setFileNotice({});
        resetPControl();
    }
};

TEST_F(EndToEndLogin, TheDemoUserSignsInThroughTheService)
{
    TFrmVantixPrincipal window({});
    SigningInDocuments documents(window);
    // Set before any attempt, so the message sent on success reaches this object.
    window.lifecycle().collaborators().documents = &documents;
    // A reference, so it sees what later attempts append.
    const QStringList& received = documents.received;
    auto* login = qobject_cast<TFrmLogin*>(window.loginForm());
    ASSERT_NE(login, nullptr);
    // Before any attempt, the login form is the panel's current page.
    EXPECT_EQ(window.dxDockPanel3()->currentWidget(), login);
    RecordedMessages messages;
    login->controller().setMessageService(messages);
    login->controller().setSystemProxy(QString());

    login->setEspacioDeTrabajo("demo");
    login->setUsuario("demo");
    login->setClave("wrong");
    // Return in the password editor submits the form.
    QTest::keyClick(login->cxTextEdit2(), Qt::Key_Return);
    // A wrong password shows Image2 and sends nothing to the documents.
    EXPECT_FALSE(login->Image2()->isHidden());
    EXPECT_TRUE(received.isEmpty());

    // The surrounding spaces do not stop demo from being accepted.
    login->setClave(" demo ");
    QTest::keyClick(login->cxTextEdit2(), Qt::Key_Return);
    EXPECT_EQ(received, QStringList({ "accion=CargarPermisos;" }));
    EXPECT_EQ(window.dxDockPanel3()->currentWidget(), window.cxPageControl1());
    EXPECT_EQ(PControl.IdUsuario, 2);
    EXPECT_EQ(PControl.NombrePersona, "Usuario Demo");
    EXPECT_EQ(PControl.NombreEspacioTrabajo, "DEMO");
    EXPECT_EQ(service->requests().front().field("espacio_trabajo"), "DEMO")
        << "the workspace editor turns its text to upper case";
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
}

TEST_F(EndToEndLogin, EveryDemoUserSignsInWithTheReadmesPassword)
{
    RecordedMessages messages;
    LoginController login(messages);
    login.setSettingsFile(dir.filePath("acceso.ini"));
    login.setSystemProxy(QString());
    const std::pair<const char*, int> users[] = { { "ADMIN", 1 }, { "DEMO", 2 }, { "VENTAS", 3 } };
    for (const auto& [user, id] : users) {
        // PControl is reset before each user, so the checked Id can only come from that attempt.
        resetPControl();
        // Each password is the user name in lower case.
        login.Confirm({ 1, "DEMO", user }, QString::fromLatin1(user).toLower(), {}, {});
        EXPECT_EQ(PControl.IdUsuario, id) << user;
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(EndToEndLogin, TheDemoDatabaseHoldsItsDefinitionsAndSampleRows)
{
    const QString central = dir.filePath("demo/central.db");
    EXPECT_EQ(sqlite(central, "select Id, Usuario from usuario where vx_Estado=1 order by Id"),
        QStringList({ "1|ADMIN", "2|DEMO", "3|VENTAS" }));
    EXPECT_EQ(sqlite(central,
                  "select count(*) from origen_dato where Id in (1, 2) and Parametros like '%"
                      + dir.filePath("demo/central.db") + "%'"),
        QStringList({ "2" }));
    EXPECT_EQ(sqlite(dir.filePath("demo/ventas.db"), "select count(*) from venta"), QStringList({ "5000" }));
    // Each listed table must have Id, vx_Estado and the audit columns; sqlite() throws on an
    // unknown column, which EXPECT_NO_THROW reports for each table.
    for (const char* table : { "origen_dato", "tabla", "campo", "campo_detalle", "conjunto_dato", "cubo",
             "reporte", "formulario", "pagina_web", "grafico", "usuario", "grupo", "usuario_grupo", "permiso",
             "configuracion_usuario", "sesion" })
        EXPECT_NO_THROW(sqlite(central,
            QStringLiteral("select Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion,"
                           " vx_Usuario_modificacion, vx_Fecha_modificacion, vx_Descripcion"
                           " from %1")
                .arg(table)))
            << table;
    EXPECT_NO_THROW(sqlite(central, "select Id, Tabla, Accion, Id_registro from bitacora_general"));
}

} // namespace
