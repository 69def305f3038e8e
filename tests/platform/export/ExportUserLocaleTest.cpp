#include "../pivot/PivotFixture.h"
#include "ExportFixture.h"
#include "XlsxReadBack.h"

#include "platform/export/CsvWriter.h"
#include "platform/export/GridExportSheet.h"
#include "platform/export/PivotExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "platform/model/GridEngine.h"
#include "support/IntegerGroups.h"
#include "support/TestEnvironment.h"
#include "support/UserLocale.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace corvel {
namespace {

using test::XlsxReadBack;

// The sales grouped by date, amounts summed per date with a mask, the latest date in the
// footer: group rows, masked totals and date totals, all texts the grid shows.
GridState byDate(const MemTable& table)
{
    GridState state;
    state.columns = GridEngine::columnsFor(table);
    state.groupBy(QStringLiteral("Campo4"));
    state.setSummaries({
        { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"), QStringLiteral("Campo2") },
        { SummaryPlacement::Footer, SummaryKind::Max, QString(), QStringLiteral("Campo4") },
        { SummaryPlacement::Footer, SummaryKind::Sum, QStringLiteral("#,0.00"), QStringLiteral("Campo2") },
    });
    return state;
}

PivotLayout pivotByDate()
{
    PivotLayout l;
    l.fields = { test::pivotField(QStringLiteral("Monto"), PivotArea::Data, 0),
        test::pivotField(QStringLiteral("Fecha"), PivotArea::Row, 0),
        test::pivotField(QStringLiteral("Anio"), PivotArea::Column, 0) };
    l.fields[0].displayFormat = QStringLiteral("#,0.00");
    l.fields[2].displayFormat = QStringLiteral("#,0");
    return l;
}

struct Written {
    QByteArray gridCsv, pivotCsv;
    XlsxReadBack gridXlsx, pivotXlsx;
};

Written writtenBy(const QLocale& locale)
{
    test::UserLocale user(locale);
    QTemporaryDir dir;
    auto sales = test::salesTable();
    GridEngine grid;
    grid.setTable(sales.get(), byDate(*sales));
    auto pivotSales = test::pivotSales();
    PivotEngine pivot;
    pivot.setTable(pivotSales.get(), pivotByDate());
    Written out;
    CsvWriter::write(GridExportSheet(grid), dir.filePath("grid.csv"));
    CsvWriter::write(PivotExportSheet(pivot), dir.filePath("pivot.csv"));
    XlsxWriter::write(GridExportSheet(grid), dir.filePath("grid.xlsx"));
    XlsxWriter::write(PivotExportSheet(pivot), dir.filePath("pivot.xlsx"));
    out.gridCsv = test::readAll(dir.filePath("grid.csv"));
    out.pivotCsv = test::readAll(dir.filePath("pivot.csv"));
    out.gridXlsx = XlsxReadBack::read(dir.filePath("grid.xlsx"));
    out.pivotXlsx = XlsxReadBack::read(dir.filePath("pivot.xlsx"));
    return out;
}

void expectSameCells(const XlsxReadBack& a, const XlsxReadBack& b)
{
    EXPECT_EQ(a.cells.keys().size(), b.cells.keys().size());
    for (auto it = a.cells.begin(); it != a.cells.end(); ++it) {
        const XlsxReadBack::Cell other = b.cells.value(it.key());
        EXPECT_EQ(it->type, other.type) << it.key().toStdString();
        EXPECT_EQ(it->value.toStdString(), other.value.toStdString()) << it.key().toStdString();
        EXPECT_EQ(it->numberFormat, other.numberFormat) << it.key().toStdString();
    }
}

// Files are read by programs, not by the user: what the grid and the pivot grid show in the
// user's separators and date form reaches a CSV or an .xlsx as it does for any user.
TEST(ExportUserLocale, FilesDoNotFollowTheUsersLocale)
{
    const Written c = writtenBy(QLocale::c());
    const Written chile = writtenBy(test::chile());
    EXPECT_EQ(chile.gridCsv.toStdString(), c.gridCsv.toStdString());
    EXPECT_EQ(chile.pivotCsv.toStdString(), c.pivotCsv.toStdString());
    expectSameCells(chile.gridXlsx, c.gridXlsx);
    expectSameCells(chile.pivotXlsx, c.pivotXlsx);
    // What the files hold for the texts the grids show.
    EXPECT_TRUE(c.gridCsv.contains("Fecha de venta: 2024-03-01")) << c.gridCsv.toStdString();
    QStringList texts;
    for (const XlsxReadBack::Cell& cell : c.gridXlsx.cells)
        texts << cell.value;
    EXPECT_TRUE(texts.contains(QStringLiteral("Fecha de venta: 1899-12-31")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(c.pivotCsv.contains("2023-01-05")) << c.pivotCsv.toStdString();
    EXPECT_TRUE(c.pivotCsv.contains("2,023")) << c.pivotCsv.toStdString();
}

// An integer total past what a spreadsheet number holds is text: its plain digits, which
// every reader takes as the same whole number, whatever its own separators.
TEST(ExportUserLocale, IntegerTotalsPastADoubleArePlainDigitsForAnyReader)
{
    const auto table = test::integerGroups({ { "a", test::kPastDouble }, { "a", 2 }, { "b", 5 } });
    GridState state;
    state.columns = GridEngine::columnsFor(*table);
    state.groupBy(QStringLiteral("Campo1"));
    state.setSummaries(
        { { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0"), QStringLiteral("Campo2") } });
    GridEngine grid;
    grid.setTable(table.get(), state);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cantidades.xlsx"));
    {
        test::UserLocale user(test::chile());
        ASSERT_EQ(grid.summaryText(state.summaries[0], 0), QStringLiteral("9.007.199.254.740.995"));
        XlsxWriter::write(GridExportSheet(grid), path);
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import sys, openpyxl\n"
                           "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                           "print(repr(ws['A5'].value), repr(ws['A8'].value))\n"),
            path });
    ASSERT_TRUE(python.waitForFinished(60000));
    if (python.exitCode() != 0) {
        const QByteArray error = python.readAllStandardError();
        if (error.contains("No module named") && !test::runningInCi())
            GTEST_SKIP() << "python3-openpyxl is missing";
        FAIL() << error.toStdString();
    }
    // The group's sum, and a small one that stays a number.
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(), "'9007199254740995' 5");
}

} // namespace
} // namespace corvel
