/*
 * Drives the main window through creation, activation, closing and sign-in state, acting on the
 * view, its own ribbon model and PControl. FormCreate runs the setup steps inside an error guard
 * and then always shows the login. FormActivate translates on every activation and resumes a saved
 * session on the first one only. FormClose works only once: it closes the documents, saves the
 * preferences and logs the byte totals, each step guarded on its own. Each optional collaborator
 * is skipped when absent. downloadLocalModel keeps the central connection parameters, and
 * resetSession puts them back.
 */
#include "shell/MainWindowLifecycle.h"

#include "documents/editors/DefinitionRow.h"
#include "platform/core/CorvelError.h"
#include "platform/core/EntryGuard.h"
#include "platform/model/BuiltInTexts.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "shell/MainWindowRibbon.h"
#include "shell/MainWindowTranslation.h"
#include "shell/ProgramVersion.h"
#include "shell/QtTranslations.h"
#include "shell/TADSI.h"
#include "shell/TFrmManIdioma.h"
#include "shell/cache/CacheService.h"
#include "shell/controller/DocumentService.h"
#include "shell/controller/MainWindowView.h"
#include "shell/preferences/PreferencesService.h"
#include "shell/skins/AppearanceService.h"
#include "shell/update/UpdateService.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <memory>

namespace corvel {

namespace {

// Runs `step`; a failure goes to the error box instead of through the event loop.
template <typename F> void guarded(MainWindowView& view, F&& step)
{
    guardEntry(step, [&view](const QString& text) { view.showError(text); });
}

} // namespace

MainWindowLifecycle::MainWindowLifecycle(MainWindowView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
    // The ribbon is built here so the creation steps can already hide and caption its items.
    MainWindowRibbon::build(m_ribbon);
}

QString MainWindowLifecycle::languageFile() const
{
    // An empty override falls back to TFrmManIdioma's default path.
    return m_languageFile.isEmpty() ? TFrmManIdioma::defaultPath() : m_languageFile;
}

void MainWindowLifecycle::FormCreate(const QStringList& arguments)
{
    guarded(m_view, [&] { creationSteps(arguments); });
    // Whatever failed above, the user can still sign in.
    m_view.MostrarLogin();
}

void MainWindowLifecycle::creationSteps(const QStringList& arguments)
{
    m_view.hideNavigator();
    // These three buttons stay hidden until the ribbon's state is updated after sign-in.
    for (const char* button : { "blAlertas", "dxBarLargeButton8", "dxBarLargeButton11" })
        m_ribbon.setVisible(QString::fromLatin1(button), false);
    const QString localData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The local database file lies in a subfolder of the user's writable data location; the folder
    // ends with '/' because the file name is appended directly.
    PControl.CadenaConexionBaseLocal
        = localDatabaseConnectionString(localData + QStringLiteral("/Dravik/Vantix/"));
    // The cache connection itself is opened by the cache rebuild at sign-in.
    m_ribbon.setVisible(QStringLiteral("dxRibbonTab10"), false);
    // Resetting the count makes the next FormActivate the first one, which resumes a saved
    // session.
    m_activations = 0;
    m_view.setApplicationTitle(QStringLiteral("Corvel"));
    // The embedded browser has no compatibility modes to choose here.
    ActualizarBotones(0);
    // Set before the status text below, which shows this version.
    PControl.VersionEjecutable = ProgramVersion::text();
    PControl.Variables = QStringLiteral("IdRegistro=0");
    const QString separator = QLocale().decimalPoint();
    // Only the first character of the locale's decimal point is kept; an empty one counts as '.'.
    PControl.DecimalSeparatorInicial = separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
    ObtenerUsuarioDominio();
    LeerParametrosLineaComandos(arguments);
    // Random texts come from the system's generator, which needs no seed.
    m_ribbon.setCaption(QStringLiteral("blAcercaDe"), QStringLiteral("Acerca de Corvel"));
    m_ribbon.setCaption(QStringLiteral("btnOnTheWeb"), QStringLiteral("Corvel en la Web"));
    m_view.setStatusText(2, QStringLiteral("Vantix: %1").arg(PControl.VersionEjecutable));
}

void MainWindowLifecycle::FormActivate()
{
    // A nested activation during the guarded steps returns at once, so translation and the update
    // check do not run twice over each other.
    if (m_activating)
        return;
    m_activating = true;
    guarded(m_view, [&] {
        Traducir();
        // Only the first activation resumes a saved session; later ones only translate and check
        // for updates.
        if (++m_activations == 1)
            IniciarSesionGuardada();
        if (m_collaborators.appearance)
            m_collaborators.appearance->setSkinSelectorVisible(false);
        if (m_collaborators.update)
            m_collaborators.update->VerificarActualizacion(QStringLiteral("SIN AVISO"));
    });
    m_activating = false;
}

void MainWindowLifecycle::FormClose()
{
    // A second close does nothing. Each step below has its own guard, so one failure does not skip
    // the others.
    if (m_closed)
        return;
    m_closed = true;
    if (DocumentService* documents = m_collaborators.documents)
        guarded(m_view, [&] { documents->closeDocuments(); });
    // Preferences are saved only while a user is signed in.
    if (PreferencesService* preferences = m_collaborators.preferences; preferences && PControl.IdUsuario != 0)
        guarded(m_view, [&] { preferences->GrabarPreferencias(PControl.IdUsuario, 0, 0, QString()); });
    guarded(m_view, [&] {
        for (const QString& line : totalLines(PControl.TotalBytesEnviados, PControl.TotalBytesRecibidos,
                 PControl.TotalBytesDescomprimidos))
            EscribirLog(line);
    });
}

void MainWindowLifecycle::ProcesarMensaje(const QString& message)
{
    // With a document service, every message goes to it. Without one, only an "accion" of
    // "CargarPermisos", in any case, is handled, by hiding the login.
    if (m_collaborators.documents) {
        m_collaborators.documents->ProcesarMensaje(message);
        return;
    }
    const TOParser line(message, false);
    if (line.Value(QStringLiteral("accion")).compare(QLatin1String("CargarPermisos"), Qt::CaseInsensitive)
        == 0)
        m_view.hideLogin();
}

void MainWindowLifecycle::Traducir()
{
    QtTranslations::follow(PControl.Idioma);
    // Shared so the navigator's translation function keeps the table alive after this pass
    // returns.
    auto tabla = std::make_shared<TFrmManIdioma>(languageFile());
    tabla->setIdioma(PControl.Idioma);
    const auto result = MainWindowTranslation::Traducir(*tabla, m_ribbon, {}, BuiltInTexts::current());
    // The navigator is filled after this pass at sign-in: its later fills need the table too.
    if (m_collaborators.documents)
        m_collaborators.documents->setNavigatorTranslation([tabla](const QString& component) {
            // Navigator keys are the main form's name, a dot and the component's name.
            return tabla->ObtenerTexto(MainWindowTranslation::formName() + QLatin1Char('.') + component);
        });
    // The filter caption changes only when the translation gives a non-empty label.
    if (!result.filterLabel.isEmpty())
        m_view.setFilterCaption(result.filterLabel);
}

void MainWindowLifecycle::IniciarSesionGuardada()
{
    // Without a stored user id there is no saved session to resume.
    if (PControl.IdUsuario == 0)
        return;
    if (m_collaborators.cache)
        m_collaborators.cache->DescargarModeloLocal();
    if (m_collaborators.documents)
        m_collaborators.documents->CargarAccesoRapido();
    // Refreshes the ribbon's state after the model and quick access are loaded.
    ActualizarBotones(0);
}

void MainWindowLifecycle::ActualizarBotones(int type)
{
    // The document service owns the ribbon's state when present; otherwise only the fixed hiding
    // is applied.
    if (m_collaborators.documents) {
        m_collaborators.documents->ActualizarBotones(type);
        return;
    }
    hideFixed();
}

// The ribbon without a document and without permissions: what the state update always does.
void MainWindowLifecycle::hideFixed()
{
    const auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            m_ribbon.setVisible(QString::fromLatin1(n), false);
    };
    const auto deactivate = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            m_ribbon.setEnabled(QString::fromLatin1(n), false);
    };
    // "dxBarSubItem13" appears in both lists, so it ends both disabled and hidden.
    deactivate({ "blPrimeraPagina", "blUltimaPagina", "blPaginaAnterior", "blPaginaSiguiente", "blEliminar",
        "blImportar", "blExportar", "dxBarSubItem13", "blExportar2", "blActualizar", "blImprimir",
        "blTotalizadores", "blNuevo", "blAbrir", "blHistorial", "blGrabar" });
    hide({ "dxBarSubItem13", "bPrimeraPagina", "bUltimaPagina", "bPaginaAnterior", "bPaginaSiguiente",
        "bCortar", "bCopiar", "bImprimir", "bPegar", "bZoom", "bEjecutar", "bGrafico" });
    hide({ "dxRibbonTab4", "dxRibbonTab7", "dxRibbonTab8", "dxRibbonTab9", "dxBarManagerBar16",
        "dxBarManagerBar10", "dxBarManagerBar13", "dxBarManagerBar15", "dxBarLargeButton77",
        "dxBarLargeButton78", "dxRibbonTab6", "dxRibbonTab5" });
    // The button hidden at creation returns only when a user is signed in.
    if (PControl.IdUsuario != 0)
        m_ribbon.setVisible(QStringLiteral("dxBarLargeButton8"), true);
    m_ribbon.setVisible(QStringLiteral("tbExtraer"), true);
    m_ribbon.setVisible(QStringLiteral("tbPrincipal"), true);
}

