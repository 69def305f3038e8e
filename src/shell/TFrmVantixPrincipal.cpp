/*
 * Builds the main window's widgets and then passes control to MainWindowLifecycle::FormCreate. The
 * widgets are the ribbon bar, four status labels plus a hidden progress panel, a left navigator
 * dock with a filter row, and a stacked document area that holds a login page and the tab control.
 * Before FormCreate runs, the constructor wires the ribbon commands, the tray menu and the session
 * collaborators. Tab and navigator calls go straight to the adapter, status and progress calls set
 * widget state, and close, activation and quit are routed to the lifecycle. The login page starts
 * as a placeholder and is replaced by a real login form the first time MostrarLogin runs.
 */
#include "shell/TFrmVantixPrincipal.h"
#include "documents/MessageBoxService.h"
#include "platform/core/EntryGuard.h"
#include "platform/core/ErrorText.h"

#include "platform/core/CorvelError.h"
#include "platform/widgets/DockAutoHide.h"
#include "platform/widgets/RibbonBar.h"
#include "runtime/PControl.h"
#include "runtime/SystemEnvironment.h"
#include "shell/MainWindowCommands.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/RibbonStyleOptions.h"
#include "shell/TFrmAcercaDeCorvel.h"
#include "shell/TFrmCambioClave.h"
#include "shell/TFrmLogin.h"
#include "shell/UserPasswordStore.h"
#include "shell/cache/CacheRebuild.h"
#include "shell/preferences/MainWindowPreferences.h"
#include "shell/skins/MainWindowAppearance.h"
#include "shell/skins/QtAppearancePainter.h"
#include "shell/update/MainWindowUpdate.h"
#include "shell/update/UpdateService.h"
#include "shell/window/MainWindowAdapter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvel {

