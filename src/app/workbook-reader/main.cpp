// corvel-workbook-reader FILE: writes the cells of the first sheet of a workbook in the old binary
// spreadsheet format (.xls) to standard output, in the answer form of WorkbookSheet. The client
// starts it for every workbook it reads: the library that reads the format does not survive every
// damaged file, and a crash here must not take the client with it.
// Exit codes: 0 the answer is written, 2 wrong arguments, 3 the file cannot be read as a workbook.

#include "platform/text/WorkbookSheet.h"

#include <cstdio>
#include <freexl.h>
#include <sys/resource.h>

using corvel::WorkbookSheet;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_READER_SANITIZED 1
#endif
#endif

void limitResources()
{
    // The client also stops a reader that takes too long; this stops one that spins or swells.
    const rlimit cpu { 120, 120 };
    setrlimit(RLIMIT_CPU, &cpu);
#ifndef CORVEL_READER_SANITIZED // the sanitizers reserve far more address space than they use
    const rlim_t memory = rlim_t(4) << 30;
    const rlimit space { memory, memory };
    setrlimit(RLIMIT_AS, &space);
#endif
}

QVariant cellValue(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return qint64(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return {};
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvel-workbook-reader FILE\n");
        return 2;
    }
    limitResources();
    const void* handle = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    const int rc = freexl_open(argv[1], &handle);
    if (rc != FREEXL_OK || freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK
        || rows > unsigned(WorkbookSheet::kMaxRows) || columns > WorkbookSheet::kMaxColumns) {
        std::fprintf(stderr, "corvel-workbook-reader: %s cannot be read (%d)\n", argv[1], rc);
        if (handle)
            freexl_close(handle);
        return 3;
    }
    WorkbookSheet sheet(static_cast<int>(rows), static_cast<int>(columns));
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, column, &cell) == FREEXL_OK)
                sheet.setValue(int(row) + 1, int(column) + 1, cellValue(cell));
        }
    }
    freexl_close(handle);
    const QByteArray answer = sheet.answer();
    return std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size())
            && std::fflush(stdout) == 0
        ? 0
        : 3;
}
