#pragma once

#include "documents/definitions/LegacyLayoutEntry.h"

#include <QList>
#include <QString>

namespace corvel {

// The older layout form: a parameter line with "Items", numbered entries and the form's size.
struct LegacyLayout {
    QList<LegacyLayoutEntry> entries;
    int formWidth = 500; // 0 or missing reads as 500
    int formHeight = 200; // 0 or missing reads as 200

    // Entries 1 to "Items" in order; a count past the highest numbered kind or name is cut
    // to it.
    static LegacyLayout read(const QString& text);
    // True for a text in this form: no INI section header, and an "Items" or
    // "TipoComponente1" item.
    static bool isLegacyForm(const QString& text);
};

} // namespace corvel
