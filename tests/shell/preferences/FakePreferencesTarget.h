/*
 * In-memory preferences target for tests: each override reads or writes a public field that a test
 * presets and then inspects directly.
 */
#pragma once

#include "shell/preferences/PreferencesTarget.h"

namespace corvel::test {

struct FakePreferencesTarget : PreferencesTarget {
    bool hide = false;
    int width = 200;
    QString skin = QStringLiteral("Azul");
    int appliedFonts = 0;
    bool autoHide() const override { return hide; }
    void setAutoHide(bool o) override { hide = o; }
    int quickAccessWidth() const override { return width; }
    void setQuickAccessWidth(int a) override { width = a; }
    QString appearance() const override { return skin; }
    // Only counts calls, so a test can check how many times fonts were applied.
    void AplicarLetra() override { ++appliedFonts; }
};

} // namespace corvel::test
