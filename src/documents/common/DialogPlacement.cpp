/*
 * Finds the screen a dialog belongs on and centres the dialog in that area.
 */
#include "documents/common/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace corvel {

QRect DialogPlacement::screenOf(QWidget* window)
{
    QScreen* s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

void DialogPlacement::centre(QWidget& dialog, const QSize& size, const QRect& area)
{
    dialog.resize(size);
    // For example, a 400 by 300 dialog in the area (0,0,1920,1080), whose centre() is (959,539),
    // moves to (759,389).
    dialog.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace corvel
