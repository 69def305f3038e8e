#pragma once

#include <QList>
#include <QString>

namespace corvel {

// One entry of the permission editor's lists: the text shown and the number it stands for.
struct PermissionListItem {
    QString text;
    int id = 0;
    bool operator==(const PermissionListItem&) const = default;
};

using PermissionList = QList<PermissionListItem>;

} // namespace corvel
