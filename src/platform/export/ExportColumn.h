#pragma once

#include <QString>

namespace corvel {

struct ExportColumn {
    QString caption;
    int width = 100; // pixels, as the grid shows it
};

} // namespace corvel
