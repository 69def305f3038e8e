#pragma once

#include "shell/preferences/PreferencesTarget.h"

#include <QObject>

namespace corvel {

class TFrmVantixPrincipal;

// The main window's side of the preferences: its quick-access panel, skin selector and fonts,
// the load after the cache rebuild, the save at close and the ribbon button "Preferencias".
// Owned by the window.
class MainWindowPreferences : public QObject, public PreferencesTarget {
    Q_OBJECT
public:
    explicit MainWindowPreferences(TFrmVantixPrincipal& ventana);

    // Creates the window's instance and plugs it into the window's seams and ribbon.
    static MainWindowPreferences* instalar(TFrmVantixPrincipal& ventana);

    void CargarPreferencias();
    void GrabarPreferencias(int idUsuario, int tipoObjeto, int idObjeto, const QString& componente);
    // The dialog "Preferencias" over PControl's values.
    void MostrarPreferencias();

    // PreferencesTarget
    bool ocultarAutomaticamente() const override { return m_ocultar; }
    void setOcultarAutomaticamente(bool ocultar) override { m_ocultar = ocultar; }
    int anchoAccesoRapido() const override;
    void setAnchoAccesoRapido(int ancho) override;
    QString apariencia() const override;
    void AplicarLetra() override;

private:
    TFrmVantixPrincipal& m_ventana; // owns this
    // Auto-hide has no counterpart in the dock: the choice is kept and saved as it came.
    bool m_ocultar = false;
    int m_ancho = 200;
};

} // namespace corvel
