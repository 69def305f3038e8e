#pragma once

// Paints the whole application: skins and plain styles on the Fusion style with a palette of
// their own, the native style with the desktop's own palette.

#include "shell/skins/AppearancePainter.h"

#include <QPalette>
#include <optional>

namespace corvel {

class QtAppearancePainter : public AppearancePainter {
public:
    // Remembers the style the application started with as the native one.
    QtAppearancePainter();
    void aplicar(const AppearanceState& estado) override;

    // The palette of a skin or plain style (not of the native look).
    static QPalette paleta(const AppearanceState& estado);
    const QString& estiloNativo() const { return m_estiloNativo; }

private:
    QString m_estiloNativo;
    std::optional<AppearanceState> m_aplicado;
};

} // namespace corvel
