/*
 * Writes sheets with XlsxWriter::write into a temporary directory, then reads the workbook back
 * with XlsxReadBack and checks the cells, styles and sheet XML it finds. A parameterized fixture
 * writes the grouped sales grid twice: once with the default options and once with streamingCells
 * set to 0. Every cell check therefore runs against both the shared-string and the inline-string
 * storage. Other tests build sheets from a MemTable through TableExportSheet, or from a small
 * hand-made ExportSheet. They cover column widths, value kinds, sheet overflow and failed writes.
 * Expected values are the strings as stored in the XML, so numbers compare as written text, not as
 * parsed doubles.
 */
#include "GridFixture.h"
#include "XlsxReadBack.h"

#include "platform/export/GridExportSheet.h"
#include "platform/export/TableExportSheet.h"
#include "platform/export/XlsxWriter.h"

#include <QDir>
#include <gtest/gtest.h>
#include <limits>

namespace corvel {
namespace {

using test::XlsxReadBack;

// The grouped sales in both ways the writer stores a sheet: held until the end (shared strings)
// and row by row (inline strings).
class XlsxGroupedView : public ::testing::TestWithParam<bool> {
protected:
    // Each call writes the same file name in m_dir and returns a fresh read-back of it. With the
    // parameter true, streamingCells is set to 0, which the fixture's comment ties to the
    // row-by-row path. With false the options keep their defaults.
    XlsxReadBack written()
    {
        XlsxWriter::Options options;
        if (GetParam())
            options.streamingCells = 0;
        const QString path = m_dir.filePath(QStringLiteral("ventas.xlsx"));
        XlsxWriter::write(GridExportSheet(m_sales.engine), path, options);
        return XlsxReadBack::read(path);
    }
    // XlsxReadBack hands back the text of either kind of string cell, so the two storage modes
    // differ only in the type code. That is "inlineStr" row by row, or "s" for a shared-string
    // reference.
    QString textType() const { return GetParam() ? QStringLiteral("inlineStr") : QStringLiteral("s"); }

    // The directory lives as long as the fixture, so the file written by written() stays readable
    // for the whole test and is removed afterwards.
    QTemporaryDir m_dir;
    test::GroupedSales m_sales;
};

TEST_P(XlsxGroupedView, CellsKeepTheirTypes)
{
    const XlsxReadBack x = written();
    // A type of "text" is replaced by textType() below, so one table serves both parameters. An
    // empty type means a numeric cell whose value is the number exactly as written in the XML.
    struct Case {
        const char* ref;
        const char* type; // "text" for the writer's string type
        const char* value;
        const char* format;
    } const cases[] = {
        { "A1", "text", "Monto", "" },
        { "D1", "text", "Año; nota", "" },
        { "A2", "text", "Ciudad: Molina", "" },
        { "A3", "", "1234.5", "" },
        { "B3", "", "3", "" },
        { "C3", "", "45352", "yyyy-mm-dd" }, // 2024-03-01
        { "D3", "text", "uno", "" },
        { "C4", "text", "1899-12-31", "" }, // before the spreadsheet's calendar
        { "A5", "", "-5.5", "" },
        { "D5", "text", "  espacios  ", "" },
        { "A6", "", "1229", "#,##0.00" },
        { "D8", "text", "dos; con \"comillas\"", "" },
        { "D9", "text", "línea\nnueva", "" },
        { "A10", "", "110", "#,##0.00" },
        { "A11", "", "1339", "#,##0.00" },
        { "B11", "", "5", "" },
    };
    for (const Case& c : cases) {
        // ASSERT rather than EXPECT: a missing reference would return a default Cell and bury the
        // real cause under three unrelated mismatches.
        ASSERT_TRUE(x.has(QString::fromLatin1(c.ref))) << c.ref;
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(c.ref));
        const QString type
            = QString::fromLatin1(c.type) == u"text" ? textType() : QString::fromLatin1(c.type);
        EXPECT_EQ(cell.type.toStdString(), type.toStdString()) << c.ref;
        EXPECT_EQ(cell.value.toStdString(), c.value) << c.ref;
        EXPECT_EQ(cell.numberFormat.toStdString(), c.format) << c.ref;
    }
    // A NULL value must produce no cell element at all, so has() is false here rather than finding
    // an empty cell.
    for (const char* absent : { "A4", "D4", "C5", "E3" })
        EXPECT_FALSE(x.has(QString::fromLatin1(absent))) << absent << ": NULL cells stay empty";
}

TEST_P(XlsxGroupedView, GroupsBecomeOutlineLevels)
{
    const XlsxReadBack x = written();
    // Rows missing from the hash carry no outline level. These are row 1 with the captions, row 2
    // with the "Ciudad: Molina" group caption, row 7, and row 11 with the closing totals. Rows 3
    // to 6 and 8 to 10 sit one level under their group.
    const QHash<int, int> expected { { 3, 1 }, { 4, 1 }, { 5, 1 }, { 6, 1 }, { 8, 1 }, { 9, 1 }, { 10, 1 } };
    EXPECT_EQ(x.outlineLevel, expected);
    // In the sheet format, summaryBelow="0" puts the outline's expand buttons on the row above the
    // grouped rows. ySplit="1" freezes the first row, which holds the captions.
    EXPECT_TRUE(x.sheetXml.contains(QStringLiteral("summaryBelow=\"0\""))) << "buttons on the group rows";
    EXPECT_TRUE(x.sheetXml.contains(QStringLiteral("<pane ySplit=\"1\""))) << "captions stay in view";
    EXPECT_EQ(x.sheetNames, QStringList { QStringLiteral("Hoja1") });
}

// The generator turns the bool parameter into readable suffixes, so a failure names RowByRow or
// InMemory instead of /0 or /1.
INSTANTIATE_TEST_SUITE_P(Storage, XlsxGroupedView, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "RowByRow" : "InMemory"; });

