#pragma once

#include "shell/controller/RibbonTarget.h"

#include <QMap>
#include <QString>
#include <optional>

namespace corvel {

// A ribbon target that only remembers what was set, by component name: the stand-in for a
// ribbon without widgets, and what tests read the ribbon from.
class RibbonStateStore : public RibbonTarget {
public:
    void setItemVisible(const QString& item, bool visible) override { m_itemVisible[item] = visible; }
    void setItemEnabled(const QString& item, bool enabled) override { m_itemEnabled[item] = enabled; }
    void setGroupVisible(const QString& group, bool visible) override { m_groupVisible[group] = visible; }
    void setTabVisible(const QString& tab, bool visible) override { m_tabVisible[tab] = visible; }

    std::optional<bool> itemVisible(const QString& item) const { return find(m_itemVisible, item); }
    std::optional<bool> itemEnabled(const QString& item) const { return find(m_itemEnabled, item); }
    std::optional<bool> groupVisible(const QString& group) const { return find(m_groupVisible, group); }
    std::optional<bool> tabVisible(const QString& tab) const { return find(m_tabVisible, tab); }

private:
    static std::optional<bool> find(const QMap<QString, bool>& map, const QString& key)
    {
        const auto it = map.constFind(key);
        return it == map.cend() ? std::nullopt : std::optional<bool>(*it);
    }

    QMap<QString, bool> m_itemVisible;
    QMap<QString, bool> m_itemEnabled;
    QMap<QString, bool> m_groupVisible;
    QMap<QString, bool> m_tabVisible;
};

} // namespace corvel