void MainWindowLifecycle::applySkin(const QString& name)
{
    if (m_collaborators.appearance)
        m_collaborators.appearance->AplicarSkin(name);
}

void MainWindowLifecycle::downloadLocalModel()
{
    // Keeps the parameters current at this point, so resetSession can put them back after
    // sign-out.
    m_centralParameters = PControl.ParametrosConexionOD;
    DefinitionRow::setCentralParameters(m_centralParameters);
    m_saved = true;
    if (m_collaborators.cache)
        m_collaborators.cache->DescargarModeloLocal();
}

void MainWindowLifecycle::loadPreferences()
{
    if (m_collaborators.preferences)
        m_collaborators.preferences->CargarPreferencias();
}

void MainWindowLifecycle::translate()
{
    Traducir();
}

void MainWindowLifecycle::resetSession()
{
    // Restores the parameters only after downloadLocalModel kept them; the central parameters and
    // the user's data are cleared in every case.
    if (m_saved)
        PControl.ParametrosConexionOD = m_centralParameters;
    DefinitionRow::setCentralParameters(QString());
    m_saved = false;
    PControl.IdUsuario = 0;
    PControl.NombrePersona.clear();
    PControl.JerarquiaPersona.clear();
}

void MainWindowLifecycle::ObtenerUsuarioDominio()
{
    const TADSI adsi;
    // Domain and user name are stored trimmed, before the command line is read.
    PControl.DominioNombre = adsi.CurrentDomain().trimmed();
    PControl.DominioUsuario = adsi.CurrentUserName().trimmed();
}

