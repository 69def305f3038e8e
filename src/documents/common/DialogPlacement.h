#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace corvel {

// Where the pickers of the viewers open: centred on the screen of the window they belong to.
class DialogPlacement {
public:
    // The geometry of `window`'s screen, else of the primary one, else 1024 by 768.
    static QRect screenOf(QWidget* window);
    // Resizes `dialog` to `size` and centres it in `area`.
    static void centre(QWidget& dialog, const QSize& size, const QRect& area);
};

} // namespace corvel
