#pragma once

#include <QString>

namespace corvel {

class RibbonModel;

// The main window's ribbon as designed: every tab, group and item with its component name and
// caption, and the design-time visibility (tabs "Style Options" and "Calendario" and the
// button "Editar con Excel" never show). Behaviour is attached by name elsewhere.
class MainWindowRibbon {
public:
    static void build(RibbonModel& ribbon);
};

} // namespace corvel
