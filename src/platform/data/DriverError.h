#pragma once

#include "platform/core/CorvelError.h"

namespace corvel {

// A database driver's own failure: message() is what the user reads, the driver's text once
// inside our sentence; detail() is the driver's text alone.
class DriverError : public CorvelError {
public:
    explicit DriverError(const QString& detail)
        : DriverError(QStringLiteral("La base de datos respondió con un error: %1").arg(detail), detail)
    {
    }

    // The database could not be reached or opened.
    static DriverError unreachable(const QString& detail)
    {
        return { QStringLiteral("No se pudo conectar con la base de datos: %1").arg(detail), detail };
    }

    const QString& detail() const noexcept { return m_detail; }

private:
    DriverError(const QString& message, const QString& detail)
        : CorvelError(message)
        , m_detail(detail)
    {
    }

    QString m_detail;
};

} // namespace corvel
