/*
 * Writes .xlsx files while the C library's locale is es_CL.UTF-8, whose decimal separator is a
 * comma, and checks that every number the writer prints keeps a point: cell values, date and time
 * serials, column widths and page margins. Every test runs twice through the bool parameter; the
 * true case, named RowByRow, sets streamingCells to 0. ChileanLocale switches the locale only
 * around the write, so reading back and checking run under the previous locale. REQUIRE fails in
 * CI and skips elsewhere when the locale or openpyxl is missing. Results are checked both on the
 * sheet XML and through openpyxl loading the file.
 */
#include "GridFixture.h"
#include "XlsxReadBack.h"

#include "platform/export/GridExportSheet.h"
#include "platform/export/TableExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace corvel {
namespace {

using test::XlsxReadBack;

// The C library's locale of a Chilean user for the scope (the application object takes it from
// the environment; tools and tests may run with it). False when the system lacks it.
class ChileanLocale {
public:
    // Querying with nullptr reads the current locale without changing it. The text is copied into
    // a std::string because the next setlocale call may overwrite the buffer it points to.
    ChileanLocale()
        : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        // setlocale returns null when the locale is not installed; the locale is then unchanged
        // and m_set stays false.
        m_set = std::setlocale(LC_ALL, "es_CL.UTF-8") != nullptr;
    }
    // Runs even when the switch failed, which just sets the same locale again.
    ~ChileanLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool set() const { return m_set; }

private:
    std::string m_previous;
    bool m_set = false;
};

// The do/while(0) makes the macro a single statement. In CI, FAIL() returns from the test body
// before the skip, so it only works in functions returning void.
#define REQUIRE(available, what)                                                                             \
    do {                                                                                                     \
        if (!(available)) {                                                                                  \
            if (test::runningInCi())                                                                         \
                FAIL() << what << " is missing (scripts/install-deps.sh installs it)";                       \
            SKIP_MISSING_FROM_INSTALL(what);                                                                 \
        }                                                                                                    \
    } while (0)

// Values whose texts a comma-decimal printf would change: fractions, a number past a million,
// times of day with milliseconds.
std::unique_ptr<MemTable> fractions()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Real"), FieldKind::Double);
    t->addField(QStringLiteral("Momento"), FieldKind::DateTime);
    t->addField(QStringLiteral("Hora"), FieldKind::Time);
    // The times are the last millisecond of a day, a half second, and one millisecond past
    // midnight, so any rounding to whole seconds would show.
    const struct {
        double real;
        QDateTime moment;
        QTime time;
    } rows[] = {
        { 0.005, QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 999)), QTime(23, 59, 59, 999) },
        { 1234567.125, QDateTime(QDate(2024, 3, 1), QTime(6, 0)), QTime(12, 0, 0, 500) },
        { -2.5, QDateTime(QDate(2024, 9, 9), QTime(0, 0, 0, 1)), QTime(18, 30) },
    };
    for (const auto& r : rows) {
        const int row = t->appendRow();
        t->setValue(row, 1, r.real);
        t->setValue(row, 2, r.moment);
        t->setValue(row, 3, r.time);
    }
    return t;
}

// The file's cells as openpyxl reads them: one line per row from the second, then the widths.
QString readByOpenpyxl(const QString& path)
{
    // Rows start at 2, after the header. Widths are printed with '%.4f' so the last line does not
    // depend on Python's float repr.
    static const char* const script
        = "import sys, openpyxl\n"
          "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
          "for row in ws.iter_rows(min_row=2):\n"
          "    print(';'.join(repr(c.value) for c in row))\n"
          "print(';'.join('%.4f' % ws.column_dimensions[c].width for c in 'ABC'))\n";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QString::fromLatin1(script), path });
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool openpyxlAvailable()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral("import openpyxl") });
    // When the interpreter cannot start, waitForFinished returns false and the check is false.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Numbers the library prints itself (cell values, column widths, page margins) in a number
// attribute or element: none may hold a decimal comma.
const QRegularExpression kCommaNumber(QStringLiteral("(=\"|<v>)-?[0-9]+,[0-9]"));

class XlsxUnderACommaLocale : public ::testing::TestWithParam<bool> {
protected:
    // The locale is set only inside this call. When it is missing, nothing is written and the path
    // is still returned, so the caller's REQUIRE on m_localeSet must come before reading the file.
    QString write(const ExportSheet& sheet, const QString& name)
    {
        XlsxWriter::Options options;
        if (GetParam())
            options.streamingCells = 0;
        const QString path = m_dir.filePath(name);
        ChileanLocale chile;
        m_localeSet = chile.set();
        if (m_localeSet)
            XlsxWriter::write(sheet, path, options);
        return path;
    }

