#pragma once

#include <QString>

namespace corvel {

// Statement texts the main window runs; numbers are formatted as integers, so no user text
// reaches them.
namespace MainWindowStatements {

// The user's granted functionalities on the application database; `prefix` is the table
// prefix of that data source.
QString userPermissions(const QString& prefix, qint64 userId);

// Whether the user is an active member of a group; the table carries its own prefix in the
// text and the data source's prefix is not added.
QString belongsToGroup(qint64 groupId, qint64 userId);

} // namespace MainWindowStatements
} // namespace corvel
