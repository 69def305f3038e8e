#include "ExportFixture.h"
#include "XlsxReadBack.h"

#include "platform/export/CsvWriter.h"
#include "platform/export/GridExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "platform/model/GridEngine.h"
#include "support/IntegerGroups.h"

#include <gtest/gtest.h>

namespace corvel {
namespace {

using test::XlsxReadBack;

// Quantities past what a double holds, grouped, summed per group (with a mask) and in the
// footer (without one).
struct BigQuantities {
    std::unique_ptr<MemTable> table
        = test::integerGroups({ { "a", test::kPastDouble }, { "a", 1 }, { "a", 1 }, { "b", 5 }, { "b", 6 } });
    GridEngine engine;

    BigQuantities()
    {
        GridState state;
        state.columns = GridEngine::columnsFor(*table);
        state.groupBy(QStringLiteral("Campo1"));
        state.setSummaries({
            { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0"), QStringLiteral("Campo2") },
            { SummaryPlacement::Footer, SummaryKind::Sum, QString(), QStringLiteral("Campo2") },
        });
        engine.setTable(table.get(), state);
    }
};

// Integer totals reach the files with every digit: numbers where a spreadsheet holds them
// exactly, plain digits past that (no group separator a reader could take for a decimal one).
TEST(IntegerTotalsExport, KeepEveryDigit)
{
    BigQuantities grid;
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("cantidades.xlsx"));
    XlsxWriter::write(GridExportSheet(grid.engine), xlsx);
    const XlsxReadBack x = XlsxReadBack::read(xlsx);
    struct Case {
        const char* ref;
        bool text;
        const char* value;
        const char* format;
    } const cases[] = {
        { "A2", true, "Grupo: a", "" }, { "A3", true, "9007199254740993", "" },
        { "A6", true, "9007199254740995", "" }, // the group's sum, its mask's grouping left out
        { "A7", true, "Grupo: b", "" }, { "A10", false, "11", "#,##0" },
        { "A11", true, "9007199254741006", "" }, // the footer's
    };
    for (const Case& c : cases) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.type.isEmpty(), !c.text) << c.ref;
        EXPECT_EQ(cell.value.toStdString(), c.value) << c.ref;
        EXPECT_EQ(cell.numberFormat.toStdString(), c.format) << c.ref;
    }

    const QString csv = dir.filePath(QStringLiteral("cantidades.csv"));
    CsvWriter::write(GridExportSheet(grid.engine), csv);
    EXPECT_EQ(test::readAll(csv).toStdString(),
        "Cantidad\r\nGrupo: a\r\n9007199254740993\r\n1\r\n1\r\n9,007,199,254,740,995\r\n"
        "Grupo: b\r\n5\r\n6\r\n11\r\n9007199254741006\r\n");
}

} // namespace
} // namespace corvel
