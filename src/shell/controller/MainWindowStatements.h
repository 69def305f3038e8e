#pragma once

#include <QString>

namespace corvel {

// Statement texts the main window runs; numbers are formatted as integers, so no user text
// reaches them.
namespace MainWindowStatements {

// The user's granted functionalities on the application database; `prefijo` is the table
// prefix of that data source.
QString permisosUsuario(const QString& prefijo, qint64 idUsuario);

// Whether the user is an active member of a group; the table carries its own prefix in the
// text and the data source's prefix is not added.
QString perteneceAGrupo(qint64 idGrupo, qint64 idUsuario);

} // namespace MainWindowStatements
} // namespace corvel
