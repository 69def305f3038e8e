#pragma once

#include <QString>

namespace corvel {

class MemTable;

// The text scripts pass tables around in: sections ended by "|", items ended by ";" — the
// display labels, the type names, the sizes, then one section per record. ";" and "|" inside
// an item are written "\;" and "\|", the parameter line's escapes.
//
// Dates, times and date-times travel as days since 30 December 1899 (the fraction is the time
// of day) with "." as decimal separator; a NULL number or date travels as an empty item and
// reads back as NULL. Nothing depends on the process locale.
class DataSetText {
public:
    // Walks the table from its first row; the cursor ends past the last one. Every field but
    // RecId writes an item in every section.
    static QString write(MemTable& table);

    // Drops the table's fields and rows and rebuilds them from `text`. Fields are made for the
    // types "cadena" and "texto" (text of the given size), "entero", "real", "fecha" and
    // "fecha-hora"; items of any other type are skipped, so the other columns stay in place.
    // Made fields are named and labelled by section 1 and read-only (writes through a field
    // raise: a table is filled from its text). The cursor ends on the last record; a text
    // without records leaves the table closed.
    //
    // A size, integer, number or date that does not convert (a date is a day count from year 1
    // to 9999), a header section shorter than the
    // sizes, or a record longer than the type names raises CorvelError; the records before
    // that one stay, nothing of it is added.
    static void read(const QString& text, MemTable& table);
};

} // namespace corvel
