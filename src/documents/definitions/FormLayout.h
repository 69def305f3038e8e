#pragma once

#include "documents/definitions/LayoutComponent.h"
#include "documents/definitions/LayoutTree.h"
#include "documents/definitions/LegacyLayout.h"

#include <QList>
#include <QString>

namespace corvel {

// A form's layout text, read: the controls to create, their arrangement, and what the text
// held that this program does not interpret.
struct FormLayout {
    enum class Shape {
        Empty, // blank text: no control
        Ini, // sections of the layout and "Lista de Componentes"
        Previous, // the older parameter line with positions (`previous` holds it)
    };

    Shape shape = Shape::Empty;
    QList<LayoutComponent> components; // "Lista de Componentes", in number order
    LayoutTree tree;
    bool withLayout = false; // the text held an arrangement of ours
    // Sections written by other programs' layout controls, kept verbatim and written back
    // ahead of ours so that their arrangement is not lost for them.
    QString foreignSections;
    LegacyLayout previous;

    // Gives every component the viewer builds an item when the arrangement lacks one: placed
    // at the end of the root in entry order, captioned with its field for fields. This is the
    // arrangement of a text without ours.
    void fillTree();
    // The components in the order of their items in the arrangement (the order the writer
    // numbers them in); components without an item follow in list order.
    QList<LayoutComponent> componentsInOrder() const;
};

} // namespace corvel
