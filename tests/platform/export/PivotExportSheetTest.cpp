/*
 * Writes pivot engines' grids to .xlsx and reads each file back to check the layout: header rows,
 * row-field labels, subtotal and grand-total lines, merged spans, number formats and the frozen
 * pane. sheetLines renders the read-back cells as one "|"-joined line per row, and merges pulls
 * the merge ranges from the raw sheet XML, so each test compares whole text snapshots. The tables
 * and layouts come from the pivot fixture.
 */
#include "../pivot/PivotFixture.h"
#include "XlsxReadBack.h"

#include "platform/export/PivotExportSheet.h"
#include "platform/export/XlsxWriter.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvel {
namespace {

using test::XlsxReadBack;

QString columnName(int column)
{
    // Maps 0 to "A" and 4 to "E"; the tests read at most five columns, which stays within single
    // letters.
    return QString(QChar(u'A' + column));
}

// The whole sheet as text, one line per row, cells by "|", numbers as written.
QStringList sheetLines(const XlsxReadBack& x, int rows, int columns)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        // A missing cell comes back as a default Cell with an empty value. That is why blank cells
        // show as nothing between bars, and rows past the grid show as "||||".
        for (int c = 0; c < columns; ++c)
            cells.append(x.cells.value(columnName(c) + QString::number(r)).value);
        out.append(cells.join(u'|'));
    }
    return out;
}

QStringList merges(const XlsxReadBack& x)
{
    QStringList out;
    // Captures each mergeCell's ref in document order; the pattern needs ref to be the first
    // attribute, as written.
    static const QRegularExpression re(QStringLiteral("<mergeCell ref=\"([A-Z0-9:]+)\""));
    for (auto it = re.globalMatch(x.sheetXml); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

// Rows Region > Vendedor, columns Anio, data Monto, all expanded.
TEST(PivotExportSheet, WritesTheGridAsShownWithSpansAndTotals)
{
    auto table = test::pivotSales();
    PivotLayout layout = test::salesLayout();
    // The file carries this mask as "#,###.00", as checked below.
    layout.fields[0].displayFormat = QStringLiteral("#,#.00");
    PivotEngine engine;
    engine.setTable(table.get(), layout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cubo.xlsx"));
    XlsxWriter::write(PivotExportSheet(engine), path);
    const XlsxReadBack x = XlsxReadBack::read(path);

    // Fourteen rows are read, but the grid fills eleven; the three empty lines show nothing is
    // written past the grand total. A blank region gets the total line "Total ". Column sums: 2023
    // is 1 + 15 = 16, 2024 is 20 + 10 = 30, overall 46.
    EXPECT_EQ(sheetLines(x, 14, 5).join(u'\n'),
        QStringList({
                        "Monto||Anio||",
                        "Region|Vendedor|2023|2024|Total general",
                        "|Ana|1||1",
                        "Total ||1||1",
                        "Norte|Ana|10|20|30",
                        "|Beto|5||5",
                        "Total Norte||15|20|35",
                        "Sur|Ana||7|7",
                        "|Carla||3|3",
                        "Total Sur|||10|10",
                        "Total general||16|30|46",
                        "||||",
                        "||||",
                        "||||",
                    })
            .join(u'\n'));
    // Totals span the row levels; a region spans the lines of its sellers.
    EXPECT_EQ(merges(x).join(u' '), "A1:B1 A4:B4 A5:A6 A7:B7 A8:A9 A10:B10 A11:B11");
    // Cells are numbers in the field's format; header texts are text.
    EXPECT_EQ(x.cells.value("C5").type, "");
    EXPECT_EQ(x.cells.value("C5").numberFormat, "#,###.00");
    // Header texts such as "Total general" are shared strings.
    EXPECT_EQ(x.cells.value("E2").type, "s");
    // Two row-field columns and two header rows stay frozen.
    EXPECT_TRUE(x.sheetXml.contains("<pane xSplit=\"2\" ySplit=\"2\""));
}

// Two data fields and no column field: a row of data captions under the grand-total header.
TEST(PivotExportSheet, SeveralDataFieldsGetTheirCaptionRow)
{
    auto table = test::pivotSales();
    PivotLayout layout;
    layout.fields
        = { test::pivotField("Region", PivotArea::Row, 0), test::pivotField("Monto", PivotArea::Data, 0),
              test::pivotField("Monto", PivotArea::Data, 1, PivotSummaryType::Count) };
    // The caption replaces the count's name, both in the joined first row "Monto, Ventas" and in
    // the caption row.
    layout.fields[2].caption = "Ventas";
    PivotEngine engine;
    engine.setTable(table.get(), layout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cubo.xlsx"));
    XlsxWriter::write(PivotExportSheet(engine), path);
    const XlsxReadBack x = XlsxReadBack::read(path);
    EXPECT_EQ(sheetLines(x, 7, 3).join(u'\n'),
        QStringList({ "Monto, Ventas||", "|Total general|", "Region|Monto|Ventas", "|1|1", "Norte|35|3",
                        "Sur|10|2", "Total general|46|6" })
            .join(u'\n'));
    // Only "Total general" spans both data columns. Counts are 1 for the blank region, 3 for Norte
    // and 2 for Sur, 6 in total.
    EXPECT_EQ(merges(x).join(u' '), "B2:C2");
}

} // namespace
} // namespace corvel
