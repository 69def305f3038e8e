#pragma once

class QWidget;

namespace corvel {

// The user's letter for a document window: the size whenever one is set, the family only
// when a name is set.
class UserFont {
public:
    static void apply(QWidget& window);
};

} // namespace corvel
