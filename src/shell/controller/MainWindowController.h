#pragma once

#include "documents/common/DocumentView.h"
#include "shell/controller/DocumentKindTable.h"
#include "shell/controller/DocumentService.h"
#include "shell/controller/DocumentTabs.h"
#include "shell/controller/NavigatorModel.h"
#include "shell/controller/PermissionTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace corvel {

class CustomerHooks;
class MainWindowData;
class MainWindowView;
class RibbonTarget;
class SessionSteps;
class TOParser;
class ViewerFactory;

// The main window's logic without widgets: the text callback, the openers, the document tabs,
// the navigator, the permission load and the ribbon state. The window draws and forwards user
// events to the event methods below. Errors propagate to the caller (the window's event entry
// or the document that sent the text). A class used from one thread.
class MainWindowController : public DocumentService {
public:
    struct Services {
        MainWindowView& window;
        ViewerFactory& viewers;
        MainWindowData& data;
        SessionSteps& steps;
        RibbonTarget& ribbon;
        CustomerHooks* customer = nullptr; // may be null: no customer behaviour
        std::function<void(const QString&)> log; // event log lines; empty: the program's log
    };

    explicit MainWindowController(Services services);
    ~MainWindowController() override;
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // The text callback handed to the login form and the documents.
    MainCallback callback();

    void ProcesarMensaje(const QString& message) override;
    void MostrarObjeto(int type, qint64 id);
    void MostrarConjuntoDeDatos(qint64 id);
    void MostrarCubo(qint64 id);
    void MostrarFormulario(const QString& tabla, qint64 id, bool designing);
    void MostrarPaginaWeb(qint64 id);
    void MostrarPaginaWebURL(const QString& url, const QString& caption);
    // A page the program wrote to `file`: shown like MostrarPaginaWebURL, and allowed to load
    // its scripts, styles and images from a web host; the file is deleted when its tab closes,
    // when the window closes, or at once when the tab cannot open.
    void showGeneratedPage(const QString& file, const QString& caption);
    void MostrarPestanaVacia();
    void CerrarPestanaActiva();
    // A document command of the ribbon ("blActualizar", "blTotalizadores") run on the active
    // document, as DocumentCommands says; false when the item is not one of them.
    bool documentCommand(const QString& item);
    // The window is closing: every open document saves what it keeps, tab by tab.
    void closeDocuments() override;

    DocumentView* DocumentoActivo() const;
    void ActualizarBotones(int type) override;
    bool PerteneceAGrupo(qint64 groupId);

    void CargarPermisosUsuario();
    void CargarAccesoRapido() override;
    void setNavigatorTranslation(std::function<QString(const QString& name)> text) override;
    void FiltrarAccesoRapido(const QString& text);
    void NavegadorItemClick(const QString& hint);

    // --- events of the window ---------------------------------------------------------------
    // The user made another tab active: ribbon for its document, then the document refreshed.
    void tabActivated(TabKey key);
    // The close button of a tab.
    void tabClosed(TabKey key);
    // A document's own change of its tab's caption.
    void setTabCaption(TabKey key, const QString& caption);

    const DocumentTabs& tabs() const { return m_tabs; }
    const NavigatorModel& navigator() const { return m_navigator; }
    // The signed-in user's permission table; closed until the first session start.
    const PermissionTable& permissions() const { return m_permissions; }

private:
    void startSession();
    void publishPermissions();
    void resetSession();
    void showProgress(TOParser& message);
    TabKey CrearPestana();
    TabKey CrearPestanaConImagen(std::optional<int> image);
    void setTag(TabKey key, int tag);
    void setDocument(TabKey key, DocumentView* document);
    void publishPreviousRecord();
    // The one opener: a tab for the kind, its viewer made and loaded, then its caption and page
    // (or a placeholder page when this build has no such viewer). The tab is 0 when it is gone
    // (its document closed it while loading); the document is null when none shows.
    struct Opened {
        TabKey tab = 0;
        DocumentView* document = nullptr;
    };
    Opened open(DocumentKind kind, DocumentRequest request);
    // Runs an opener's steps up to its document's load; when they fail before the document
    // exists, the empty tab goes and the tab active before comes back, then the error goes on.
    // False when the tab is gone (its document closed it while loading).
    bool loadInto(TabKey key, const std::function<void()>& load, const std::function<bool()>& loaded);
    void dropTab(TabKey key, bool recomputeRibbon);
    void ribbonForActiveTab();
    // What a change of tab runs on the document shown: a data set's statement, a form's grids.
    void refresh(DocumentView* doc);
    void log(const QString& line) const;

    Services m_services;
    CustomerHooks* m_customer;
    DocumentTabs m_tabs;
    NavigatorModel m_navigator;
    std::function<QString(const QString& name)> m_navigatorTranslation;
    PermissionTable m_permissions;
    TabKey m_activeBeforeCreate = 0;
    QHash<TabKey, QString> m_generatedPages; // tab -> file it shows
};

} // namespace corvel