TEST(XlsxWriter, ColumnWidthsFollowTheGrid)
{
    QTemporaryDir dir;
    test::GroupedSales sales;
    const QString path = dir.filePath(QStringLiteral("w.xlsx"));
    XlsxWriter::write(GridExportSheet(sales.engine), path);
    const QString xml = XlsxReadBack::read(path).sheetXml;
    // 145 pixels is 20 characters of the default font, 100 pixels 13.57.
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"20.7")))
        << xml.left(600).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"14.2")))
        << xml.left(600).toStdString();
}

TEST(XlsxWriter, AFailedExportKeepsTheFileItWouldReplace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bueno.xlsx"));
    // The target is seeded with known text, so any replacement or truncation by the failed write
    // shows in the comparison below.
    test::writeAll(path, "libro anterior");
    // FailingSheet makes the export fail partway through. write must report it as CorvelError and
    // leave the existing file untouched.
    EXPECT_THROW(XlsxWriter::write(test::FailingSheet(5), path), CorvelError);
    EXPECT_EQ(test::readAll(path), QByteArray("libro anterior"));
    // Hidden files are listed too. A temporary file left behind by the aborted write, even a
    // dot-file, would make the listing longer than the single original name.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("bueno.xlsx") });
}

TEST(XlsxWriter, UnwritablePathRaises)
{
    QTemporaryDir dir;
    test::GroupedSales sales;
    // The subdirectory "falta" is never created, so the file cannot be opened.
    const QString path = dir.filePath(QStringLiteral("falta/x.xlsx"));
    // try/catch instead of EXPECT_THROW, so the caught message can be checked to name the path.
    try {
        XlsxWriter::write(GridExportSheet(sales.engine), path);
        ADD_FAILURE() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

} // namespace
} // namespace corvel

