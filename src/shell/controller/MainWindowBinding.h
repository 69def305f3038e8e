#pragma once

namespace corvel {

class MainWindowController;
struct MainWindowSeams;

namespace MainWindowBinding {

// Plugs the controller into the main window's seams: the text callback, the ribbon state and
// the navigator fill. The controller must outlive the seams' use.
void attach(MainWindowController& controller, MainWindowSeams& seams);

} // namespace MainWindowBinding
} // namespace corvel
