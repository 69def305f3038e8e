#pragma once

#include "shell/cache/CacheService.h"

#include <QString>
#include <functional>
#include <memory>

namespace corvel {

class Connection;
class MemTable;
class TvxQuery;

// The rebuild of the local definition cache after every login: a fresh encrypted SQLite file
// below the per-user data folder with the workspace's definitions (data source 1) and every
// permission row (data source 2); data source 1 then points at it for the rest of the run.
// The file is written under another name and renamed over the previous one once complete, so a
// failed rebuild leaves the previous cache whole.
// The user with Id 1 keeps the central definitions database.
//
// Preferences and grid layouts saved in the cache's `configuracion_usuario` carry the
// workspace name in `Espacio_trabajo`; the rebuild brings those rows over from the previous
// file, so they survive a login. Rows without a workspace are dropped.
//
// A class used from the user-interface thread. While the tables are copied, a second thread writes
// each one into the new file as the next is read (CacheCopyPipeline).
class CacheRebuild : public CacheService {
public:
    CacheRebuild();
    ~CacheRebuild() override;

    // The folder of the cache file, ending with "/" (by default the per-user data folder
    // followed by "Dravik/Corvel/").
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    QString file() const { return m_folder + QStringLiteral("baselocal.db"); }
    // The file a rebuild writes before it takes the place of the previous one.
    QString newFile() const { return file() + QStringLiteral(".nuevo"); }

    void DescargarModeloLocal() override;
    // Empties the cache table and fills it with every row of the same table of data source
    // `sourceId` (with that source's table prefix), in one transaction.
    void CopiarTablaLocal(const QString& tabla, int sourceId);

    // The open cache connection after a rebuild (also served to data source 1).
    std::shared_ptr<Connection> connection() const { return m_connection; }

    static QString defaultFolder();
    static QString connectionString(const QString& folder);
    // The one-line Parametros_conexion XML of the cache for the connection text.
    static QString connectionParameters(const QString& connectString);

private:
    void prepareFolder();
    void releasePrevious(const QString& connectString);
    void createFile();
    std::unique_ptr<MemTable> readPreviousConfiguration(const QString& connectString);
    void build(const QString& connectString, const MemTable* configuration);
    void replacePrevious(const QString& connectString);
    void openConnection(const std::function<std::shared_ptr<Connection>()>& create);
    void createTables();
    // The rows of a central table (raises when the source cannot give them).
    static std::unique_ptr<TvxQuery> readTable(const QString& tabla, int sourceId);
    // The same from the table's own source; nullptr when a missing table may be left empty.
    static std::unique_ptr<TvxQuery> readCentral(const QString& tabla);
    // Runs on the copy's writing thread: it touches only the new file's connection.
    void writeCache(const QString& tabla, const MemTable& rows);

    QString m_folder;
    std::shared_ptr<Connection> m_connection;
};

} // namespace corvel
