#pragma once

#include <QSet>
#include <QString>

namespace corvel {

class MemTable;

// Copying a stored row into a form's record (`CopiarRegistro`).
class RecordCopy {
public:
    // Copies the current row of `row` into the current row of `record`, column by column
    // where the record has a field of the same name (letter case ignored). A value is
    // converted to the record field's type (a stored integer shown by a text field arrives as
    // its digits); a date-time of day zero at midnight empties the field. A value that cannot
    // be converted or copied leaves the field as it was and its name is added to `notLoaded`,
    // so a later update leaves that column alone.
    static void CopiarRegistro(MemTable& row, MemTable& record, QSet<QString>& notLoaded);
};

} // namespace corvel
