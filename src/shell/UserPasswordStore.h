#pragma once

#include "shell/PasswordStore.h"

namespace corvel {

// The passwords of table `usuario` on data source 2, through the data-access object.
class UserPasswordStore : public PasswordStore {
public:
    std::optional<QString> storedDigest(qint64 userId) override;
    // The statement does not say how many rows it changed on every engine, so the row is read
    // back: 1 when it now holds `digest`, else 0.
    int updateDigest(qint64 userId, const QString& digest) override;
};

} // namespace corvel