namespace corvel {
namespace {

// One integer column of `rows` rows: 1, 2, 3 ...
class CountingSheet : public ExportSheet {
public:
    explicit CountingSheet(qint64 rows)
        : m_rows(rows)
    {
    }
    QVector<ExportColumn> columns() const override { return { { QStringLiteral("N") } }; }
    qint64 rowCount() const override { return m_rows; }
    // One ExportRow is reused for every visit and only its integer changes. The visitor therefore
    // sees row i while it runs, but must copy anything it wants to keep.
    void forEachRow(const std::function<void(const ExportRow&)>& visit) const override
    {
        ExportRow row;
        row.cells.resize(1);
        row.cells[0].kind = ExportCell::Kind::Integer;
        for (qint64 i = 1; i <= m_rows; ++i) {
            row.cells[0].integer = i;
            visit(row);
        }
    }

private:
    qint64 m_rows;
};

TEST(XlsxWriter, RowsPastTheSheetLimitContinueOnANewSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.xlsx"));
    const qint64 perSheet = 1048576 - 1; // under the caption row
    // The sheet format allows 1,048,576 rows, and the caption takes one. Hoja1 is filled with
    // 1,048,575 numbers, and the last two, 1,048,576 and 1,048,577, continue on Hoja2 under a
    // repeated caption.
    XlsxWriter::write(CountingSheet(perSheet + 2), path);
    const XlsxReadBack second = XlsxReadBack::read(path, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(second.sheetNames, QStringList({ QStringLiteral("Hoja1"), QStringLiteral("Hoja2") }));
    EXPECT_EQ(second.cells.value(QStringLiteral("A1")).value, QStringLiteral("N"));
    EXPECT_EQ(second.cells.value(QStringLiteral("A2")).value, QString::number(perSheet + 1));
    EXPECT_EQ(second.cells.value(QStringLiteral("A3")).value, QString::number(perSheet + 2));
    // Exactly three cells on the second sheet: the caption and the two rows that did not fit.
    EXPECT_EQ(second.cells.size(), 3);
}

} // namespace
} // namespace corvel

namespace corvel {
namespace {

TEST(XlsxWriter, OtherKindsOfValues)
{
    MemTable table;
    table.addField(QStringLiteral("Activo"), FieldKind::Bool);
    table.addField(QStringLiteral("Hora"), FieldKind::Time);
    table.addField(QStringLiteral("Momento"), FieldKind::DateTime);
    table.addField(QStringLiteral("Grande"), FieldKind::Int64);
    table.addField(QStringLiteral("Memo"), FieldKind::Memo);
    table.addField(QStringLiteral("Control"), FieldKind::Text);
    table.addField(QStringLiteral("Formula"), FieldKind::Text);
    const int r = table.appendRow();
    // Field numbers start at 1 here, so field 1 ("Activo") lands in column A and the values sit in
    // row 2, under the captions.
    table.setValue(r, 1, true);
    table.setValue(r, 2, QTime(18, 0));
    table.setValue(r, 3, QDateTime(QDate(2024, 3, 1), QTime(6, 0)));
    table.setValue(r, 4, qint64(1) << 40);
    // 40,000 characters, more than the 32,767 a cell holds, so E2 must come back cut to that
    // length.
    table.setValue(r, 5, QString(40000, u'x'));
    table.setValue(r, 6, QStringLiteral("a\x01z"));
    table.setValue(r, 7, QStringLiteral("=1+1"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tipos.xlsx"));
    XlsxWriter::write(TableExportSheet(table), path);
    const XlsxReadBack x = XlsxReadBack::read(path);
    struct Case {
        const char* ref;
        const char* type;
        QString value;
        const char* format;
    } const cases[] = {
        { "A2", "b", QStringLiteral("1"), "" }, { "B2", "", QStringLiteral("0.75"), "hh:mm:ss" },
        { "C2", "", QStringLiteral("45352.25"), "yyyy-mm-dd hh:mm:ss" },
        { "D2", "", QStringLiteral("1099511627776"), "" },
        { "E2", "s", QString(32767, u'x'), "" }, // cut to what a cell holds
        { "F2", "s", QStringLiteral("a_x0001_z"), "" }, // the format's escape for control characters
        { "G2", "s", QStringLiteral("=1+1"), "" }, // text, never a formula
    };
    for (const Case& c : cases) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.type.toStdString(), c.type) << c.ref;
        // Compares the first 80 characters and the length separately, so a mismatch in the
        // 32,767-character text prints a short message instead of the whole string.
        EXPECT_EQ(cell.value.left(80).toStdString(), c.value.left(80).toStdString()) << c.ref;
        EXPECT_EQ(cell.value.size(), c.value.size()) << c.ref;
        EXPECT_EQ(cell.numberFormat.toStdString(), c.format) << c.ref;
    }
    EXPECT_FALSE(x.sheetXml.contains(QStringLiteral("<f>"))) << "no formula cells";
}

} // namespace
} // namespace corvel

namespace corvel {
namespace {

// Values the spreadsheet would change or hide: integers past 2^53 keep every digit (as text),
// times with milliseconds show them (so 23:59:59.999 never reads as the next day), days on
// both sides of the calendar's 1900-02-29; texts longer than a cell are cut and counted.
TEST(XlsxWriter, ValuesKeepWhatTheGridShows)
{
    MemTable table;
    table.addField(QStringLiteral("Grande"), FieldKind::Int64);
    table.addField(QStringLiteral("Momento"), FieldKind::DateTime);
    table.addField(QStringLiteral("Hora"), FieldKind::Time);
    table.addField(QStringLiteral("Fecha"), FieldKind::Date);
    table.addField(QStringLiteral("Memo"), FieldKind::Memo);
    struct Row {
        qint64 integer;
        QDateTime moment;
        QTime time;
        QDate date;
        int textLength;
    } const rows[] = {
        { (qint64(1) << 53) + 1, QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 999)), QTime(12, 0, 0, 500),
            QDate(1900, 1, 1), 40000 },
        { std::numeric_limits<qint64>::max(), QDateTime(QDate(2024, 3, 1), QTime(6, 0)), QTime(6, 0),
            QDate(1900, 2, 28), 32767 },
        { -(qint64(1) << 53) - 1, QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59, 999)),
            QTime(23, 59, 59, 999), QDate(1900, 3, 1), 32768 },
        { (qint64(1) << 53) - 1, QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0, 1)), QTime(0, 0),
            QDate(9999, 12, 31), 3 },
    };
    for (const Row& r : rows) {
        const int row = table.appendRow();
        table.setInt64(row, 1, r.integer);
        table.setValue(row, 2, r.moment);
        table.setValue(row, 3, r.time);
        table.setValue(row, 4, r.date);
        table.setValue(row, 5, QString(r.textLength, u'x'));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exactos.xlsx"));
    const XlsxWriter::Result result = XlsxWriter::write(TableExportSheet(table), path);
    // Only texts longer than 32,767 characters are counted. The 40,000 and 32,768 rows are cut,
    // while 32,767 fits exactly and 3 is far below.
    EXPECT_EQ(result.cutCells, 2) << "the 40,000 and the 32,768 characters";

    const XlsxReadBack x = XlsxReadBack::read(path);
    struct Case {
        const char* ref;
        const char* type;
        const char* value;
        const char* format;
    } const cases[] = {
        { "A2", "s", "9007199254740993", "" },
        { "A3", "s", "9223372036854775807", "" },
        { "A4", "s", "-9007199254740993", "" },
        { "A5", "", "9007199254740991", "" },
        { "B3", "", "45352.25", "yyyy-mm-dd hh:mm:ss" },
        { "B4", "s", "1899-12-31 23:59:59.999", "" },
        { "C2", "", "0.500005787037037", "hh:mm:ss.000" },
        { "C3", "", "0.25", "hh:mm:ss" },
        { "D2", "", "1", "yyyy-mm-dd" },
        { "D3", "", "59", "yyyy-mm-dd" },
        { "D4", "", "61", "yyyy-mm-dd" },
        { "D5", "", "2958465", "yyyy-mm-dd" },
    };
    for (const Case& c : cases) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.type.toStdString(), c.type) << c.ref;
        EXPECT_EQ(cell.value.toStdString(), c.value) << c.ref;
        EXPECT_EQ(cell.numberFormat.toStdString(), c.format) << c.ref;
    }
    // Milliseconds stay below the next day and are shown.
    for (const char* ref : { "B2", "C4" }) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(ref));
        EXPECT_TRUE(cell.numberFormat.endsWith(QStringLiteral("hh:mm:ss.000"))) << ref;
    }
    // 2024-03-01 23:59:59.999 is 45352 + 86399.999 / 86400, about 45352.99999998843. It must stay
    // below 45353, so rounding to whole seconds would show 2024-03-02.
    EXPECT_LT(x.cells.value(QStringLiteral("B2")).value.toDouble(), 45353.0);
    EXPECT_GT(x.cells.value(QStringLiteral("B2")).value.toDouble(), 45352.99999);
    EXPECT_EQ(x.cells.value(QStringLiteral("E2")).value.size(), 32767);
    EXPECT_EQ(x.cells.value(QStringLiteral("E3")).value.size(), 32767);
    // E4, 32,767 characters, is not checked by content; E5 shows that a short text passes
    // unchanged.
    EXPECT_EQ(x.cells.value(QStringLiteral("E5")).value, QStringLiteral("xxx"));
}

