#pragma once

#include "documents/common/UserLayoutStore.h"

#include <functional>
#include <memory>

namespace corvel {

class Connection;

// configuracion_usuario in the local cache file, every value bound. The table is created when
// the file lacks it (the start-up file of a user whose cache is never rebuilt).
class CacheUserLayoutStore : public UserLayoutStore {
public:
    // A connection of its own to the cache file (UniDAC connection string).
    explicit CacheUserLayoutStore(const QString& connectionString);
    explicit CacheUserLayoutStore(std::shared_ptr<Connection> connection);
    ~CacheUserLayoutStore() override;

    std::optional<QString> read(const Clave& key) override;
    void save(const Clave& key, const QString& data) override;

    // Log lines ("Sentencia:", "Registros:", "Insertando Registro" ...); by default the
    // program's log.
    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

    static QString createStatement();

private:
    Connection& connection();
    void log(const QString& line) const;

    QString m_string;
    std::shared_ptr<Connection> m_connection;
    bool m_tableChecked = false;
    std::function<void(const QString&)> m_log;
};

} // namespace corvel
