#pragma once

class QWidget;

namespace corvel {

struct MainWindowSeams;

namespace MainWindowUpdate {

// Plugs the update check into the main window's seams: its boxes are parented to `ventana`,
// which is closed once a setup program has started.
void attach(MainWindowSeams& seams, QWidget& ventana);

} // namespace MainWindowUpdate
} // namespace corvel
