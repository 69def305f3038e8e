#pragma once

#include <QString>
#include <QVector>

namespace corvel::tools {

// One workspace the workspace service knows: its central database, reached through this
// service's HTTP query service, or a Parametros_conexion document given as it stands.
struct WorkspaceEntry {
    QString code; // matched ignoring case
    QString databaseType; // "SQLITE" or "MYSQL"
    QString server, port, usuario, key, databaseName, tablePrefix;
    QString connectionParameters; // when set, sent as it stands ("{url}" becomes the query URL)
};

// The service's configuration file (JSON; paths relative to the file):
// { "data_folder": "...", "update_folder": "...", "pages_folder": "...", "error_status": 0, "record_file":
// "...", "statement_seconds": 30,
//   "workspaces": [ { "codigo": "DEMO", "tipo_base_datos": "SQLITE", "nombre_base": "central.db" } ] }
struct ServiceConfig {
    QString dataFolder; // SQLite files of the HTTP query service
    QString updateFolder; // version_actual.html and the setup files
    QString pagesFolder; // pages served under /paginas/; empty: none
    QString recordFile; // every request appended as one JSON line; empty: none
    int errorStatus = 0; // answer every request with this status when not 0
    int statementSeconds = 30; // how long one query request's statements may run together
    bool keepRequests = true; // also keep every request in memory, for requests()
    QVector<WorkspaceEntry> workspaces;

    // Raises CorvelError when the file cannot be read.
    static ServiceConfig load(const QString& path);
    const WorkspaceEntry* workspace(const QString& code) const;
};

} // namespace corvel::tools
