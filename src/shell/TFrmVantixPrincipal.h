#pragma once

// The main window: the ribbon, the status bar, the dock "Acceso Rápido" and the document area
// (the login form first, then the document tabs). What it decides lives in MainWindowLifecycle;
// the window draws and forwards: MainWindowView is what that logic asks of it, and the window's
// adapter carries out the calls on its tabs and its navigator.

#include "shell/RibbonCommands.h"
#include "shell/controller/MainWindowView.h"
#include "shell/preferences/PreferencesWindow.h"
#include "shell/window/MainWindowFrame.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QDockWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSystemTrayIcon;
class QStackedWidget;
class QTabWidget;

namespace corvel {

class CacheRebuild;
class DockAutoHide;
class MainWindowAdapter;
class MainWindowAppearance;
class MainWindowLifecycle;
class MainWindowUpdate;
class RibbonBar;
class RibbonModel;
class RibbonStyleOptions;

class TFrmVantixPrincipal : public QMainWindow,
                            public MainWindowView,
                            public MainWindowFrame,
                            public PreferencesWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate with the program's arguments (without the program).
    explicit TFrmVantixPrincipal(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFrmVantixPrincipal() override;

    MainWindowLifecycle& lifecycle() const { return *m_lifecycle; }
    // The document tabs by key, the navigator's tree and where the user's actions on them go.
    MainWindowAdapter& adapter() const { return *m_adapter; }
    RibbonModel& ribbon() const override;
    RibbonBar* ribbonBar() const override { return m_ribbonBar; }
    // What each ribbon item does when clicked; the window's parts add their own.
    RibbonCommands& commands() { return m_commands; }
    const RibbonStyleOptions& styleOptions() const { return *m_styleOptions; }
    // The tray icon, never shown; its menu holds "Mostrar" and "Salir".
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }

    // The document area: page 0 the login form, page 1 the document tabs.
    QStackedWidget* dxDockPanel3() const { return m_documentArea; }
    QTabWidget* cxPageControl1() const override { return m_pageControl; }
    // Puts the login form in place of the placeholder (the window takes ownership).
    void setLoginForm(QWidget* form);
    QWidget* loginForm() const { return m_loginForm; }
    // What closing a document tab does; by default the tab and its page are removed.
    void setTabCloseHandler(std::function<void(int index)> handler) override;

    QDockWidget* dxDockPanel2() const override { return m_navigatorDock; }
    // The dock's "Ocultar Automaticamente" and its width when open.
    DockAutoHide* navigatorAutoHide() const override { return m_navigatorAutoHide; }
    // Where the navigator goes; empty until it is built.
    QWidget* navigatorHost() const override { return m_navigatorHost; }
    QLabel* Label1() const { return m_filterLabel; }
    QLineEdit* cxButtonEdit1() const override { return m_filterEdit; }

    QLabel* statusPanel(int panel) const;
    QProgressBar* cxProgressBar1() const { return m_progress; }
    // The dock "Acceso Rápido".
    void setNavigatorVisible(bool visible) override;
    QWidget* mainWidget() override { return this; }

    // MainWindowView
    void addTab(TabKey key) override;
    void activateTab(TabKey key) override;
    void removeTab(TabKey key) override;
    void setTabCaption(TabKey key, const QString& caption) override;
    void setTabImage(TabKey key, int image) override;
    void showDocument(TabKey key, DocumentView* document) override;
    void showPlaceholder(TabKey key, const QString& text) override;
    void setStatusText(int panel, const QString& text) override;
    void setProgressVisible(bool visible) override;
    void setProgressMinimum(int value) override;
    void setProgressMaximum(int value) override;
    void setProgressPosition(int value) override;
    void setApplicationTitle(const QString& title) override;
    void closeWindow() override;
    void showError(const QString& message) override;
    void MostrarLogin() override;
    void hideLogin() override;
    void showNavigator(const NavigatorModel& model) override;
    void hideNavigator() override;
    void navigatorFiltered(const NavigatorModel& model) override;
    void setFilterCaption(const QString& caption) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildStatusBar();
    void buildNavigatorDock();
    void buildDocumentArea();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onRibbonCommand(const QString& item);
    void installCommands();
    void buildTrayIcon();
    void applyProgress();

    std::unique_ptr<MainWindowLifecycle> m_lifecycle;
    // The session start's own parts; the preferences are a child of the window.
    std::unique_ptr<CacheRebuild> m_cache;
    std::unique_ptr<MainWindowUpdate> m_update;
    std::shared_ptr<MainWindowAppearance> m_appearance;
    RibbonCommands m_commands;
    std::unique_ptr<RibbonStyleOptions> m_styleOptions;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    RibbonBar* m_ribbonBar = nullptr;
    QStackedWidget* m_documentArea = nullptr;
    QWidget* m_loginForm = nullptr;
    QTabWidget* m_pageControl = nullptr;
    std::function<void(int)> m_tabCloseHandler;
    QDockWidget* m_navigatorDock = nullptr;
    DockAutoHide* m_navigatorAutoHide = nullptr; // child of the dock
    QWidget* m_navigatorHost = nullptr;
    QLabel* m_filterLabel = nullptr;
    QLineEdit* m_filterEdit = nullptr;
    QLabel* m_panels[4] = {};
    QWidget* m_progressPanel = nullptr;
    QProgressBar* m_progress = nullptr;
    int m_progressMin = 0;
    int m_progressMax = 0;
    int m_progressPos = 0;
    // Built after the widgets it works on; it reaches no member of the window when destroyed.
    std::unique_ptr<MainWindowAdapter> m_adapter;
    bool m_shownOnce = false;
    bool m_loginCreated = false; // MostrarLogin builds the form once
};

} // namespace corvel
