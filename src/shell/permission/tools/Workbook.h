#pragma once

#include <QString>
#include <QVariant>

namespace corvel {

// The first sheet of a workbook in the old binary spreadsheet format (.xls), read-only. Rows
// and columns count from 1 as the sheet shows them; a cell outside the sheet is empty.
class Workbook {
public:
    // Raises CorvelError when the file cannot be read as a workbook.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Null for an empty cell; qint64 or double for numbers; QString for texts and dates.
    QVariant value(int row, int column) const;
    // The cell as text: numbers in general form with "." whatever the locale.
    QString text(int row, int column) const;

private:
    const void* m_handle = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace corvel
