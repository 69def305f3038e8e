#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

enum class LayoutOrientation {
    Vertical,
    Horizontal,
    Pestanas, // each child group is a page, captioned with its title
};

// A group of the form's layout: children (groups or items, by name) shown side by side, one
// under the other, or as pages.
struct LayoutGroup {
    QString nombre;
    QString titulo;
    LayoutOrientation orientacion = LayoutOrientation::Vertical;
    bool oculto = false; // no frame and no caption
    QStringList hijos;

    bool operator==(const LayoutGroup&) const = default;
};

} // namespace corvel
