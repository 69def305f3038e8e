#pragma once

#include "shell/preferences/PreferencesTarget.h"

namespace corvel::test {

struct FakePreferencesTarget : PreferencesTarget {
    bool ocultar = false;
    int ancho = 200;
    QString skin = QStringLiteral("Azul");
    int letrasAplicadas = 0;
    bool ocultarAutomaticamente() const override { return ocultar; }
    void setOcultarAutomaticamente(bool o) override { ocultar = o; }
    int anchoAccesoRapido() const override { return ancho; }
    void setAnchoAccesoRapido(int a) override { ancho = a; }
    QString apariencia() const override { return skin; }
    void AplicarLetra() override { ++letrasAplicadas; }
};

} // namespace corvel::test
