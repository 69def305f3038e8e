#pragma once

namespace corvel {

class MainWindowController;
struct PrincipalSeams;

namespace PrincipalBinding {

// Plugs the controller into the main window's seams: the text callback, the ribbon state and
// the navigator fill. The controller must outlive the seams' use.
void conectar(MainWindowController& controller, PrincipalSeams& seams);

} // namespace PrincipalBinding
} // namespace corvel
