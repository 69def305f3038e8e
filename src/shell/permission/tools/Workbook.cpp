/*
 * Opens an .xls file through FreeXL, settles on its first worksheet and keeps its size. value()
 * maps 1-based sheet positions to FreeXL's 0-based cells and turns each cell type into a QVariant,
 * and text() renders that variant as a string.
 */
#include "shell/permission/tools/Workbook.h"

#include "platform/core/CorvelError.h"

#include <QFile>
#include <freexl.h>

namespace corvel {

Workbook::Workbook(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int rc = freexl_open(name.constData(), &m_handle);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (rc != FREEXL_OK || freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
        // The destructor does not run after a throw from the constructor, so the handle is closed
        // here before raising.
        if (m_handle)
            freexl_close(m_handle);
        throw CorvelError(QStringLiteral("No se puede leer la planilla %1 (código %2)").arg(path).arg(rc));
    }
    m_rows = int(rows);
    m_columns = int(columns);
}

Workbook::~Workbook()
{
    freexl_close(m_handle);
}

QVariant Workbook::value(int row, int column) const
{
    // Anything outside 1..rows and 1..columns answers a null variant; value(1, 1) reads FreeXL
    // cell (0, 0).
    if (row < 1 || column < 1 || row > m_rows || column > m_columns)
        return {};
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(m_handle, unsigned(row - 1), static_cast<unsigned short>(column - 1), &cell)
        != FREEXL_OK)
        return {};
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

QString Workbook::text(int row, int column) const
{
    const QVariant v = value(row, column);
    // Up to 15 significant digits with "." as the separator: 1234.5 gives "1234.5" and 3.0 gives
    // "3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace corvel
