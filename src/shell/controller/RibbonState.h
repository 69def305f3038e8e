#pragma once

#include "documents/common/DocumentKind.h"

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace corvel {

class PermissionTable;
class RibbonTarget;

// What one ribbon update reads.
struct RibbonInputs {
    int type = 0; // object type the update is for
    std::optional<DocumentKind> document; // the active document, if any
    qint64 actualId = 0; // its ActualId
    bool designState = false; // a form viewer in design state
    const PermissionTable* permissions = nullptr;
    QString workspace;
    qint64 userId = 0;
    bool inGroup62 = false; // only asked in the customer's workspaces
};

// The ribbon commands a functionality code of the active definition enables: on when the user
// holds that code, off otherwise.
struct RibbonGrant {
    int code = 0;
    std::vector<const char*> items = {};
};

// What the ribbon update does for one object type, besides the steps every update runs.
struct RibbonRule {
    std::vector<RibbonGrant> grants = {};
    std::vector<const char*> hidden = {};
    std::vector<const char*> shown = {};
    std::vector<const char*> disabled = {};
    // Enabled whatever the grants while the active document is a form in design state.
    std::vector<const char*> enabledInDesign = {};
};

struct RibbonItemState {
    std::optional<bool> visible;
    std::optional<bool> enabled;
    friend bool operator==(const RibbonItemState&, const RibbonItemState&) = default;
};

// The complete result of one ribbon update: every item, group and tab it touches, with its
// final value; whatever is absent keeps the state a previous update left. Computed whole
// before anything is applied, so an update never stops half-way.
class RibbonState {
public:
    static RibbonState compute(const RibbonInputs& inputs);
    // The workspaces whose ribbon follows the customer rule (and so asks for group 62).
    static bool customerWorkspace(const QString& workspace);

    void applyTo(RibbonTarget& target) const;

    const QMap<QString, RibbonItemState>& items() const { return m_items; }
    const QMap<QString, bool>& groups() const { return m_groups; }
    const QMap<QString, bool>& tabs() const { return m_tabs; }

    RibbonItemState item(const QString& name) const { return m_items.value(name); }
    std::optional<bool> group(const QString& name) const;
    std::optional<bool> tab(const QString& name) const;

    void show(const QString& item) { m_items[item].visible = true; }
    void hide(const QString& item) { m_items[item].visible = false; }
    void enable(const QString& item, bool on) { m_items[item].enabled = on; }
    void setGroup(const QString& group, bool visible) { m_groups[group] = visible; }
    void setTab(const QString& tab, bool visible) { m_tabs[tab] = visible; }

private:
    QMap<QString, RibbonItemState> m_items;
    QMap<QString, bool> m_groups;
    QMap<QString, bool> m_tabs;
};

} // namespace corvel
