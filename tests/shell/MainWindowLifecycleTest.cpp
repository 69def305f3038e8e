/*
 * Drives MainWindowLifecycle against FakeMainWindowView and FakeShellParts through creation,
 * activation, translation, closing and the session steps. Window calls land in calls, and calls to
 * the parts land in parts.steps. PControl is a global that every test reads or writes, so SetUp
 * and TearDown reset the fields the tests use. When a part throws, the failure appears in
 * view.errors as "Excepcion: <text>", and each test checks which later steps still run.
 */
#include "FakeMainWindowView.h"
#include "FakeShellParts.h"

#include "platform/core/CorvelError.h"
#include "platform/model/BuiltInTexts.h"
#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/TFrmManIdioma.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::FakeMainWindowView;
using corvel::test::FakeShellParts;

namespace {

// The member order matters: calls comes before view, and view before controller, so each is built
// before the member that takes it by reference.
class MainWindowLifecycleTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QStringList calls;
    FakeMainWindowView view { calls };
    MainWindowLifecycle controller { view };
    QStringList warnings;

    void SetUp() override
    {
        // PControl is shared process state, and these fields are reset so that one test's user,
        // log or byte counts cannot leak into the next.
        PControl.IdUsuario = 0;
        PControl.Idioma = QString::fromUtf8("Español");
        PControl.GrabarLog = false;
        PControl.ArchivoLog = dir.filePath("corvel.log");
        PControl.TotalBytesEnviados = PControl.TotalBytesRecibidos = PControl.TotalBytesDescomprimidos = 0;
        PControl.Variables.clear();
        PControl.VersionEjecutable.clear();
        TFrmManIdioma::resetFileNotice();
        // Notices about the language file are collected in warnings, so the missing-file test can
        // count them.
        TFrmManIdioma::setFileNotice([this](const QString& m) { warnings << m; });
        // The file is only named here; unless a test calls writeLanguages it does not exist, which
        // is the missing-file case.
        controller.setLanguageFile(dir.filePath("idiomas.csv"));
    }
    void TearDown() override
    {
        // The notice lambda captures this, so it is cleared before the fixture is destroyed.
        TFrmManIdioma::setFileNotice({});
        PControl.IdUsuario = 0;
        PControl.GrabarLog = false;
        PControl.ArchivoLog.clear();
        PControl.ParametrosConexionOD.clear();
    }
    void writeLanguages(const QByteArray& content)
    {
        QFile f(dir.filePath("idiomas.csv"));
        // A failed ASSERT here returns only from this helper, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString log()
    {
        QFile f(PControl.ArchivoLog);
        // An empty string stands for a log file that was never written.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

TEST_F(MainWindowLifecycleTest, CreationRunsItsStepsAndEndsWithTheLogin)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    // With -mnlocal, creation sets ModeloNegocioLocal, as checked below.
    controller.FormCreate({ "-mnlocal" });

    // Creation hides the navigator, sets the title, shows the version in status panel 2 and ends
    // with the login; the only part it calls is ActualizarBotones(0).
    EXPECT_EQ(
        calls, QStringList({ "hideNavigator", "title Corvel", "status 2 Vantix: 1.0.0.0", "MostrarLogin" }));
    EXPECT_EQ(parts.steps, QStringList({ "botones 0" }));
    RibbonModel& r = controller.ribbon();
    for (const char* hidden : { "blAlertas", "dxBarLargeButton8", "dxBarLargeButton11", "dxRibbonTab10" })
        EXPECT_FALSE(r.isVisible(hidden)) << hidden;
    EXPECT_EQ(r.caption("blAcercaDe"), "Acerca de Corvel");
    EXPECT_EQ(r.caption("btnOnTheWeb"), "Corvel en la Web");
    EXPECT_EQ(PControl.Variables, "IdRegistro=0");
    EXPECT_EQ(PControl.VersionEjecutable, "1.0.0.0");
    EXPECT_TRUE(PControl.CadenaConexionBaseLocal.startsWith("Provider Name=sqlite;Direct=True;"));
    EXPECT_TRUE(
        PControl.CadenaConexionBaseLocal.contains("/Dravik/Vantix/baselocal.db;Force Create Database=True"));
    EXPECT_FALSE(PControl.DominioUsuario.isEmpty());
    EXPECT_FALSE(PControl.DominioNombre.isEmpty());
    EXPECT_FALSE(PControl.DecimalSeparatorInicial.isNull());
    EXPECT_TRUE(PControl.ModeloNegocioLocal);
    // Creation does not count as an activation.
    EXPECT_EQ(controller.activations(), 0);
}

TEST_F(MainWindowLifecycleTest, AFailingCreationStepIsShownAndTheLoginStillAppears)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    // ActualizarBotones is the first creation step to call a part, so it throws before
    // VersionEjecutable is set, yet the login is still shown.
    parts.failing = "botones";
    parts.failure = "sin cinta";
    controller.FormCreate({});
    EXPECT_EQ(view.errors, QStringList({ "Excepcion: sin cinta" }));
    EXPECT_EQ(calls.last(), "MostrarLogin");
    EXPECT_TRUE(PControl.VersionEjecutable.isEmpty()) << "the steps after the failing one did not run";
}

TEST_F(MainWindowLifecycleTest, ActivationIsGuardedAgainstReentry)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    // A message box of the check closing activates the window again.
    parts.duringUpdate = [&] { controller.FormActivate(); };
    controller.FormActivate();
    EXPECT_EQ(parts.steps, QStringList({ "selector 0", "actualizacion SIN AVISO" }));
    EXPECT_EQ(controller.activations(), 1);
    // A later activation that is not nested runs the selector and the update check again.
    controller.FormActivate();
    EXPECT_EQ(parts.stepsOf("actualizacion").size(), 2);
    EXPECT_EQ(parts.stepsOf("selector"), QStringList({ "selector 0", "selector 0" }));
}

