#pragma once

// The main window's document tabs known by their key and its navigator's tree: the part of
// MainWindowView that the window hands on. It carries out the controller's calls with the tab
// widget's signals blocked, and hands the user's own actions (tab change, tab close, navigator
// click, filter) to the controller, each inside an error boundary that shows "Excepcion: %s".
// The window owns it. A class used from one thread.

#include "shell/controller/DocumentTabs.h"
#include "shell/window/MainWindowFrame.h"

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

class DocumentView;
class MainWindowController;
class NavigatorItemModel;
class NavigatorModel;

class MainWindowAdapter : public QObject {
    Q_OBJECT
public:
    // Builds the navigator's tree, the filter button and the tab list into `window`.
    explicit MainWindowAdapter(MainWindowFrame& window, QObject* parent = nullptr);

    // Where the user's actions go, the closing of tabs included; before that, and after
    // detaching (null), they change nothing.
    void attach(MainWindowController* controller);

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

    // The window's MainWindowView calls on tabs and the navigator, as that interface says.
    void addTab(TabKey key);
    void activateTab(TabKey key);
    void removeTab(TabKey key);
    void setTabCaption(TabKey key, const QString& caption);
    void setTabImage(TabKey key, int image);
    void showDocument(TabKey key, DocumentView* document);
    void showPlaceholder(TabKey key, const QString& text);
    void showNavigator(const NavigatorModel& model);
    void hideNavigator();
    void navigatorFiltered(const NavigatorModel& model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNavigator();
    void buildTabList();
    // Runs a user's action on the controller; a failure is shown, never passed to Qt.
    void guarded(const std::function<void(MainWindowController&)>& action);
    void openItem(const QModelIndex& index);

    MainWindowFrame& m_window; // not owned
    QTabWidget* m_tabs; // the window's
    MainWindowController* m_controller = nullptr; // not owned
    NavigatorItemModel* m_items = nullptr;
    QTreeView* m_tree = nullptr;
    QAction* m_filterButton = nullptr;
    QToolButton* m_tabList = nullptr;
    QPersistentModelIndex m_lastOpen;
    QElapsedTimer m_sinceOpen;
};

} // namespace corvel
