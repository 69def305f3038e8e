// Data-set text: a table read from the text, written and read again writes the same text,
// unless a text ends in "\" (the format's escapes cannot carry that one).
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/DataSetText.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTable table;
    try {
        DataSetText::read(fuzz::textOf(data, size), table);
    } catch (const CorvelError&) {
        return 0;
    }
    if (!table.isActive())
        return 0;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int field = 1; field < table.fieldCount(); ++field)
            if (table.fieldDef(field).kind == FieldKind::Text
                && table.textAt(row, field).endsWith(QLatin1Char('\\')))
                return 0;
    const QString written = DataSetText::write(table);
    MemTable again;
    try {
        DataSetText::read(written, again);
    } catch (const CorvelError& e) {
        fuzz::fail(
            "data-set text written by the writer is refused", e.message() + QLatin1Char('\n') + written);
    }
    fuzz::check(again.rowCount() == table.rowCount(), "data-set rows after a round trip", written);
    if (again.isActive())
        fuzz::check(DataSetText::write(again) == written, "data-set text written twice", written);
    return 0;
}
