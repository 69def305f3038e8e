#pragma once

#include <memory>

namespace corvel {

class AparienciaPrincipal;
class RibbonModel;
struct PrincipalSeams;

namespace SkinsPrincipal {

// Plugs the look into the main window: the seam that shows or hides "Apariencia", and the
// combo's choice, applied after the combo has finished its own handling. The look lives as
// long as the ribbon; the returned pointer lets the session start apply a skin.
std::shared_ptr<AparienciaPrincipal> conectar(PrincipalSeams& seams, RibbonModel& cinta);

} // namespace SkinsPrincipal
} // namespace corvel
