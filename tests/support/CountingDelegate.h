#pragma once

// Header only: the grid tests that use it link Qt Widgets.

#include "platform/widgets/GridRowDelegate.h"

namespace corvel::test {

// Counts the cells a grid measures, by any road.
class CountingDelegate : public GridRowDelegate {
public:
    using GridRowDelegate::GridRowDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        return GridRowDelegate::sizeHint(option, index);
    }
    mutable long measured = 0;
};

} // namespace corvel::test
