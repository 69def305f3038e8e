#pragma once

#include "documents/definitions/LayoutTree.h"

namespace corvel {

class LayoutEngine;

// Moves an arrangement between the layout text's tree and the layout engine a form draws,
// keeping everything either side holds (hidden items, captions, borders, indents, leaves).
class LayoutEngineText {
public:
    // Replaces the engine's tree by `tree` (the engine's root takes the tree root's name).
    static void load(const LayoutTree& tree, LayoutEngine& engine);
    // The engine's tree as the layout text keeps it.
    static LayoutTree read(const LayoutEngine& engine);
};

} // namespace corvel