namespace {

// Stands in the document area until the login form is set.
QWidget* loginPlaceholder()
{
    // Created without a parent; addWidget in buildDocumentArea hands it to the stacked widget, and
    // setLoginForm deletes it explicitly.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("FrmLogin"));
    page->setStyleSheet(QStringLiteral("background: white;"));
    auto* title = new QLabel(QStringLiteral("Control de Acceso Corvel"), page);
    QFont font = title->font();
    font.setPointSize(18);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #2f5f9a;"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

} // namespace

TFrmVantixPrincipal::TFrmVantixPrincipal(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
    , m_lifecycle(std::make_unique<MainWindowLifecycle>(*this))
{
    setObjectName(QStringLiteral("FrmVantixPrincipal"));
    setWindowTitle(QStringLiteral("Vantix"));
    m_ribbonBar = new RibbonBar(&m_lifecycle->ribbon(), this);
    setMenuWidget(m_ribbonBar);
    buildStatusBar();
    buildNavigatorDock();
    buildDocumentArea();
    // Built only after the three build steps, so every widget it works on already exists.
    m_adapter = std::make_unique<MainWindowAdapter>(*this);
    connect(&m_lifecycle->ribbon(), &RibbonModel::triggered, this, &TFrmVantixPrincipal::onRibbonCommand);
    // Fires for every state change. onApplicationStateChanged ignores activation until the window
    // is visible.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        &TFrmVantixPrincipal::onApplicationStateChanged);
    // A quit that closes no window (end of the desktop session) still saves.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_lifecycle->FormClose(); });
    // The cache rebuild keeps its connection for the rest of the run.
    m_cache = std::make_unique<CacheRebuild>();
    m_update = std::make_unique<MainWindowUpdate>(*this);
    // The painter is shared with the appearance object, which is also held by shared_ptr so the
    // combo command can keep its own reference.
    auto painter = std::make_shared<QtAppearancePainter>();
    painter->setRibbon(m_ribbonBar);
    m_appearance = std::make_shared<MainWindowAppearance>(m_lifecycle->ribbon(), painter);
    // Needs m_appearance, which it captures for the combo command, so it must come after that
    // object is created.
    installCommands();
    buildTrayIcon();
    // The collaborators are raw pointers to objects this window owns, so they stay valid only as
    // long as the window exists.
    MainWindowLifecycle::Collaborators& parts = m_lifecycle->collaborators();
    parts.cache = m_cache.get();
    parts.update = m_update.get();
    parts.appearance = m_appearance.get();
    auto* preferences = new MainWindowPreferences(*this);
    parts.preferences = preferences;
    // Registered here because the preferences object exists only now. A std::exception from the
    // dialog becomes an error box.
    m_commands.add(QStringLiteral("dxBarLargeButton79"), [this, preferences] {
        try {
            preferences->ShowPreferences();
        } catch (const std::exception& e) {
            showError(exceptionText(e));
        }
    });
    // Runs last, after every collaborator and command is in place.
    m_lifecycle->FormCreate(arguments);
}

// Members are destroyed in reverse declaration order, so m_adapter goes first and m_lifecycle
// last. The child widgets are deleted later by the QWidget base destructor.
TFrmVantixPrincipal::~TFrmVantixPrincipal() = default;

RibbonModel& TFrmVantixPrincipal::ribbon() const
{
    return m_lifecycle->ribbon();
}

void TFrmVantixPrincipal::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    const QString texts[4] = { QString(), QString(), QStringLiteral("Vantix"), QStringLiteral("Usuario") };
    // A width of 0 leaves that panel unfixed; panels 0, 2 and 3 are fixed at 20, 300 and 200
    // pixels.
    const int widths[4] = { 20, 0, 300, 200 };
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(texts[i], bar);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        if (widths[i] > 0)
            m_panels[i]->setFixedWidth(widths[i]);
        bar->addWidget(m_panels[i]);
    }
    m_progressPanel = new QWidget(bar);
    m_progressPanel->setObjectName(QStringLiteral("panel4"));
    auto* layout = new QHBoxLayout(m_progressPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(m_progressPanel);
    m_progress->setObjectName(QStringLiteral("cxProgressBar1"));
    m_progress->setMaximumHeight(16);
    layout->addWidget(m_progress);
    // Stretch 1 lets the progress panel take the leftover width; it stays hidden until
    // setProgressVisible(true).
    bar->addWidget(m_progressPanel, 1);
    m_progressPanel->hide();
}

void TFrmVantixPrincipal::buildNavigatorDock()
{
    // fromUtf8 keeps the accented character of the title intact.
    m_navigatorDock = new QDockWidget(QString::fromUtf8("Acceso Rápido"), this);
    m_navigatorDock->setObjectName(QStringLiteral("dxDockPanel2"));
    // Without DockWidgetClosable the user cannot close the dock from its title bar; only
    // setNavigatorVisible hides it.
    m_navigatorDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* contents = new QWidget(m_navigatorDock);
    m_navigatorHost = new QWidget(contents);
    m_navigatorHost->setObjectName(QStringLiteral("dxNavBar1"));
    auto* hostLayout = new QVBoxLayout(m_navigatorHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    auto* filterPanel = new QWidget(contents);
    filterPanel->setObjectName(QStringLiteral("Panel1"));
    m_filterLabel = new QLabel(QStringLiteral("Filtro"), filterPanel);
    m_filterLabel->setObjectName(QStringLiteral("Label1"));
    m_filterEdit = new QLineEdit(filterPanel);
    m_filterEdit->setObjectName(QStringLiteral("cxButtonEdit1"));
    auto* filterLayout = new QHBoxLayout(filterPanel);
    // The filter edit ends 10 pixels inside the panel, whatever the panel's width.
    filterLayout->setContentsMargins(2, 2, 10, 2);
    filterLayout->addWidget(m_filterLabel);
    filterLayout->addWidget(m_filterEdit, 1);
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigatorHost, 1);
    layout->addWidget(filterPanel);
    m_navigatorDock->setWidget(contents);
    m_navigatorDock->setMinimumWidth(220);
    addDockWidget(Qt::LeftDockWidgetArea, m_navigatorDock);
    m_navigatorAutoHide = new DockAutoHide(m_navigatorDock, QStringLiteral("Ocultar Automaticamente"));
    m_navigatorAutoHide->setOpenWidth(200);
}

void TFrmVantixPrincipal::buildDocumentArea()
{
    m_documentArea = new QStackedWidget(this);
    m_documentArea->setObjectName(QStringLiteral("dxDockPanel3"));
    m_loginForm = loginPlaceholder();
    // Added first, so the login page is index 0 and the tab control is index 1.
    m_documentArea->addWidget(m_loginForm);
    m_pageControl = new QTabWidget(m_documentArea);
    m_pageControl->setObjectName(QStringLiteral("cxPageControl1"));
    m_pageControl->setTabsClosable(true);
    m_pageControl->setDocumentMode(true);
    m_pageControl->setMovable(true);
    m_documentArea->addWidget(m_pageControl);
    // The default handler deletes the page, because QTabWidget::removeTab does not delete it.
    m_tabCloseHandler = [this](int index) {
        QWidget* page = m_pageControl->widget(index);
        m_pageControl->removeTab(index);
        delete page;
    };
    // Goes through m_tabCloseHandler, so setTabCloseHandler can swap behaviour without
    // reconnecting. An empty handler makes the close button do nothing.
    connect(m_pageControl, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (m_tabCloseHandler)
            m_tabCloseHandler(index);
    });
    setCentralWidget(m_documentArea);
}

