#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

namespace corvel {

// The cells of a workbook's first sheet, as the workbook reader program hands them over on its
// standard output. Rows and columns count from 1 as the sheet shows them; a cell outside the
// sheet, or never set, is empty.
//
// The answer: a line "CORVEL-WORKBOOK 1 <rows> <columns>", then per cell a line
// "<row> <column> <kind> <bytes>" followed by that many bytes of UTF-8 and a line feed (kind
// "i" a whole number, "d" a real, "t" a text), and the line "END". Anything else is refused.
class WorkbookSheet {
public:
    // The most rows and columns an answer may declare (the format's own limits).
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    WorkbookSheet() = default;
    // Raises CorvelError for a size outside 0..kMaxRows, 0..kMaxColumns.
    WorkbookSheet(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    qsizetype cellCount() const { return m_cells.size(); }

    // Null for an empty cell; qint64 or double for numbers; QString for texts and dates.
    QVariant value(int row, int column) const;
    // The cell as text: numbers in general form with "." whatever the locale.
    QString text(int row, int column) const;
    // Null, qint64, double and QString are kept; other values, and cells outside, raise.
    void setValue(int row, int column, const QVariant& value);

    QByteArray answer() const;
    // Raises CorvelError when the bytes are not a whole answer.
    static WorkbookSheet fromAnswer(const QByteArray& answer);

private:
    static qint64 key(int row, int column) { return qint64(row) * (kMaxColumns + 1) + column; }

    int m_rows = 0;
    int m_columns = 0;
    QHash<qint64, QVariant> m_cells;
};

} // namespace corvel
