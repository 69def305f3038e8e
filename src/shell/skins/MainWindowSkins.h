#pragma once

#include <memory>

namespace corvel {

class MainWindowAppearance;
class RibbonModel;
struct MainWindowSeams;

namespace MainWindowSkins {

// Plugs the look into the main window: the seam that shows or hides "Apariencia", and the
// combo's choice, applied after the combo has finished its own handling. The look lives as
// long as the ribbon; the returned pointer lets the session start apply a skin.
std::shared_ptr<MainWindowAppearance> attach(MainWindowSeams& seams, RibbonModel& cinta);

} // namespace MainWindowSkins
} // namespace corvel