void TFrmVantixPrincipal::setLoginForm(QWidget* form)
{
    // Recorded before the swap, because removing the current page changes which page is current.
    const bool showing = m_documentArea->currentWidget() == m_loginForm;
    // Inserted at index 0, so the login form stays page 0 and the tabs page 1.
    m_documentArea->insertWidget(0, form);
    m_documentArea->removeWidget(m_loginForm);
    // removeWidget only detaches the widget, so the old page has to be deleted here.
    delete m_loginForm;
    m_loginForm = form;
    if (showing)
        m_documentArea->setCurrentWidget(form);
}

void TFrmVantixPrincipal::hideLogin()
{
    m_documentArea->setCurrentWidget(m_pageControl);
}

void TFrmVantixPrincipal::setTabCloseHandler(std::function<void(int)> handler)
{
    m_tabCloseHandler = std::move(handler);
}

QLabel* TFrmVantixPrincipal::statusPanel(int panel) const
{
    // Out-of-range indexes give null, which setStatusText then ignores.
    return panel >= 0 && panel < 4 ? m_panels[panel] : nullptr;
}

void TFrmVantixPrincipal::setProgressVisible(bool visible)
{
    m_progressPanel->setVisible(visible);
}

void TFrmVantixPrincipal::setProgressMinimum(int value)
{
    m_progressMin = value;
    applyProgress();
}

void TFrmVantixPrincipal::setProgressMaximum(int value)
{
    m_progressMax = value;
    applyProgress();
}

void TFrmVantixPrincipal::setProgressPosition(int value)
{
    m_progressPos = value;
    applyProgress();
}

void TFrmVantixPrincipal::applyProgress()
{
    // An empty range would make the bar a busy indicator: show it empty instead.
    if (m_progressMax <= m_progressMin) {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        return;
    }
    // Each setter calls this, so they can come in any order. Starting from min 0 and max 0, the
    // bar stays empty until the maximum exceeds the minimum.
    m_progress->setRange(m_progressMin, m_progressMax);
    // The position is clamped into the range: with min 0, max 100 and position 150, the bar shows
    // 100.
    m_progress->setValue(std::clamp(m_progressPos, m_progressMin, m_progressMax));
}

void TFrmVantixPrincipal::setApplicationTitle(const QString& title)
{
    // Sets the application-wide display name rather than this window's title directly.
    QGuiApplication::setApplicationDisplayName(title);
}

void TFrmVantixPrincipal::setNavigatorVisible(bool visible)
{
    m_navigatorDock->setVisible(visible);
}

void TFrmVantixPrincipal::setStatusText(int panel, const QString& text)
{
    if (QLabel* label = statusPanel(panel))
        label->setText(text);
}

void TFrmVantixPrincipal::setFilterCaption(const QString& caption)
{
    m_filterLabel->setText(caption);
}

void TFrmVantixPrincipal::MostrarLogin()
{
    // The form is built once; later calls only switch the page.
    if (!m_loginCreated) {
        m_loginCreated = true;
        TFrmLogin::Options options;
        // Only languageFile is set; every other option keeps its default.
        options.languageFile = m_lifecycle->languageFile();
        auto* login = new TFrmLogin(options, m_documentArea);
        login->setCallBackPrincipal(
            [this](const QString& message) { m_lifecycle->ProcesarMensaje(message); });
        setLoginForm(login);
    }
    m_documentArea->setCurrentWidget(m_loginForm);
}

void TFrmVantixPrincipal::showError(const QString& message)
{
    // Each error uses a temporary service parented to this window.
    MessageBoxService(this).showError(message);
}

void TFrmVantixPrincipal::closeWindow()
{
    close();
}

// --- tabs and navigator, carried out by the adapter ---------------------------------------

void TFrmVantixPrincipal::addTab(TabKey key)
{
    m_adapter->addTab(key);
}

void TFrmVantixPrincipal::activateTab(TabKey key)
{
    m_adapter->activateTab(key);
}

