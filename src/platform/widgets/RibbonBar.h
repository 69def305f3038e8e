#pragma once

// Draws a RibbonModel: a row of tabs, under it the groups of the active tab with their large
// buttons, small buttons (stacked three high) and combos, and an application-menu button.
// Follows the model's change signals; a click on an enabled item calls RibbonModel::trigger
// and emits itemClicked with the item's component name.

#include "platform/core/DeferredCall.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace corvel {

class RibbonModel;

class RibbonBar : public QWidget {
    Q_OBJECT
public:
    // The colours the ribbon is drawn in (its colour scheme).
    struct Colours {
        QString background = QStringLiteral("#dfe9f5");
        QString pages = QStringLiteral("#eef4fb");
        QString border = QStringLiteral("#a9bfd6");
        QString caption = QStringLiteral("#3b5a7a");
        QString applicationButton = QStringLiteral("#2f5f9a");
    };

    explicit RibbonBar(RibbonModel* model, QWidget* parent = nullptr);

    RibbonModel* model() const { return m_model; }
    // The widget drawing an item, group or tab page; null when the element has none
    // (items linked into no group, application-menu entries).
    QWidget* widgetFor(const QString& name) const;
    QTabBar* tabBar() const { return m_tabBar; }
    QToolButton* applicationButton() const { return m_appButton; }
    QMenu* applicationMenu() const { return m_appMenu; }

    // Icons come from the freedesktop theme by name; the installed Breeze theme answers when the
    // desktop's own theme has none, so the look does not depend on the desktop.
    static void prepareIconTheme();

    void setColours(const Colours& colours);
    const Colours& colours() const { return m_colours; }

    // Rebuilds every widget from the model (done by itself after structure changes).
    void rebuild();

signals:
    void itemClicked(const QString& name);

private:
    void buildTabPage(const QString& tab);
    QFrame* buildGroup(const QString& group, QWidget* page);
    QWidget* buildItem(const QString& item, QWidget* group);
    void refreshTabBar();
    void refreshElement(const QString& name);
    void refreshItem(const QString& name);
    void click(const QString& name);
    void onTabBarChanged(int index);
    void onActiveTabChanged(const QString& tab);

    Colours m_colours;
    RibbonModel* m_model; // not owned
    QTabBar* m_tabBar;
    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QStackedWidget* m_pages; // owned by m_scroll
    QScrollArea* m_scroll;
    QHash<QString, QWidget*> m_widgets; // name -> item widget, group frame or tab page
    QHash<QString, QLabel*> m_groupLabels;
    QHash<QString, QComboBox*> m_combos;
    DeferredCall m_rebuild { this, [this] { rebuild(); } };
    bool m_syncingTabs = false;
};

} // namespace corvel