MainWindowLifecycle::CommandLine MainWindowLifecycle::parseCommandLine(const QStringList& arguments)
{
    CommandLine r;
    for (const QString& argument : arguments) {
        // Options are compared in upper case, so "-grabarlog" counts. Every argument, options
        // included, is appended with ';': {"-mnlocal", "x"} gives "-mnlocal;x;".
        const QString uppercase = argument.toUpper();
        if (uppercase == QLatin1String("-GRABARLOG"))
            r.writeLog = true;
        if (uppercase == QLatin1String("-MNLOCAL"))
            r.localBusinessModel = true;
        r.line += argument + QLatin1Char(';');
    }
    return r;
}

void MainWindowLifecycle::LeerParametrosLineaComandos(const QStringList& arguments)
{
    const CommandLine r = parseCommandLine(arguments);
    PControl.ModeloNegocioLocal = r.localBusinessModel;
    // The log flag can only be switched on here; the local model flag is set on every call, to
    // false when the option is absent.
    if (r.writeLog)
        PControl.GrabarLog = true;
    // The parser is made once and then only gets its text replaced.
    if (!PControl.Parametros)
        PControl.Parametros = std::make_unique<TOParser>();
    PControl.Parametros->setText(r.line);
}

QString MainWindowLifecycle::localDatabaseConnectionString(const QString& folder)
{
    return QStringLiteral("Provider Name=sqlite;Direct=True;Encryption Key=Kormin_zVelta_ushp;"
                          "Encryption Algorithm=AES128;Database=%1baselocal.db;Force Create Database=True")
        .arg(folder);
}

QString MainWindowLifecycle::groupedNumber(qint64 value, int width)
{
    // Groups the absolute value's digits with dots: 1234567 gives "1.234.567" and -1234 gives
    // "-1.234", padded on the left with spaces to the width.
    const QString digits = QString::number(value < 0 ? -value : value);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit with a multiple of three digits left after it, except the
        // first: for "1234" that is before "2".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    if (value < 0)
        grouped.prepend(QLatin1Char('-'));
    return grouped.rightJustified(width, QLatin1Char(' '));
}

QStringList MainWindowLifecycle::totalLines(qint64 sent, qint64 received, qint64 unpacked)
{
    // Seven lines: a blank one, 32 '=' signs, then five totals. The saving is unpacked minus
    // received and may be negative; the transmission is sent plus received.
    return {
        QString(),
        QString(32, QLatin1Char('=')),
        QStringLiteral("Total de bytes enviados       : ") + groupedNumber(sent),
        QStringLiteral("Total de bytes recibidos      : ") + groupedNumber(received),
        QStringLiteral("Total de bytes descomprimidos : ") + groupedNumber(unpacked),
        QStringLiteral("Total de bytes ahorro         : ") + groupedNumber(unpacked - received),
        QStringLiteral("Total transmision             : ") + groupedNumber(sent + received),
    };
}

} // namespace corvel
