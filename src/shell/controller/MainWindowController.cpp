/*
 * Drives the main window from messages and user actions: the text callback reads the accion field
 * and sends it to an opener, the ribbon, the status bar or the session start. Every opener goes
 * through open, which makes a tab and runs the kind's DocumentOpener steps, dropping the tab when
 * a failed load never reached the definition. The controller holds the tab list, the user's
 * permissions (published into PControl), the navigator model and the generated page files tied to
 * tabs. The ribbon is recomputed through ActualizarBotones from the active document and an object
 * type.
 */
#include "shell/controller/MainWindowController.h"

#include "documents/cube/CubeViewer.h"
#include "documents/dataset/DataSetViewer.h"
#include "documents/form/FormViewer.h"
#include "documents/webpage/WebPageViewer.h"
#include "shell/controller/CustomerHooks.h"
#include "shell/controller/DocumentCommands.h"
#include "shell/controller/DocumentKindTable.h"
#include "shell/controller/MainWindowData.h"
#include "shell/controller/MainWindowView.h"
#include "shell/controller/NavigatorBuilder.h"
#include "shell/controller/RibbonState.h"
#include "shell/controller/RibbonTarget.h"
#include "shell/controller/SessionSteps.h"
#include "shell/controller/ViewerFactory.h"

#include "platform/core/EntryGuard.h"
#include "platform/data/MemTable.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TextRoutines.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace corvel {

