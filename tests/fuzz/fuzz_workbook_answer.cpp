// The workbook reader's answer, as the client reads it from the child process: anything but a
// whole answer is refused with CorvelError, and what is accepted writes and reads back the same.
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "platform/text/WorkbookSheet.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorkbookSheet sheet;
    try {
        sheet = WorkbookSheet::fromAnswer(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const CorvelError&) {
        return 0;
    }
    for (int row = 0; row <= std::min(sheet.rows() + 1, 8); ++row)
        for (int column = 0; column <= std::min(sheet.columns() + 1, 8); ++column)
            sheet.text(row, column);
    const QByteArray written = sheet.answer();
    const WorkbookSheet again = WorkbookSheet::fromAnswer(written);
    fuzz::check(
        again.answer() == written, "workbook answer written and read again", QString::fromUtf8(written));
    fuzz::check(again.cellCount() == sheet.cellCount() && again.rows() == sheet.rows()
            && again.columns() == sheet.columns(),
        "workbook cells after a round trip", QString::fromUtf8(written));
    return 0;
}
