#pragma once

// Header only: the window tests that use it link Qt Widgets.

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace corvel::test {

// The first push button inside `window` whose text is `text`; null when there is none.
inline QPushButton* buttonWithText(QWidget* window, const QString& text)
{
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace corvel::test
