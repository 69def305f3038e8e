#pragma once

#include "shell/skins/EstadoApariencia.h"

namespace corvel {

// Paints the program with a look; tests record instead.
class AplicadorApariencia {
public:
    virtual ~AplicadorApariencia() = default;
    virtual void aplicar(const EstadoApariencia& estado) = 0;
};

} // namespace corvel
