/*
 * Connects the main window's tab widget and navigator tree to a MainWindowController. Each page
 * stores its tab key as a dynamic property, so keyAt and indexOf scan the pages instead of keeping
 * a map. Calls from the controller run with the tab widget's signals blocked. User actions (tab
 * change, tab close, navigator click or Enter, filter entry or clear) go through guarded, which
 * does nothing until attach supplies a controller and sends failures to the window's error box.
 */
#include "shell/window/MainWindowAdapter.h"

#include "documents/common/DocumentView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/EntryGuard.h"
#include "shell/controller/MainWindowController.h"
#include "shell/controller/NavigatorItemModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace corvel {

namespace {

// The property name under which addTab stores each page's key; keyAt reads it back.
const char* const TabKeyProperty = "corvelTabKey";

// The tab pictures by image number; numbers past the list show none.
QIcon tabImage(int image)
{
    // Twelve entries matched to images 0 to 11 by position. For example, 5 gives the detailed-view
    // picture, while 12 or -1 give an empty icon.
    static const std::array<QStyle::StandardPixmap, 12> pictures = {
        QStyle::SP_FileIcon,
        QStyle::SP_DirIcon,
        QStyle::SP_DriveHDIcon,
        QStyle::SP_ComputerIcon,
        QStyle::SP_DesktopIcon,
        QStyle::SP_FileDialogDetailedView, // data sets
        QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogInfoView,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_MessageBoxInformation,
        QStyle::SP_DialogSaveButton,
        QStyle::SP_DirHomeIcon,
    };
    if (image < 0 || image >= int(pictures.size()))
        return {};
    return QApplication::style()->standardIcon(pictures[size_t(image)]);
}

} // namespace

MainWindowAdapter::MainWindowAdapter(MainWindowFrame& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_tabs(window.cxPageControl1())
{
    buildNavigator();
    buildTabList();
    // An index of -1 reaches the controller as key 0 through keyAt.
    connect(m_tabs, &QTabWidget::currentChanged, this,
        [this](int index) { guarded([&](MainWindowController& c) { c.tabActivated(keyAt(index)); }); });
}

void MainWindowAdapter::attach(MainWindowController* controller)
{
    m_controller = controller;
    if (!controller) {
        // An empty handler lets the window remove a closed tab and its page itself, as
        // MainWindowFrame describes.
        m_window.setTabCloseHandler({});
        return;
    }
    // With a controller attached, closing a tab only passes its key to the controller; the page
    // stays until removeTab is called.
    m_window.setTabCloseHandler(
        [this](int index) { guarded([&](MainWindowController& c) { c.tabClosed(keyAt(index)); }); });
}

void MainWindowAdapter::buildNavigator()
{
    QWidget* host = m_window.navigatorHost();
    // The model is parented to the adapter and the tree to the host, so each is deleted with its
    // parent.
    m_items = new NavigatorItemModel(this);
    m_tree = new QTreeView(host);
    m_tree->setObjectName(QStringLiteral("dxNavBar1Vista"));
    m_tree->setModel(m_items);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setExpandsOnDoubleClick(false);
    // The filter lets Enter on the tree open the current item through eventFilter.
    m_tree->installEventFilter(this);
    host->layout()->addWidget(m_tree);
    // Single clicks open items; expand-on-double-click is off, and openItem ignores a quick second
    // click on the same item.
    connect(m_tree, &QTreeView::clicked, this, &MainWindowAdapter::openItem);

    QLineEdit* filter = m_window.cxButtonEdit1();
    connect(filter, &QLineEdit::returnPressed, this, [this, filter] {
        // The text is read when Enter is pressed and passed as it is, including when it is empty.
        const QString text = filter->text();
        guarded([&](MainWindowController& c) { c.FiltrarAccesoRapido(text); });
    });
    m_filterButton = filter->addAction(
        QApplication::style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_filterButton->setObjectName(QStringLiteral("cxButtonEdit1Boton"));
    // Clearing the edit emits no returnPressed, so the empty filter is sent explicitly.
    connect(m_filterButton, &QAction::triggered, this, [this, filter] {
        filter->clear();
        guarded([](MainWindowController& c) { c.FiltrarAccesoRapido(QString()); });
    });
}

void MainWindowAdapter::buildTabList()
{
    m_tabList = new QToolButton(m_tabs);
    m_tabList->setObjectName(QStringLiteral("cxPageControl1Lista"));
    m_tabList->setArrowType(Qt::DownArrow);
    m_tabList->setAutoRaise(true);
    m_tabList->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_tabList);
    m_tabList->setMenu(menu);
    // The menu is rebuilt each time it opens, so its entries match the tabs open at that moment
    // and the check mark sits on the current index.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (int i = 0; i < m_tabs->count(); ++i) {
            QAction* entry = menu->addAction(m_tabs->tabIcon(i), m_tabs->tabText(i));
            entry->setCheckable(true);
            entry->setChecked(i == m_tabs->currentIndex());
            // The change of tab reaches the controller through currentChanged.
            connect(entry, &QAction::triggered, m_tabs, [this, i] { m_tabs->setCurrentIndex(i); });
        }
    });
    m_tabs->setCornerWidget(m_tabList, Qt::TopRightCorner);
}

