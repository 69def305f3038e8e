#pragma once

#include <QStringList>
#include <functional>

namespace corvel {

class WorkbookSheet;

// The two workbook loads of the budget tools: each row of the sheet becomes one update
// statement line (nothing is sent to a database). Texts are written as escaped literals and
// numbers as integers, each put in its place in one substitution, so no cell can change a
// statement's meaning (a cell's own "%1" stays as it is).
class WorkbookLoads {
public:
    // "Leyendo registro %d desde planilla, %d registros con cambios" after every row.
    using Progress = std::function<void(const QString&)>;

    // Rows 2, 3, ... until the first without a location (column 10); "DT" with "Regiones"
    // becomes "RG". Raises when a group, location or month is not a number.
    static QStringList payroll(const WorkbookSheet& workbook, int revision, const Progress& progress = {});
    // Rows 2, 3, ... until the first whose column 1 is empty; the row Id is 0 when column 1 is not
    // a number.
    static QStringList income(
        const WorkbookSheet& workbook, const QString& tabla, const Progress& progress = {});

    // A cell as the integer the load writes: empty is 0, a number is rounded, a text must be one.
    static qint64 integer(const WorkbookSheet& workbook, int row, int column);
    static QString progressText(int readCount, int writtenCount);
};

} // namespace corvel