TEST_F(MainWindowLifecycleTest, TheFirstActivationRestoresTheSessionOnlyForASignedInUser)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    // With IdUsuario 0 the first activation downloads no cache and loads no navigator.
    controller.FormActivate();
    EXPECT_EQ(parts.stepsOf("cache").size() + parts.stepsOf("navegador").size(), 0)
        << "nobody signed in at the first activation";

    // A new controller is needed because the session is restored only on a first activation; it
    // reuses the same parts.
    MainWindowLifecycle second(view);
    second.setLanguageFile(dir.filePath("idiomas.csv"));
    second.collaborators() = controller.collaborators();
    PControl.IdUsuario = 4;
    parts.steps.clear();
    second.FormActivate();
    second.FormActivate();
    // For user 4 the restore (cache, navigator, buttons) runs once, before the first check; the
    // second activation repeats only the selector and the update check.
    EXPECT_EQ(parts.steps,
        QStringList({ "cache", "navegador", "botones 0", "selector 0", "actualizacion SIN AVISO",
            "selector 0", "actualizacion SIN AVISO" }));
}

TEST_F(MainWindowLifecycleTest, ActivationTranslatesTheRibbonFromTheFileReadAgain)
{
    // The language name is written as UTF-8 bytes, so it matches PControl.Idioma; the rows end in
    // CRLF.
    writeLanguages("Idioma|Id_componente|Texto\r\n"
                   "Espa\xc3\xb1ol|FrmVantixPrincipal.dxRibbonTab1|Casa\r\n");
    controller.FormActivate();
    EXPECT_EQ(controller.ribbon().caption("dxRibbonTab1"), "Casa");
    writeLanguages("Idioma|Id_componente|Texto\r\n"
                   "Espa\xc3\xb1ol|FrmVantixPrincipal.dxRibbonTab1|Hogar\r\n");
    // The file is read again on each activation, so the new text replaces the old one.
    controller.FormActivate();
    EXPECT_EQ(controller.ribbon().caption("dxRibbonTab1"), "Hogar");
}

TEST_F(MainWindowLifecycleTest, TheNavigatorGetsItsTextsByTheNamesOfItsGroupsAndItems)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    writeLanguages("Idioma|Id_componente|Texto\r\n"
                   "Espa\xc3\xb1ol|FrmVantixPrincipal.Ventas|Ventas y Compras\r\n"
                   "English|FrmVantixPrincipal.Ventas|Sales\r\n");
    // Traducir hands the navigator a lookup by component name under the FrmVantixPrincipal prefix;
    // a name with no row gives an empty text.
    controller.Traducir();
    ASSERT_TRUE(parts.navigatorTranslation);
    EXPECT_EQ(parts.navigatorTranslation("Ventas"), "Ventas y Compras");
    EXPECT_EQ(parts.navigatorTranslation("Clientes"), "");
    // The texts stay readable after the pass, for the fill that follows it at sign-in.
    PControl.Idioma = QStringLiteral("English");
    controller.Traducir();
    PControl.Idioma = QString::fromUtf8("Español");
    EXPECT_EQ(parts.navigatorTranslation("Ventas"), "Sales");
}

TEST_F(MainWindowLifecycleTest, AMissingTranslationFileIsReportedOnce)
{
    // With no file, three activations raise a single warning that names the file, show no error
    // box, leave captions unchanged and set the grid's empty text to empty.
    controller.FormActivate();
    controller.FormActivate();
    controller.FormActivate();
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.value(0).contains("idiomas.csv"));
    EXPECT_TRUE(view.errors.isEmpty());
    EXPECT_EQ(controller.ribbon().caption("dxRibbonTab1"), "Inicio") << "captions keep their values";
    EXPECT_TRUE(BuiltInTexts::current().emptyGridText.isEmpty()) << "the grid texts take the empty answer";
}

