#pragma once

#include <QString>
#include <optional>

namespace corvel {

// Where the users' password digests live (table `usuario` of data source 2). The password
// change reads and writes through it, so it runs without a database in tests.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // Column `Clave` of the user's row; nullopt when the user has no row.
    virtual std::optional<QString> storedDigest(qint64 userId) = 0;
    // Sets `Clave` of the user's row; returns the number of rows the statement changed.
    virtual int updateDigest(qint64 userId, const QString& digest) = 0;
};

} // namespace corvel