void TFrmVantixPrincipal::removeTab(TabKey key)
{
    m_adapter->removeTab(key);
}

void TFrmVantixPrincipal::setTabCaption(TabKey key, const QString& caption)
{
    m_adapter->setTabCaption(key, caption);
}

void TFrmVantixPrincipal::setTabImage(TabKey key, int image)
{
    m_adapter->setTabImage(key, image);
}

void TFrmVantixPrincipal::showDocument(TabKey key, DocumentView* document)
{
    m_adapter->showDocument(key, document);
}

void TFrmVantixPrincipal::showPlaceholder(TabKey key, const QString& text)
{
    m_adapter->showPlaceholder(key, text);
}

void TFrmVantixPrincipal::showNavigator(const NavigatorModel& model)
{
    m_adapter->showNavigator(model);
}

void TFrmVantixPrincipal::hideNavigator()
{
    m_adapter->hideNavigator();
}

void TFrmVantixPrincipal::navigatorFiltered(const NavigatorModel& model)
{
    m_adapter->navigatorFiltered(model);
}

void TFrmVantixPrincipal::closeEvent(QCloseEvent* event)
{
    // The close is never refused here: the event is accepted once FormClose returns.
    m_lifecycle->FormClose();
    event->accept();
}

void TFrmVantixPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    // Later show events return above. The activation is queued so that FormActivate runs after
    // this show event has finished.
    m_shownOnce = true;
    // The application may have become active before this window existed.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        QMetaObject::invokeMethod(
            this, [this] { m_lifecycle->FormActivate(); }, Qt::QueuedConnection);
}

void TFrmVantixPrincipal::onRibbonCommand(const QString& item)
{
    // guardEntry turns a failure inside the command into text, which is shown as an error box.
    guardEntry([&] { m_commands.run(item); }, [this](const QString& text) { showError(text); });
}

void TFrmVantixPrincipal::installCommands()
{
    MainWindowCommands::Services services;
    // Uses close(), so the command also goes through closeEvent and FormClose.
    services.closeWindow = [this] { close(); };
    services.about = [this] {
        TFrmAcercaDeCorvel about(MainWindowCommands::makerSite(), this);
        about.exec();
    };
    services.changePassword = [this] {
        UserPasswordStore store;
        // PControl.IdUsuario is read when the command runs, not when it is installed.
        TFrmCambioClave dialog(store, PControl.IdUsuario, this);
        dialog.exec();
    };
    services.checkUpdate = [this] {
        // The update collaborator may be null; in that case the command does nothing.
        if (UpdateService* update = m_lifecycle->collaborators().update)
            update->VerificarActualizacion(QString());
    };
    services.openExternal = [](const QString& target) {
        // A failed open throws, and guardEntry in onRibbonCommand turns the throw into an error
        // box.
        if (!EjecutarArchivo(target, QString(), QString()))
            throw CorvelError(QStringLiteral("no se pudo abrir %1").arg(target));
    };
    services.inform = [this](const QString& text) { MessageBoxService(this).showMessage(text); };
    services.makerSite = MainWindowCommands::makerSite();
    MainWindowCommands::install(m_commands, ribbon(), services);
    m_commands.add(QLatin1String(MainWindowAppearance::Combo),
        [appearance = m_appearance] { MainWindowAppearance::comboChanged(appearance); });
    // Created here, so styleOptions() can be used once the constructor has finished.
    m_styleOptions = std::make_unique<RibbonStyleOptions>(ribbon());
    m_commands.add(RibbonStyleOptions::items(), [this](const QString& item) { m_styleOptions->run(item); });
}

void TFrmVantixPrincipal::buildTrayIcon()
{
    m_trayMenu = new QMenu(this);
    // Restores the window, brings it to the front and hides the tray icon.
    m_trayMenu->addAction(QStringLiteral("Mostrar"), this, [this] {
        showNormal();
        activateWindow();
        m_trayIcon->hide();
    });
    m_trayMenu->addAction(QStringLiteral("Salir"), this, [this] { close(); });
    // Uses the window icon as it is at construction; an icon set later does not reach the tray.
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setObjectName(QStringLiteral("TrayIcon1"));
    m_trayIcon->setContextMenu(m_trayMenu);
}

void TFrmVantixPrincipal::onApplicationStateChanged(Qt::ApplicationState state)
{
    // The visibility check skips activation before the first show, which showEvent handles
    // instead.
    if (state == Qt::ApplicationActive && isVisible())
        m_lifecycle->FormActivate();
}

} // namespace corvel
