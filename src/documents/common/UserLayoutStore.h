#pragma once

#include <QString>
#include <optional>

namespace corvel {

// Where a user's layouts of an object live: rows of configuracion_usuario keyed by user,
// object kind, object Id and component.
class UserLayoutStore {
public:
    struct Clave {
        qint64 employeeId = 0;
        int objectType = 0;
        qint64 objectId = 0;
        QString component;
    };

    virtual ~UserLayoutStore() = default;
    // `Datos` of the first row of the key; nullopt when there is none.
    virtual std::optional<QString> read(const Clave& key) = 0;
    // Updates the key's rows, or inserts one when there is none.
    virtual void save(const Clave& key, const QString& data) = 0;
};

} // namespace corvel
