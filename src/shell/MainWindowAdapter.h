#pragma once

// The main window as its controller sees it (MainWindowPort): document tabs known by their key,
// the navigator's tree, the status panels and the login. It carries out the controller's calls
// with the tab widget's signals blocked, and hands the user's own actions (tab change, tab
// close, navigator click, filter) to the controller, each inside an error boundary that shows
// "Excepcion: %s". A class used from one thread.

#include "shell/controller/MainWindowPort.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPersistentModelIndex>
#include <functional>

class QAction;
class QModelIndex;
class QTabWidget;
class QToolButton;
class QTreeView;
class QWidget;

namespace corvel {

class MainWindowController;
class NavigatorItemModel;
class TFrmVantixPrincipal;

class MainWindowAdapter : public QObject, public MainWindowPort {
    Q_OBJECT
public:
    // Builds the navigator's tree, the filter button and the tab list into `window`.
    explicit MainWindowAdapter(TFrmVantixPrincipal& window, QObject* parent = nullptr);
    ~MainWindowAdapter() override;

    // Where the user's actions go; before that they change nothing.
    void attach(MainWindowController* controller) { m_controller = controller; }

    QTreeView* navigatorView() const { return m_tree; }
    NavigatorItemModel* navigatorItems() const { return m_items; }
    // The filter edit's button: clears the filter.
    QAction* filterButton() const { return m_filterButton; }
    // The corner button whose menu lists the open tabs.
    QToolButton* tabListButton() const { return m_tabList; }

    // The key of the tab at `index` (0 for none) and back (-1 for none).
    TabKey keyAt(int index) const;
    int indexOf(TabKey key) const;
    // The page of a tab, where the viewer factory parents the tab's document.
    QWidget* page(TabKey key) const;

    // MainWindowPort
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
    void closeWindow() override;
    void showLogin() override;
    void hideLogin() override;
    void showNavigator(const NavigatorModel& model) override;
    void hideNavigator() override;
    void navigatorFiltered(const NavigatorModel& model) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNavigator();
    void buildTabList();
    // Runs a user's action on the controller; a failure is shown, never passed to Qt.
    void guarded(const std::function<void(MainWindowController&)>& action);
    void openItem(const QModelIndex& index);
    void applyProgress();

    TFrmVantixPrincipal& m_window; // not owned
    QTabWidget* m_tabs; // the window's
    MainWindowController* m_controller = nullptr; // not owned
    NavigatorItemModel* m_items = nullptr;
    QTreeView* m_tree = nullptr;
    QAction* m_filterButton = nullptr;
    QToolButton* m_tabList = nullptr;
    QPersistentModelIndex m_lastOpen;
    QElapsedTimer m_sinceOpen;
    int m_progressMin = 0;
    int m_progressMax = 0;
    int m_progressPos = 0;
};

} // namespace corvel
