#pragma once

#include "shell/controller/MainWindowData.h"

namespace corvel {

// The main window's reads through TvxQuery: permissions and group membership on data source 2,
// navigator definitions and form images on data source 1.
class QueryMainWindowData : public MainWindowData {
public:
    QVector<PermissionRow> userPermissions(qint64 userId) override;
    QVector<NavigatorDefinition> navigableDefinitions(const QString& tabla) override;
    std::optional<int> formImage(qint64 id) override;
    bool belongsToGroup(qint64 groupId, qint64 userId) override;
};

} // namespace corvel