    QTemporaryDir m_dir;
    bool m_localeSet = false;
};

TEST_P(XlsxUnderACommaLocale, NumbersDatesAndWidthsKeepTheirPoint)
{
    const auto table = fractions();
    const QString path = write(TableExportSheet(*table), QStringLiteral("fracciones.xlsx"));
    REQUIRE(m_localeSet, "the es_CL.UTF-8 locale");

    const XlsxReadBack x = XlsxReadBack::read(path);
    EXPECT_FALSE(kCommaNumber.match(x.sheetXml).hasMatch()) << x.sheetXml.toStdString();
    // Fixed values the writer prints itself; their digits have to come through with a point.
    EXPECT_TRUE(x.sheetXml.contains(QStringLiteral("<pageMargins left=\"0.7\""))) << x.sheetXml.toStdString();
    EXPECT_TRUE(x.sheetXml.contains(QStringLiteral("width=\"14.28515625\""))) << x.sheetXml.toStdString();
    struct Case {
        const char* ref;
        double value;
    } const cases[] = {
        { "A2", 0.005 },
        { "A3", 1234567.125 },
        { "A4", -2.5 },
        { "B2", 45352 + 86399999.0 / 86400000 },
        { "B3", 45352.25 },
        { "B4", 45544 + 1.0 / 86400000 },
        { "C2", 86399999.0 / 86400000 },
        { "C3", 0.5 + 500.0 / 86400000 },
        { "C4", 18.5 / 24 },
    };
    for (const Case& c : cases) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.type.toStdString(), "") << c.ref;
        bool isNumber = false;
        const double read = cell.value.toDouble(&isNumber);
        EXPECT_TRUE(isNumber) << c.ref << ": " << cell.value.toStdString();
        // The tolerance is relative, 1e-12, with a floor of 1e-12 for values below 1.
        EXPECT_NEAR(read, c.value, 1e-12 * std::max(1.0, std::abs(c.value))) << c.ref;
    }

    REQUIRE(openpyxlAvailable(), "python3-openpyxl");
    // openpyxl turns the serials back into datetimes, with milliseconds shown as microseconds (999
    // ms is 999000), and reads all three widths as 14.2852.
    EXPECT_EQ(readByOpenpyxl(path).toStdString(),
        "0.005;datetime.datetime(2024, 3, 1, 23, 59, 59, 999000);datetime.time(23, 59, 59, 999000)\n"
        "1234567.125;datetime.datetime(2024, 3, 1, 6, 0);datetime.time(12, 0, 0, 500000)\n"
        "-2.5;datetime.datetime(2024, 9, 9, 0, 0, 0, 1000);datetime.time(18, 30)\n"
        "14.2852;14.2852;14.2852\n");
}

// A grouped grid's totals and widths, as a user in Chile exports them.
TEST_P(XlsxUnderACommaLocale, GroupedGridTotalsAndWidthsKeepTheirPoint)
{
    test::GroupedSales sales;
    const QString path = write(GridExportSheet(sales.engine), QStringLiteral("ventas.xlsx"));
    REQUIRE(m_localeSet, "the es_CL.UTF-8 locale");

    const XlsxReadBack x = XlsxReadBack::read(path);
    EXPECT_FALSE(kCommaNumber.match(x.sheetXml).hasMatch()) << x.sheetXml.toStdString();
    // Row 1 is the header and row 2 the Molina group row, so A3 and A5 hold the first and third
    // data amounts.
    EXPECT_EQ(x.cells.value(QStringLiteral("A3")).value, QStringLiteral("1234.5"));
    EXPECT_EQ(x.cells.value(QStringLiteral("A5")).value, QStringLiteral("-5.5"));
    // The first column carries the fixture's width of 145; only its leading digits and point are
    // checked.
    EXPECT_TRUE(x.sheetXml.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"20.7")));

    REQUIRE(openpyxlAvailable(), "python3-openpyxl");
    const QStringList lines = readByOpenpyxl(path).split(u'\n');
    ASSERT_GE(lines.size(), 10);
    // openpyxl's lines start at sheet row 2, so lines[1] is row 3, lines[8] is Mulchen's group
    // footer in row 10, and lines[10], after the ten rows, holds the widths.
    EXPECT_EQ(lines[1].section(u';', 0, 0), QStringLiteral("1234.5")); // A3
    EXPECT_EQ(lines[3].section(u';', 0, 0), QStringLiteral("-5.5")); // A5
    EXPECT_EQ(lines[8].section(u';', 0, 0), QStringLiteral("110")); // Mulchen's total
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("20.7"))) << lines[10].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Storage, XlsxUnderACommaLocale, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "RowByRow" : "InMemory"; });

} // namespace
} // namespace corvel
