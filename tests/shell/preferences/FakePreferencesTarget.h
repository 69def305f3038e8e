#pragma once

#include "shell/preferences/PreferencesTarget.h"

namespace corvel::test {

struct FakePreferencesTarget : PreferencesTarget {
    bool ocultar = false;
    int width = 200;
    QString skin = QStringLiteral("Azul");
    int letrasAplicadas = 0;
    bool ocultarAutomaticamente() const override { return ocultar; }
    void setOcultarAutomaticamente(bool o) override { ocultar = o; }
    int quickAccessWidth() const override { return width; }
    void setQuickAccessWidth(int a) override { width = a; }
    QString apariencia() const override { return skin; }
    void AplicarLetra() override { ++letrasAplicadas; }
};

} // namespace corvel::test
