#pragma once

#include <QString>

namespace corvel {

// The update check; "SIN AVISO" says nothing when there is no newer version.
class UpdateService {
public:
    virtual ~UpdateService() = default;
    virtual void VerificarActualizacion(const QString& argument) = 0;
};

} // namespace corvel
