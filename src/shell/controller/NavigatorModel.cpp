#include "shell/controller/NavigatorModel.h"

namespace corvel {

NavigatorGroup& NavigatorModel::grupo(const QString& caption)
{
    for (NavigatorGroup& group : m_groups) {
        if (group.caption == caption)
            return group;
    }
    m_groups.append(NavigatorGroup { caption, {} });
    return m_groups.last();
}

void NavigatorModel::filtrar(const QString& text)
{
    const QString wanted = text.trimmed();
    for (NavigatorGroup& group : m_groups) {
        for (NavigatorItem& item : group.items)
            item.visible = wanted.isEmpty() || item.caption.contains(wanted, Qt::CaseInsensitive);
    }
}

} // namespace corvel