// The latest (or earliest) date of a column is a date in the group footers and the footer.
TEST(XlsxWriter, DateTotalsAreDates)
{
    test::GroupedSales sales;
    // The state is copied from the engine, its totals are replaced, and setTable re-applies it to
    // the same table.
    GridState state = sales.engine.state();
    state.setSummaries({
        { SummaryPlacement::Group, SummaryKind::Max, QString(), QStringLiteral("Campo4") },
        { SummaryPlacement::Footer, SummaryKind::Max, QString(), QStringLiteral("Campo4") },
    });
    sales.engine.setTable(sales.table.get(), state);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fechas.xlsx"));
    XlsxWriter::write(GridExportSheet(sales.engine), path);
    const XlsxReadBack x = XlsxReadBack::read(path);
    // Molina's latest sale is 2024-03-01, Mulchen's and everyone's 2024-12-31.
    for (const auto& [ref, day] : { std::pair { "C6", "45352" }, { "C10", "45657" }, { "C11", "45657" } }) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(ref));
        EXPECT_EQ(cell.type.toStdString(), "") << ref;
        EXPECT_EQ(cell.value.toStdString(), day) << ref;
        EXPECT_EQ(cell.numberFormat.toStdString(), "yyyy-mm-dd") << ref;
    }
}

} // namespace
} // namespace corvel
