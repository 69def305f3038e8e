#pragma once

#include <QString>

namespace corvel {

// The plain styles of the "Apariencia" list.
enum class TipoApariencia { Estandar, Plano, UltraPlano, Office2003 };

// What the program's look is made of at a moment: a named skin when skins are on, otherwise a
// plain style (or the desktop's own when native); the ribbon's colour scheme follows.
struct EstadoApariencia {
    bool skins = false;
    QString skin;
    TipoApariencia tipo = TipoApariencia::Estandar;
    bool nativo = false;
    QString esquemaCinta = QStringLiteral("Blue");

    bool operator==(const EstadoApariencia&) const = default;
};

} // namespace corvel
