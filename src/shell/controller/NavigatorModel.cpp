/*
 * Holds the navigator's groups and items. grupo finds or appends a group, filter sets each item's
 * visible flag, and translate replaces captions. Each group and item keeps the name it was made
 * with, so translate looks texts up by that name even after its caption has changed.
 */
#include "shell/controller/NavigatorModel.h"

namespace corvel {

NavigatorGroup& NavigatorModel::grupo(const QString& caption)
{
    for (NavigatorGroup& group : m_groups) {
        if (group.caption == caption)
            return group;
    }
    // Caption and name start equal; after translate changes a caption, a lookup by the old text
    // misses it and appends a new group.
    m_groups.append(NavigatorGroup { caption, {}, caption });
    return m_groups.last();
}

void NavigatorModel::filter(const QString& text)
{
    // " sales " becomes "sales", which matches "Sales Q1" because case is ignored.
    const QString wanted = text.trimmed();
    for (NavigatorGroup& group : m_groups) {
        for (NavigatorItem& item : group.items)
            item.visible = wanted.isEmpty() || item.caption.contains(wanted, Qt::CaseInsensitive);
    }
}

void NavigatorModel::translate(const std::function<QString(const QString& name)>& text)
{
    auto translateOne = [&](QString& caption, const QString& name) {
        const QString translated = text(name);
        // An empty translation keeps the current caption.
        if (!translated.isEmpty())
            caption = translated;
    };
    for (NavigatorGroup& group : m_groups) {
        translateOne(group.caption, group.name);
        for (NavigatorItem& item : group.items)
            translateOne(item.caption, item.name);
    }
}

} // namespace corvel
