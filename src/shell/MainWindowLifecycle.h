#pragma once

// What the main window decides at creation, activation and close, and the session start's
// steps of the main window, without the window. The window (MainWindowView) draws; the
// shell's other parts are its collaborators(). A class used from one thread.

#include "platform/model/RibbonModel.h"
#include "shell/controller/SessionSteps.h"

#include <QObject>
#include <QStringList>

namespace corvel {

class AppearanceService;
class CacheService;
class DocumentService;
class MainWindowView;
class PreferencesService;
class UpdateService;

class MainWindowLifecycle : public QObject, public SessionSteps {
    Q_OBJECT
public:
    // The parts of the shell the main window calls on; a null one has nothing to do. Not owned:
    // each must outlive its use here.
    struct Collaborators {
        // The controller. While null, the ribbon state only applies its fixed hides (no customer
        // tab shows before the ribbon state exists) and "accion=CargarPermisos;" only hides the
        // login form.
        DocumentService* documents = nullptr;
        CacheService* cache = nullptr;
        PreferencesService* preferences = nullptr;
        AppearanceService* appearance = nullptr;
        UpdateService* update = nullptr;
    };

    explicit MainWindowLifecycle(MainWindowView& view, QObject* parent = nullptr);

    RibbonModel& ribbon() { return m_ribbon; }
    Collaborators& collaborators() { return m_collaborators; }

    // The creation steps in order, ending with the login form. A failing step is shown in the
    // error box and the login form is shown all the same.
    void FormCreate(const QStringList& arguments);
    // Each time the application becomes active: translate, first-activation step, look and
    // feel, update check. A call while one runs (a message box it shows closing) does nothing.
    void FormActivate();
    // At close, once: the documents, the preferences of a signed-in user, the transfer totals
    // in the log. Failures are shown, never lost.
    void FormClose();

    // The text callback handed to the login form and the documents.
    void ProcesarMensaje(const QString& message);

    void Traducir();
    void ActualizarBotones(int type);
    void IniciarSesionGuardada();
    void ObtenerUsuarioDominio();

    // SessionSteps
    void applySkin(const QString& name) override;
    void downloadLocalModel() override;
    void loadPreferences() override;
    void translate() override;
    void resetSession() override;

    int activations() const { return m_activations; }

    // The translation file (by default the one beside the program).
    void setLanguageFile(const QString& file) { m_languageFile = file; }
    QString languageFile() const;

    // --- pieces with no state, named for what they compute -------------------------------
    struct CommandLine {
        bool writeLog = false;
        bool localBusinessModel = false;
        QString line; // every argument as typed, each followed by ";"
    };
    static CommandLine parseCommandLine(const QStringList& arguments);
    // Reads the arguments into PControl.Parametros, GrabarLog and ModeloNegocioLocal.
    static void LeerParametrosLineaComandos(const QStringList& arguments);
    // The local cache's first connection string, for a folder ending in "/".
    static QString localDatabaseConnectionString(const QString& folder);
    // The lines the close writes to the log.
    static QStringList totalLines(qint64 sent, qint64 received, qint64 unpacked);
    // "%10.0n": thousands grouped with ".", no decimals, right-aligned in 10 characters.
    static QString groupedNumber(qint64 value, int width = 10);

private:
    void creationSteps(const QStringList& arguments);
    void hideFixed();

    MainWindowView& m_view; // not owned
    RibbonModel m_ribbon;
    Collaborators m_collaborators;
    // Data source 1 as the login left it, before the cache rebuild pointed it elsewhere.
    QString m_centralParameters;
    bool m_saved = false;
    QString m_languageFile;
    int m_activations = 0;
    bool m_activating = false;
    bool m_closed = false;
};

} // namespace corvel