namespace {

// Stands in when no customer hooks are supplied, so m_customer is never null; the function-local
// static is built once, on first use.
CustomerHooks& noCustomer()
{
    static CustomerHooks hooks;
    return hooks;
}

// Saturates instead of truncating: 3000000000 becomes 2147483647 and -3000000000 becomes
// -2147483648.
int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

MainWindowController::MainWindowController(Services services)
    : m_services(std::move(services))
    , m_customer(m_services.customer ? m_services.customer : &noCustomer())
{
}

MainWindowController::~MainWindowController()
{
    // The program-wide pointer is cleared only while it still points at this controller's table; a
    // pointer set elsewhere is left as it is.
    if (PControl.permissions == &m_permissions)
        PControl.permissions = nullptr;
    // The generated page files still tied to tabs are deleted from disk.
    for (const QString& file : std::as_const(m_generatedPages))
        QFile::remove(file);
}

MainCallback MainWindowController::callback()
{
    // The returned callback captures this, so it must not run after the controller is destroyed.
    return [this](const QString& messageText) { ProcesarMensaje(messageText); };
}

void MainWindowController::log(const QString& line) const
{
    // An injected logger wins; without one the global EscribirLog writes the line.
    if (m_services.log)
        m_services.log(line);
    else
        EscribirLog(line);
}

// --- the text callback ---------------------------------------------------------------------

void MainWindowController::ProcesarMensaje(const QString& messageText)
{
    TOParser message(messageText);
    const QString accion = message.Value(QStringLiteral("accion"));
    message.FieldByName(QStringLiteral("PaginaOrigen")).AsInteger(); // read and dropped

    // An accion that matches none of these does nothing. TipoObjeto is clamped to int before
    // MostrarObjeto looks up the kind.
    if (accion == QLatin1String("CerrarPestanaActiva"))
        CerrarPestanaActiva();
    else if (accion == QLatin1String("MostrarObjeto"))
        MostrarObjeto(toInt(message.FieldByName(QStringLiteral("TipoObjeto")).AsInteger()),
            message.FieldByName(QStringLiteral("CodigoNavegacion")).AsInteger());
    else if (accion == QLatin1String("MostrarFormulario"))
        MostrarFormulario(message.Value(QStringLiteral("Tabla")),
            message.FieldByName(QStringLiteral("Id")).AsInteger(),
            message.FieldByName(QStringLiteral("Disenando")).AsInteger() != 0);
    else if (accion == QLatin1String("MostrarPaginaWeb"))
        MostrarPaginaWebURL(message.Value(QStringLiteral("Pagina")), message.Value(QStringLiteral("Titulo")));
    else if (accion == QLatin1String("ActualizarBarra"))
        m_services.window.setStatusText(2, message.Value(QStringLiteral("Mensaje")));
    else if (accion == QLatin1String("Reiniciar") || accion == QLatin1String("CerrarAplicacion"))
        m_services.window.closeWindow();
    else if (accion == QLatin1String("MostrarConjuntoDeDatos"))
        MostrarConjuntoDeDatos(message.FieldByName(QStringLiteral("Id")).AsInteger());
    else if (accion == QLatin1String("CargarPermisos"))
        startSession();
    else if (accion == QLatin1String("ActualizaProgreso"))
        showProgress(message);
}

void MainWindowController::showProgress(TOParser& message)
{
    MainWindowView& window = m_services.window;
    const QString visible = message.Value(QStringLiteral("visible"));
    // Only the exact texts 1 and 0 change visibility; any other value leaves it as it is. Minimum,
    // maximum and position are set in every case.
    if (visible == QLatin1String("1"))
        window.setProgressVisible(true);
    else if (visible == QLatin1String("0"))
        window.setProgressVisible(false);
    window.setProgressMinimum(toInt(message.FieldByName(QStringLiteral("minimo")).AsInteger()));
    window.setProgressMaximum(toInt(message.FieldByName(QStringLiteral("maximo")).AsInteger()));
    window.setProgressPosition(toInt(message.FieldByName(QStringLiteral("progreso")).AsInteger()));
}

// --- session start ------------------------------------------------------------------------

void MainWindowController::startSession()
{
    // The order matters: the local model comes before preferences and translation. Permissions
    // load before the navigator fill, which filters by them, and the ribbon is set last, for no
    // document.
    try {
        m_services.window.hideLogin();
        PControl.ModeloNegocioLocal = true;
        if (EstaEnLista(PControl.NombreEspacioTrabajo, QStringLiteral("QUENDA_CHILE_QA")))
            m_services.steps.applySkin(QStringLiteral("Office2007Pink"));
        m_services.steps.downloadLocalModel();
        m_services.steps.loadPreferences();
        m_services.steps.translate();
        CargarPermisosUsuario();
        CargarAccesoRapido();
        ActualizarBotones(NoDocumentType);
    } catch (...) {
        // The login form shows the error; it must be there to show it and to try again.
        try {
            resetSession();
        } catch (...) {
            // The first error is the one the user needs to see.
        }
        m_services.window.MostrarLogin();
        // The caught exception is rethrown only after the login form is shown again, so the caller
        // still sees the failure.
        throw;
    }
}

// Undoes startSession. It clears the local-model flag, empties the permissions and republishes
// them so PControl no longer carries the old rows, clears and hides the navigator, and then lets
// the session steps reset their own state.
void MainWindowController::resetSession()
{
    PControl.ModeloNegocioLocal = false;
    m_permissions.close();
    publishPermissions();
    m_navigator.clear();
    m_services.window.hideNavigator();
    m_services.steps.resetSession();
}

// --- permissions and navigator ------------------------------------------------------------

void MainWindowController::CargarPermisosUsuario()
{
    RibbonTarget& ribbon = m_services.ribbon;
    // The secured ribbon items are hidden, and blConfigurar disabled, before the permissions are
    // reloaded.
    for (const char* item : { "dxEmpleados", "dxGrupos", "dxOrigenDeDatos", "dxConjuntoDeDatos", "dxReporte",
             "dxCubo", "dxIndicador", "dxDiagrama", "dxTabla", "dxFlujo", "dxFormulario", "bSeguridad" })
        ribbon.setItemVisible(QLatin1String(item), false);
    ribbon.setItemEnabled(QStringLiteral("blConfigurar"), false);
    m_services.window.setStatusText(
        3, QStringLiteral("[ %1 - %2]").arg(PControl.NombreEspacioTrabajo, PControl.NombrePersona));

    // The emptied table is published first, so PControl never holds the previous user's rows while
    // the query runs. If userPermissions throws, the empty set stays published.
    m_permissions.reset();
    publishPermissions();
    const QVector<PermissionRow> rows = m_services.data.userPermissions(PControl.IdUsuario);
    for (const PermissionRow& row : rows)
        m_permissions.append(row);
    publishPermissions();
}

void MainWindowController::publishPermissions()
{
    // The documents check their commands against the program state's copy.
    if (!PControl.Permisos)
        PControl.Permisos = std::make_shared<MemTable>();
    m_permissions.writeTo(*PControl.Permisos);
    PControl.permissions = &m_permissions;
}

void MainWindowController::CargarAccesoRapido()
{
    // A fresh model is built and only then assigned, so a failure in any source leaves the
    // previous navigator and window unchanged.
    NavigatorModel model;
    for (const NavigatorSource& source : NavigatorBuilder::sources()) {
        NavigatorBuilder::addSource(
            model, source, m_services.data.navigableDefinitions(source.tabla), m_permissions);
    }
    // The stored translation is applied on every fill, so names stay translated after a reload.
    if (m_navigatorTranslation)
        model.translate(m_navigatorTranslation);
    m_navigator = model;
    m_services.window.showNavigator(m_navigator);
}

void MainWindowController::setNavigatorTranslation(std::function<QString(const QString& name)> text)
{
    m_navigatorTranslation = std::move(text);
    // Before the first fill there is nothing to translate; the function is kept and
    // CargarAccesoRapido applies it. An empty function is stored too, and it stops later
    // translation.
    if (m_navigator.isEmpty() || !m_navigatorTranslation)
        return;
    m_navigator.translate(m_navigatorTranslation);
    m_services.window.navigatorFiltered(m_navigator);
}

void MainWindowController::FiltrarAccesoRapido(const QString& text)
{
    m_navigator.filter(text);
    m_services.window.navigatorFiltered(m_navigator);
}

void MainWindowController::NavegadorItemClick(const QString& hint)
{
    // The item's hint is a message with Tipo and Id fields, opened the same way as a MostrarObjeto
    // request.
    TOParser message(hint);
    MostrarObjeto(toInt(message.FieldByName(QStringLiteral("Tipo")).AsInteger()),
        message.FieldByName(QStringLiteral("Id")).AsInteger());
}

// --- ribbon -------------------------------------------------------------------------------

DocumentView* MainWindowController::DocumentoActivo() const
{
    const DocumentTab* tab = m_tabs.active();
    // Only a document of a viewer kind counts. An empty tab or another document yields null, which
    // the ribbon treats as no document.
    if (!tab || !tab->document || !isViewer(tab->document->documentKind()))
        return nullptr;
    return tab->document;
}

bool MainWindowController::PerteneceAGrupo(qint64 groupId)
{
    return m_services.data.belongsToGroup(groupId, PControl.IdUsuario);
}

void MainWindowController::ActualizarBotones(int type)
{
    // Everything the ribbon rules read goes into one RibbonInputs, and the state is then computed
    // and applied in one step.
    RibbonInputs in;
    in.type = type;
    in.permissions = &m_permissions;
    in.workspace = PControl.NombreEspacioTrabajo;
    in.userId = PControl.IdUsuario;
    // The open record id comes from whichever viewer class the active document is; only a form
    // adds its design state.
    if (DocumentView* doc = DocumentoActivo()) {
        in.document = doc->documentKind();
        if (auto* dataSet = dynamic_cast<DataSetViewer*>(doc))
            in.actualId = dataSet->ActualId();
        else if (auto* cube = dynamic_cast<CubeViewer*>(doc))
            in.actualId = cube->ActualId();
        else if (auto* form = dynamic_cast<FormViewer*>(doc)) {
            in.actualId = form->ActualId();
            in.designState = form->EstadoDiseno();
        }
    }
    if (RibbonState::customerWorkspace(in.workspace)) {
        // A failed membership query must not leave the ribbon half updated: it counts as
        // not a member.
        try {
            in.inGroup62 = PerteneceAGrupo(62);
        } catch (const std::exception& e) {
            log(QStringLiteral("PerteneceAGrupo 62: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    RibbonState::compute(in).applyTo(m_services.ribbon);
}

// --- tabs ---------------------------------------------------------------------------------

TabKey MainWindowController::CrearPestana()
{
    // The tab active before this one is remembered, so loadInto can return to it when a failed
    // load drops the new tab.
    m_activeBeforeCreate = m_tabs.activeKey();
    const TabKey key = m_tabs.create().key;
    m_services.window.addTab(key);
    // The model's active key is set before the window activates the page. If the window reports
    // that activation through tabActivated, it returns at once.
    m_tabs.setActive(key);
    m_services.window.activateTab(key);
    return key;
}

TabKey MainWindowController::CrearPestanaConImagen(std::optional<int> image)
{
    const TabKey key = CrearPestana();
    if (image) {
        // The image is stored on the tab and shown by the window; without one the tab keeps -1.
        m_tabs.find(key)->image = *image;
        m_services.window.setTabImage(key, *image);
    }
    return key;
}

void MainWindowController::setTag(TabKey key, int tag)
{
    if (DocumentTab* tab = m_tabs.find(key))
        tab->tag = tag;
}

void MainWindowController::setTabCaption(TabKey key, const QString& caption)
{
    if (DocumentTab* tab = m_tabs.find(key)) {
        tab->caption = caption;
        m_services.window.setTabCaption(key, caption);
    }
}

void MainWindowController::setDocument(TabKey key, DocumentView* document)
{
    m_tabs.find(key)->document = document;
}

// Runs load and returns whether the tab still exists afterwards. When load throws, loaded decides:
// false drops the tab without a ribbon update and goes back to the tab active before CrearPestana,
// and true shows the document the tab already holds. Either way the exception is rethrown.
bool MainWindowController::loadInto(
    TabKey key, const std::function<void()>& load, const std::function<bool()>& loaded)
{
    try {
        load();
    } catch (...) {
        const DocumentTab* tab = m_tabs.find(key);
        if (!tab)
            throw;
        if (!loaded()) {
            const TabKey before = m_activeBeforeCreate;
            dropTab(key, false);
            // The drop may already have activated a neighbour, so the earlier tab is activated
            // only if it still exists and is not active yet.
            if (before != 0 && m_tabs.find(before) && m_tabs.activeKey() != before) {
                m_tabs.setActive(before);
                m_services.window.activateTab(before);
            }
        } else if (tab->document) {
            // Loaded, then its own run failed: the document stays on its tab, as built.
            m_services.window.showDocument(key, tab->document);
        }
        throw;
    }
    // A document may close its own tab while it loads.
    return m_tabs.find(key) != nullptr;
}

void MainWindowController::dropTab(TabKey key, bool recomputeRibbon)
{
    // The document is told it is closing while its tab is still in the list.
    if (const DocumentTab* tab = m_tabs.find(key); tab && tab->document)
        tab->document->closing();
    const bool wasActive = m_tabs.activeKey() == key;
    // remove yields a neighbour only when the dropped tab was active; otherwise the active tab
    // stays, and only the page file is handled after this.
    const TabKey next = m_tabs.remove(key);
    m_services.window.removeTab(key);
    // A generated page file belongs to its tab and is deleted with it.
    if (const auto page = m_generatedPages.find(key); page != m_generatedPages.end()) {
        QFile::remove(page.value());
        m_generatedPages.erase(page);
    }
    if (!wasActive)
        return;
    m_tabs.setActive(next);
    // With no tab left, no tab is activated and the active key stays 0.
    if (next != 0)
        m_services.window.activateTab(next);
    if (!recomputeRibbon)
        return;
    // The tab shown again is a change of tab: its rows may have changed while it was hidden,
    // by the very form that just closed. The close stands whatever the refresh meets, and the
    // document that asked for it is gone, so the window reports a failure.
    ribbonForActiveTab();
    guardEntry([this] { refresh(DocumentoActivo()); },
        [this](const QString& text) { m_services.window.showError(text); });
}

// Without a viewer on the active tab, the ribbon is set for no document.
void MainWindowController::ribbonForActiveTab()
{
    const DocumentView* doc = DocumentoActivo();
    ActualizarBotones(doc ? documentKindRow(doc->documentKind()).activeType : NoDocumentType);
}

void MainWindowController::CerrarPestanaActiva()
{
    // Nothing happens when no tab is active.
    if (m_tabs.activeKey() != 0)
        dropTab(m_tabs.activeKey(), true);
}

bool MainWindowController::documentCommand(const QString& item)
{
    return DocumentCommands::run(*this, item);
}

// Only notifies the documents and deletes the generated files; the tabs stay in the list. The map
// is cleared so the destructor does not delete the files again.
void MainWindowController::closeDocuments()
{
    for (const DocumentTab& tab : m_tabs.tabs())
        if (tab.document)
            tab.document->closing();
    for (const QString& file : std::as_const(m_generatedPages))
        QFile::remove(file);
    m_generatedPages.clear();
}

void MainWindowController::tabClosed(TabKey key)
{
    // A key no longer in the list is ignored, so no tab is dropped twice.
    if (m_tabs.find(key))
        dropTab(key, true);
}

void MainWindowController::tabActivated(TabKey key)
{
    // Re-activating the active tab or an unknown key does nothing. Key 0 is accepted and sets the
    // ribbon for no document.
    if (key == m_tabs.activeKey() || (key != 0 && !m_tabs.find(key)))
        return;
    m_tabs.setActive(key);
    if (!m_tabs.active()) {
        ActualizarBotones(NoDocumentType);
        return;
    }
    DocumentView* doc = DocumentoActivo();
    // A document that is not a viewer changes the active key but leaves the ribbon as it was.
    if (!doc)
        return;
    ActualizarBotones(documentKindRow(doc->documentKind()).activeType);
    // A tab shown again refreshes its data, since other tabs may have changed its rows.
    refresh(doc);
}

void MainWindowController::refresh(DocumentView* doc)
{
    // Only data-set and form viewers reload; any other document, or null, is left as it is.
    if (auto* dataSet = dynamic_cast<DataSetViewer*>(doc))
        dataSet->Actualizar();
    else if (auto* form = dynamic_cast<FormViewer*>(doc))
        form->ActualizarTodosLosConjuntosDeDatos();
}

// --- openers ------------------------------------------------------------------------------

void MainWindowController::MostrarObjeto(int type, qint64 id)
{
    // Type 0 only resets the ribbon. A type no kind stores, or a kind without show, does nothing.
    if (type == NoDocumentType)
        ActualizarBotones(NoDocumentType);
    else if (const DocumentKindRow* row = documentKindOfType(type); row && row->show)
        row->show(*this, id);
}

MainWindowController::Opened MainWindowController::open(DocumentKind kind, DocumentRequest request)
{
    // An image in the request wins over the kind's image. The caption is set before the load, so
    // the tab is named even when the load fails.
    const DocumentOpener& row = documentKindRow(kind).opener;
    const TabKey key = CrearPestanaConImagen(request.image ? request.image : row.image);
    if (!request.caption.isEmpty())
        setTabCaption(key, request.caption);
    // A kind's fixed tag replaces the creation serial, and it is read back into request.tabTag so
    // the viewer sees the final value.
    if (row.tag)
        setTag(key, *row.tag);
    // A kind without create leaves a bare tab, and the caller gets its key with no document.
    if (!row.create)
        return { key, nullptr };
    request.callback = callback();
    request.tabTag = m_tabs.find(key)->tag;
    DocumentView* viewer = nullptr;
    // Skipped when the kind has no caption function, no viewer was made or the tab has closed. A
    // null result keeps the current caption.
    const auto captionFromViewer = [&] {
        if (!row.caption || !viewer || !m_tabs.find(key))
            return;
        const QString caption = row.caption(*viewer, request, m_tabs.find(key)->caption);
        if (!caption.isNull())
            setTabCaption(key, caption);
    };
    bool opened = false;
    try {
        opened = loadInto(
            key,
            [&] {
                // A null viewer sends the tab to the placeholder page below instead of a document.
                viewer = row.create(m_services.viewers, key);
                if (!viewer)
                    return;
                setDocument(key, viewer);
                row.load(*viewer, request);
            },
            [&] { return viewer && row.loaded(*viewer, request); });
    } catch (...) {
        // A document that loaded its definition and then failed keeps its tab: it carries its
        // name, and the ribbon shows that tab's commands rather than the previous one's.
        if (m_tabs.find(key)) {
            captionFromViewer();
            ribbonForActiveTab();
        }
        throw;
    }
    // A document that closed its own tab while loading leaves nothing to show, and the caller gets
    // an empty Opened.
    if (!opened)
        return {};
    if (!viewer) {
        const QString caption = row.placeholderCaption(request);
        if (!caption.isNull())
            setTabCaption(key, caption);
        const QString text = row.placeholderText ? row.placeholderText(request) : QString();
        // Without a kind's own text, the standard text names the placeholder caption.
        m_services.window.showPlaceholder(key,
            text.isNull() ? QStringLiteral("%1: este documento aún no se puede mostrar").arg(caption) : text);
        return { key, nullptr };
    }
    captionFromViewer();
    // beforeShow runs after the caption and before the window shows the viewer.
    if (row.beforeShow)
        row.beforeShow(*viewer, request);
    m_services.window.showDocument(key, viewer);
    return { key, viewer };
}

void MainWindowController::MostrarConjuntoDeDatos(qint64 id)
{
    // When the customer hooks take the open, none of the logging or the ribbon update happens.
    if (m_customer->openDataSet(id))
        return;
    log(QStringLiteral("Inicio: Mostrar Conjunto de Datos"));
    log(QString(33, QLatin1Char('=')));
    // A failed open throws out of here. An open whose tab closed while loading returns early,
    // skipping the ribbon update and the closing log lines.
    if (!open(DocumentKind::DataSet, { .id = id }).tab)
        return;
    ActualizarBotones(objectTypeOf(DocumentKind::DataSet));
    log(QStringLiteral("Fin: Mostrar Conjunto de Datos"));
    log(QString(30, QLatin1Char('=')));
}

void MainWindowController::MostrarCubo(qint64 id)
{
    // The ribbon is set from the tab's tag, which the cube opener overwrites, and not from the
    // kind's object type.
    if (const DocumentTab* tab = m_tabs.find(open(DocumentKind::Cube, { .id = id }).tab))
        ActualizarBotones(tab->tag);
}

void MainWindowController::MostrarPaginaWeb(qint64 id)
{
    if (m_customer->openWebPage(id))
        return;
    open(DocumentKind::WebPage, { .id = id });
}

void MainWindowController::MostrarPaginaWebURL(const QString& url, const QString& caption)
{
    open(DocumentKind::WebPage, { .url = url, .caption = caption });
}

void MainWindowController::showGeneratedPage(const QString& file, const QString& caption)
{
    Opened opened;
    // The file belongs to the web-page tab from here on. It is kept in m_generatedPages when a
    // document shows it, and deleted at once otherwise, even when the open throws.
    try {
        // The dashboards' scripts, styles and logo come from the template host.
        opened = open(DocumentKind::WebPage,
            { .url = QUrl::fromLocalFile(file).toString(), .caption = caption, .remoteContent = true });
    } catch (...) {
        QFile::remove(file);
        throw;
    }
    // A placeholder tab or a tab closed while loading does not keep the file.
    if (opened.document && m_tabs.find(opened.tab))
        m_generatedPages.insert(opened.tab, file);
    else
        QFile::remove(file);
}

void MainWindowController::MostrarPestanaVacia()
{
    open(DocumentKind::Empty, {});
    // The ribbon follows the Empty kind's object type once open returns.
    ActualizarBotones(objectTypeOf(DocumentKind::Empty));
}

void MainWindowController::publishPreviousRecord()
{
    // The next form copies values from the active form's record table and live record, so both go
    // into PControl. Any other active viewer clears them; with no active viewer they stay as they
    // were.
    DocumentView* doc = DocumentoActivo();
    if (!doc)
        return;
    if (auto* form = dynamic_cast<FormViewer*>(doc)) {
        PControl.NombreDeTablaAnterior = form->recordTableName();
        PControl.ConjuntoDeDatosAnterior = form->ConjuntoDeDatos();
    } else {
        PControl.NombreDeTablaAnterior.clear();
        PControl.ConjuntoDeDatosAnterior.reset();
    }
}

void MainWindowController::MostrarFormulario(const QString& tabla, qint64 id, bool designing)
{
    publishPreviousRecord();
    std::optional<int> image = m_services.data.formImage(id);
    // The customer's image overrides the stored one only when the hook returns a value.
    if (const std::optional<int> customer = m_customer->formImage(id))
        image = customer;
    // Record 1 of the formulario table opens the permission editor instead of a form.
    if (tabla == QLatin1String("formulario") && id == 1) {
        open(DocumentKind::PermissionEditor, { .image = image });
    } else if (const Opened form = open(
                   DocumentKind::Form, { .id = id, .table = tabla, .designing = designing, .image = image });
               form.document && designing) {
        // A form opened for design gets the suffix on the caption its opener set, and then its
        // layout customization starts.
        setTabCaption(form.tab, m_tabs.find(form.tab)->caption + QStringLiteral(" (diseño)"));
        static_cast<FormViewer*>(form.document)->Configurar();
    }
    // Whichever branch ran, the ribbon is set for the form type once it returns, and the customer
    // hook is told last.
    ActualizarBotones(objectTypeOf(DocumentKind::Form));
    m_customer->shownForm(tabla, id);
}

} // namespace corvel
