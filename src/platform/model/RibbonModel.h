#pragma once

// The ribbon as data: tabs hold groups, groups hold items, the application menu holds items.
// Every element is addressed by its unique component name; items exist on their own and may
// be linked into no group at all (they still carry caption, enabled and visible state,
// because translation and the ribbon state address them by name).
//
// QtCore only; a view (RibbonBar) draws it and follows its change signals.
// A class used from one thread.

#include "platform/model/RibbonElementKind.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace corvel {

struct RibbonElement {
    QString name;
    RibbonElementKind kind = RibbonElementKind::LargeButton;
    QString caption;
    bool visible = true;
    bool enabled = true;
    QString text; // value of a combo
    QStringList entries; // list of a combo
    int width = 0; // width of a combo in pixels, 0 for the view's default
    bool editable = false; // a combo whose text the user types
    bool checked = false;
    QStringList children; // tab: its groups; group: its items (in order)
};

class RibbonModel : public QObject {
    Q_OBJECT
public:
    explicit RibbonModel(QObject* parent = nullptr);

    // --- building (names are unique across tabs, groups and items; a repeated name raises) -
    void addTab(const QString& name, const QString& caption);
    void addGroup(const QString& tab, const QString& name, const QString& caption);
    // An item linked into no group; link it with linkItem.
    void addItem(const QString& name, RibbonElementKind kind, const QString& caption);
    // Adds an item and links it at the end of `group`.
    void addItem(const QString& group, const QString& name, RibbonElementKind kind, const QString& caption);
    void linkItem(const QString& group, const QString& item);
    void addToApplicationMenu(const QString& item);

    // --- reading ----------------------------------------------------------------------------
    bool contains(const QString& name) const { return m_elements.contains(name); }
    // The element by name; raises CorvelError for an unknown name.
    const RibbonElement& element(const QString& name) const;
    RibbonElementKind kind(const QString& name) const { return element(name).kind; }
    QString caption(const QString& name) const { return element(name).caption; }
    bool isVisible(const QString& name) const { return element(name).visible; }
    bool isEnabled(const QString& name) const { return element(name).enabled; }
    QString text(const QString& name) const { return element(name).text; }

    const QStringList& tabs() const { return m_tabs; }
    const QStringList& groups(const QString& tab) const;
    const QStringList& items(const QString& group) const;
    const QStringList& applicationMenu() const { return m_applicationMenu; }
    // Every element name in the order of creation.
    const QStringList& names() const { return m_order; }
    // The group an item is linked into, empty when none.
    QString groupOf(const QString& item) const { return m_groupOfItem.value(item); }
    // The tab a group belongs to.
    QString tabOf(const QString& group) const { return m_tabOfGroup.value(group); }

    QString activeTab() const { return m_activeTab; }

    // --- state (each setter raises CorvelError for an unknown name; no signal when nothing changes)
    void setCaption(const QString& name, const QString& caption);
    void setVisible(const QString& name, bool visible);
    void setEnabled(const QString& name, bool enabled);
    void setText(const QString& name, const QString& text);
    void setEntries(const QString& name, const QStringList& entries);
    void setWidth(const QString& name, int width);
    void setChecked(const QString& name, bool checked);
    void setEditable(const QString& name, bool editable);
    void setActiveTab(const QString& tab);

    // Reports a user action on an item: emits `triggered` unless the item is disabled or
    // hidden (a command the user cannot reach does not run); returns whether it was emitted.
    bool trigger(const QString& item);

signals:
    void elementChanged(const QString& name);
    void structureChanged();
    void activeTabChanged(const QString& tab);
    void triggered(const QString& item);

private:
    RibbonElement& mutableElement(const QString& name);
    void addElement(RibbonElement element);
    RibbonElement& requireKind(const QString& name, bool wantTab);

    QHash<QString, RibbonElement> m_elements;
    QHash<QString, QString> m_groupOfItem;
    QHash<QString, QString> m_tabOfGroup;
    QStringList m_order;
    QStringList m_tabs;
    QStringList m_applicationMenu;
    QString m_activeTab;
};

} // namespace corvel
