#pragma once

#include "shell/skins/AppearanceState.h"

namespace corvel {

// Paints the program with a look; tests record instead.
class AppearancePainter {
public:
    virtual ~AppearancePainter() = default;
    virtual void apply(const AppearanceState& state) = 0;
};

} // namespace corvel