void MainWindowAdapter::guarded(const std::function<void(MainWindowController&)>& action)
{
    if (!m_controller)
        return;
    // guardEntry runs the action and passes any failure text to the window's error box. The null
    // check above makes every user action a no-op while detached.
    guardEntry([&] { action(*m_controller); }, [this](const QString& text) { m_window.showError(text); });
}

void MainWindowAdapter::openItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // An item without hint text is treated as a group header.
    const QString hint = index.data(NavigatorItemModel::HintRole).toString();
    if (hint.isEmpty()) {
        // A group folds and unfolds, as a group header does.
        m_tree->setExpanded(index, !m_tree->isExpanded(index));
        return;
    }
    // The second click of a double click opens nothing more.
    if (m_lastOpen == QPersistentModelIndex(index) && m_sinceOpen.isValid()
        && m_sinceOpen.elapsed() < QApplication::doubleClickInterval())
        return;
    // The timer restarts only on an accepted open. With a 400 ms interval, clicks at 0 and 200 ms
    // open once, and a click at 500 ms opens again because 500 ms have passed since the first
    // click.
    m_lastOpen = index;
    m_sinceOpen.start();
    guarded([&](MainWindowController& c) { c.NavegadorItemClick(hint); });
}

bool MainWindowAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main and keypad Enter keys open the current item; the event is consumed so the
        // tree does not also handle it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openItem(m_tree->currentIndex());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- tabs ---------------------------------------------------------------------------------

TabKey MainWindowAdapter::keyAt(int index) const
{
    // A negative index or a missing widget gives 0, the key for no tab.
    const QWidget* w = index >= 0 ? m_tabs->widget(index) : nullptr;
    return w ? w->property(TabKeyProperty).toLongLong() : 0;
}

int MainWindowAdapter::indexOf(TabKey key) const
{
    // A linear scan over the pages; if keys repeat, the first matching page wins.
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (keyAt(i) == key)
            return i;
    }
    return -1;
}

QWidget* MainWindowAdapter::page(TabKey key) const
{
    const int index = indexOf(key);
    return index < 0 ? nullptr : m_tabs->widget(index);
}

void MainWindowAdapter::addTab(TabKey key)
{
    // The page has no parent yet; QTabWidget::addTab reparents it, and the tab widget then owns
    // it. Its zero-margin layout is where showDocument and showPlaceholder add their widgets.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Pestana%1").arg(key));
    page->setProperty(TabKeyProperty, key);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Blocked so that adding the first tab, which becomes current, does not send tabActivated back
    // to the controller.
    const QSignalBlocker block(m_tabs);
    m_tabs->addTab(page, QString());
}

void MainWindowAdapter::activateTab(TabKey key)
{
    if (QWidget* p = page(key)) {
        // Blocked because the controller asked for this activation; a currentChanged here would
        // report it back as a user action.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentWidget(p);
    }
}

void MainWindowAdapter::removeTab(TabKey key)
{
    const int index = indexOf(key);
    if (index < 0)
        return;
    QWidget* p = m_tabs->widget(index);
    {
        const QSignalBlocker block(m_tabs);
        // QTabWidget::removeTab only takes the page out of the widget and does not delete it,
        // hence the deleteLater below.
        m_tabs->removeTab(index);
    }
    // The document on it may be the one asking, still on the call stack: delete it later.
    p->hide();
    p->deleteLater();
}

void MainWindowAdapter::setTabCaption(TabKey key, const QString& caption)
{
    const int index = indexOf(key);
    // An unknown key is ignored, here and in setTabImage.
    if (index >= 0)
        m_tabs->setTabText(index, caption);
}

void MainWindowAdapter::setTabImage(TabKey key, int image)
{
    const int index = indexOf(key);
    if (index >= 0)
        m_tabs->setTabIcon(index, tabImage(image));
}

void MainWindowAdapter::showDocument(TabKey key, DocumentView* document)
{
    QWidget* p = page(key);
    // The document must also be a QWidget; if it is not, or if the key is unknown, nothing is
    // shown.
    auto* widget = dynamic_cast<QWidget*>(document);
    if (!p || !widget)
        return;
    // The widget is added only once, so showing the same document again just shows it.
    if (p->layout()->indexOf(widget) < 0)
        p->layout()->addWidget(widget);
    widget->show();
}

void MainWindowAdapter::showPlaceholder(TabKey key, const QString& text)
{
    QWidget* p = page(key);
    if (!p)
        return;
    // Each call creates a new label, so repeated calls stack labels on the page.
    auto* label = new QLabel(text, p);
    label->setObjectName(QStringLiteral("Marcador"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Disabled so that the label draws in the style's disabled colours.
    label->setEnabled(false);
    p->layout()->addWidget(label);
    label->show();
}

// --- navigator ----------------------------------------------------------------------------

void MainWindowAdapter::showNavigator(const NavigatorModel& model)
{
    m_items->setNavigator(model);
    // Every group is expanded after each new model, here and in navigatorFiltered.
    m_tree->expandAll();
    m_window.setNavigatorVisible(true);
}

void MainWindowAdapter::hideNavigator()
{
    // An empty model clears the tree before the dock is hidden.
    m_items->setNavigator(NavigatorModel());
    m_window.setNavigatorVisible(false);
}

void MainWindowAdapter::navigatorFiltered(const NavigatorModel& model)
{
    // Unlike showNavigator, this leaves the dock's visibility as it is.
    m_items->setNavigator(model);
    m_tree->expandAll();
}

} // namespace corvel
