#pragma once

#include "platform/pivot/PivotLayout.h"

#include <QStringList>

namespace corvel {

// A cube's definition text as read: the pivot arrangement it gives, and the parts that were
// skipped because they could not be read (for the log).
struct CubeDefinition {
    PivotLayout layout;
    QStringList skipped;
};

} // namespace corvel
