#pragma once

class QWidget;

namespace corvel {

struct PrincipalSeams;

namespace ActualizacionPrincipal {

// Plugs the update check into the main window's seams: its boxes are parented to `ventana`,
// which is closed once a setup program has started.
void conectar(PrincipalSeams& seams, QWidget& ventana);

} // namespace ActualizacionPrincipal
} // namespace corvel
