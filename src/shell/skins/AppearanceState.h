#pragma once

#include <QString>

namespace corvel {

// The plain styles of the "Apariencia" list.
enum class AppearanceKind { Standard, Flat, UltraFlat, Office2003 };

// What the program's look is made of at a moment: a named skin when skins are on, otherwise a
// plain style (or the desktop's own when native); the ribbon's colour scheme follows.
struct AppearanceState {
    bool skins = false;
    QString skin;
    AppearanceKind kind = AppearanceKind::Standard;
    bool native = false;
    QString ribbonScheme = QStringLiteral("Blue");

    bool operator==(const AppearanceState&) const = default;
};

} // namespace corvel