TEST_F(MainWindowLifecycleTest, CloseWritesTotalsOnceAndPreferencesOnlyForASignedInUser)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    // GrabarLog makes FormClose append the byte totals to ArchivoLog.
    PControl.GrabarLog = true;
    PControl.TotalBytesEnviados = 1500;
    PControl.TotalBytesRecibidos = 2000;
    PControl.TotalBytesDescomprimidos = 5000000;
    // Closing twice writes the totals once and closes the documents once; there is no user, so
    // preferences are not saved.
    controller.FormClose();
    controller.FormClose();
    EXPECT_EQ(parts.steps, QStringList({ "documentos" })) << "no preferences without a user";
    const QString text = log();
    EXPECT_EQ(text.count("Total de bytes enviados"), 1);
    EXPECT_TRUE(text.contains("================================"));
    // The saving is 5,000,000 decompressed minus 2,000 received, which gives 4,998,000; the
    // transmission is 1,500 sent plus 2,000 received, which gives 3,500. Both use groupedNumber's
    // padding.
    EXPECT_TRUE(text.contains("Total de bytes ahorro         :  4.998.000"));
    EXPECT_TRUE(text.contains("Total transmision             :      3.500"));
}

TEST_F(MainWindowLifecycleTest, AFailedPreferenceSaveIsShownAndTheTotalsStillFollow)
{
    PControl.IdUsuario = 2;
    PControl.GrabarLog = true;
    FakeShellParts parts;
    parts.attachTo(controller);
    // Saving preferences throws after the documents have closed; the error is shown, and the
    // totals, all still 0, are written anyway.
    parts.failing = "grabarPreferencias";
    parts.failure = "disco lleno";
    controller.FormClose();
    EXPECT_EQ(view.errors, QStringList({ "Excepcion: disco lleno" }));
    EXPECT_TRUE(log().contains("Total de bytes enviados       :          0"));
}

TEST_F(MainWindowLifecycleTest, CloseLetsTheDocumentsSaveFirstAndShowsTheirFailure)
{
    PControl.IdUsuario = 2;
    FakeShellParts parts;
    parts.attachTo(controller);
    // A failure while closing the documents is shown, and the preferences for user 2 are still
    // saved after it.
    parts.failing = "documentos";
    parts.failure = "cache bloqueada";
    controller.FormClose();
    EXPECT_EQ(parts.steps, QStringList({ "documentos", "grabarPreferencias 2" }));
    EXPECT_EQ(view.errors, QStringList({ "Excepcion: cache bloqueada" }));
}

TEST(PrincipalControllerText, GroupedNumbers)
{
    // Numbers are padded on the left to a width of 10, with a dot every three digits; wider values
    // are not cut, so 12345678901 comes out 14 characters long, and the minus sign sits right
    // before the digits.
    const std::pair<qint64, const char*> cases[] = {
        { 0, "         0" },
        { 999, "       999" },
        { 1000, "     1.000" },
        { 1234567, " 1.234.567" },
        { -1500, "    -1.500" },
        { 12345678901LL, "12.345.678.901" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(MainWindowLifecycle::groupedNumber(value), QString(text)) << value;
}

TEST_F(MainWindowLifecycleTest, TheCallbackShowsTheTabsOnCargarPermisosUntilADispatcherIsPlugged)
{
    // With no documents part, only CargarPermisos has an effect, which is to hide the login; other
    // actions are ignored.
    controller.ProcesarMensaje("accion=Otra;");
    EXPECT_TRUE(calls.isEmpty());
    controller.ProcesarMensaje("accion=CargarPermisos;");
    EXPECT_EQ(calls, QStringList({ "hideLogin" }));
    FakeShellParts parts;
    controller.collaborators().documents = &parts;
    // Once a documents part is plugged in, the message goes to it, and the window gets no new
    // call.
    controller.ProcesarMensaje("accion=CargarPermisos;");
    EXPECT_EQ(parts.steps, QStringList({ "mensaje accion=CargarPermisos;" }));
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(MainWindowLifecycleTest, TheSessionStepsReachTheirPartsAndARestartGivesDataSource1Back)
{
    FakeShellParts parts;
    parts.attachTo(controller);
    // The controller is used only through its SessionSteps interface.
    SessionSteps& steps = controller;
    // The value held when the local model is downloaded is the one the first resetSession puts
    // back; changing it afterwards to "cache" does not change what is restored.
    PControl.ParametrosConexionOD = "central";
    steps.downloadLocalModel();
    PControl.ParametrosConexionOD = "cache";
    steps.loadPreferences();
    steps.applySkin("Office2007Pink");
    EXPECT_EQ(parts.steps, QStringList({ "cache", "cargarPreferencias", "skin Office2007Pink" }));

    PControl.IdUsuario = 3;
    PControl.NombrePersona = "Ana";
    steps.resetSession();
    EXPECT_EQ(PControl.ParametrosConexionOD, "central");
    EXPECT_EQ(PControl.IdUsuario, 0);
    EXPECT_TRUE(PControl.NombrePersona.isEmpty());

    PControl.ParametrosConexionOD = "otra";
    // A second reset leaves ParametrosConexionOD as it is.
    steps.resetSession();
    EXPECT_EQ(PControl.ParametrosConexionOD, "otra") << "restored once, not again";
}
