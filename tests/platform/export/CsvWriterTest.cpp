/*
 * Checks the CSV writer from single fields up to whole files written from MemTable sheets. Fast
 * formatters are compared against the grid's own text. Other tests cover long texts, large and
 * filtered results, progress reports and errors. Most tests build the expected bytes from the
 * rules the writer is meant to follow (CsvWriter::field, CsvWriter::line or the grid's text) and
 * compare them with the file read back through test::readAll. Failures are raised as CorvelError,
 * and they must leave any earlier file at the path untouched.
 */
#include "ExportFixture.h"

#include "platform/data/GridValueText.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/ExportCellText.h"
#include "platform/export/TableExportSheet.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace corvel {
namespace {

TEST(CsvWriter, FieldsThatWouldSplitAreQuoted)
{
    // Default options use ';' as the separator and trim fields, so a comma passes bare.
    // Surrounding spaces are removed before the quoting check, which turns " ;al borde; " into
    // ";al borde;" in quotes. Inner quotes are doubled.
    struct Case {
        const char* value;
        const char* written;
    } const cases[] = {
        { "plain", "plain" }, { "", "" }, { "a;b", "\"a;b\"" }, { "dice \"hola\"", "\"dice \"\"hola\"\"\"" },
        { "dos\nlíneas", "\"dos\nlíneas\"" }, { "cr\r\nlf", "\"cr\r\nlf\"" }, { "  rodeado  ", "rodeado" },
        { " ;al borde; ", "\";al borde;\"" }, { "a,b", "a,b" }, // a comma is no separator here
    };
    const CsvWriter::Options options;
    for (const Case& c : cases)
        EXPECT_EQ(CsvWriter::field(QString::fromUtf8(c.value), options), QString::fromUtf8(c.written))
            << c.value;

    // Only the configured separator triggers quoting: under ',' the same a,b needs quotes.
    CsvWriter::Options comma;
    comma.separator = u',';
    EXPECT_EQ(CsvWriter::field(QStringLiteral("a,b"), comma), QStringLiteral("\"a,b\""));
    // line joins the fields with the separator and quotes each one by the field rule; a null
    // QString gives an empty field, so two separators end up side by side.
    EXPECT_EQ(CsvWriter::line({ QStringLiteral("x"), QString(), QStringLiteral("y;z") }, options),
        QStringLiteral("x;;\"y;z\""));
}

// The whole file: captions from the field labels, NULLs as empty fields, numbers with the
// decimal separator asked for, ISO dates, UTF-8, CR LF; values that would split are quoted.
TEST(CsvWriter, WritesQueryRowsWithTheDecimalSeparatorAskedFor)
{
    struct Case {
        const char* point;
        QChar separator;
        const char* expected;
    } const cases[] = {
        { ".", u';',
            "Ciudad;Monto;Cantidad;Fecha de venta;\"Año; nota\"\r\n"
            "Molina;1234.5;3;2024-03-01;uno\r\n"
            "Mulchen;10.25;1;2024-03-02;\"dos; con \"\"comillas\"\"\"\r\n"
            "Molina;;2;1899-12-31;\r\n"
            "Mulchen;99.75;4;2024-12-31;\"línea\nnueva\"\r\n"
            "Molina;-5.5;0;;espacios\r\n" },
        { ",", u';',
            "Ciudad;Monto;Cantidad;Fecha de venta;\"Año; nota\"\r\n"
            "Molina;1234,5;3;2024-03-01;uno\r\n"
            "Mulchen;10,25;1;2024-03-02;\"dos; con \"\"comillas\"\"\"\r\n"
            "Molina;;2;1899-12-31;\r\n"
            "Mulchen;99,75;4;2024-12-31;\"línea\nnueva\"\r\n"
            "Molina;-5,5;0;;espacios\r\n" },
        // A decimal comma under a comma separator keeps the number one field.
        { ",", u',',
            "Ciudad,Monto,Cantidad,Fecha de venta,Año; nota\r\n"
            "Molina,\"1234,5\",3,2024-03-01,uno\r\n"
            "Mulchen,\"10,25\",1,2024-03-02,\"dos; con \"\"comillas\"\"\"\r\n"
            "Molina,,2,1899-12-31,\r\n"
            "Mulchen,\"99,75\",4,2024-12-31,\"línea\nnueva\"\r\n"
            "Molina,\"-5,5\",0,,espacios\r\n" },
    };
    // In salesTable the third sale has a NULL amount, and the fifth has an invalid date and a
    // padded note. These come out as empty fields and as "espacios". The "Año; nota" caption is
    // quoted under ';' but stays bare under ','.
    auto table = test::salesTable();
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ventas.csv"));
        CsvWriter::Options options;
        options.decimalPoint = QString::fromLatin1(c.point);
        options.separator = c.separator;
        CsvWriter::write(TableExportSheet(*table), path, options);
        EXPECT_EQ(test::readAll(path).toStdString(), std::string(c.expected)) << c.point;
    }
}

// Without a separator asked for, numbers and the fractions of seconds take the user's locale's,
// as the grid shows them. CTest runs this also under LC_ALL=es_CL.UTF-8 and LC_ALL=C, naming the
// separator it must find.
TEST(CsvWriter, NumbersTakeTheUsersDecimalSeparator)
{
    // When CTest sets CORVEL_EXPECT_DECIMAL_POINT, the test first asserts that the locale really
    // took effect, so an uninstalled locale cannot make the run pass by falling back.
    const QString point = QLocale::system().decimalPoint();
    const QString expected = qEnvironmentVariable("CORVEL_EXPECT_DECIMAL_POINT");
    if (!expected.isEmpty()) {
        ASSERT_EQ(point.toStdString(), expected.toStdString()) << "the locale of this run";
    }
    MemTable table;
    table.addField(QStringLiteral("Monto"), FieldKind::Double);
    table.addField(QStringLiteral("Hora"), FieldKind::Time);
    // Rows are 0-based and fields are 1-based, so the time goes to the second row. The first row's
    // Hora stays NULL and ends its line with an empty field after ';'.
    table.setValue(table.appendRow(), 1, 1234.5);
    table.setValue(table.appendRow(), 1, -0.25);
    table.setValue(1, 2, QTime(23, 59, 59, 999));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.csv"));
    CsvWriter::write(TableExportSheet(table), path);
    EXPECT_EQ(QString::fromUtf8(test::readAll(path)),
        QStringLiteral("Monto;Hora\r\n1234") + point + QStringLiteral("5;\r\n-0") + point
            + QStringLiteral("25;23:59:59") + point + QStringLiteral("999\r\n"));
}

// Every kind of value, written from the columns, reads as the grid writes each cell.
TEST(CsvWriter, CellsFromTheColumnsReadAsTheGridWritesThem)
{
    MemTable table;
    table.addField(QStringLiteral("Entero"), FieldKind::Int64);
    table.addField(QStringLiteral("Real"), FieldKind::Double);
    table.addField(QStringLiteral("Texto"), FieldKind::Memo);
    table.addField(QStringLiteral("Fecha"), FieldKind::Date);
    table.addField(QStringLiteral("Hora"), FieldKind::Time);
    table.addField(QStringLiteral("Momento"), FieldKind::DateTime);
    table.addField(QStringLiteral("Activo"), FieldKind::Bool);
    table.addField(QStringLiteral("Datos"), FieldKind::Blob);
    // The values sit at edges: the qint64 limits, 2^53 + 1 (which a double cannot hold exactly),
    // signed zero, 0.1 + 0.2, values near 1e15 and 1e-4, NaN, infinity and the smallest subnormal.
    const qint64 integers[] = { 0, -1, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
        (qint64(1) << 53) + 1 };
    const double reals[] = { 0.0, -0.0, 0.1 + 0.2, 1e15, 999999999999999.0, 1e-4, 9.99e-5, 1e20, -1234.5678,
        123456789.123456789, 2.5e-10, 1.0 / 3, std::nan(""), std::numeric_limits<double>::infinity(),
        5e-324 };
    const char16_t* texts[] = { u"  rodeado\t", u"\u00a0nbsp\u00a0", u"emoji \U0001F600 ok", u"ñandú; \"x\"",
        u"\r\n", u"", u"\u3000ancho" };
    const QDate dates[] = { QDate(1, 1, 1), QDate(1582, 10, 15), QDate(1899, 12, 30), QDate(2024, 2, 29),
        QDate(9999, 12, 31), QDate(-44, 3, 15) };
    const QTime times[] = { QTime(0, 0), QTime(23, 59, 59, 999), QTime(12, 0, 0, 5), QTime(6, 30) };
    const int rows = 40;
    // Each column cycles through its own array by i modulo the array's size, so the 40 rows pair
    // the values differently. The DateTime column pairs the next date with the current time.
    for (int i = 0; i < rows; ++i) {
        const int r = table.appendRow();
        table.setInt64(r, 1, integers[i % std::size(integers)]);
        table.setDouble(r, 2, reals[i % std::size(reals)]);
        table.setText(r, 3, QStringView(texts[i % std::size(texts)]));
        table.setValue(r, 4, dates[i % std::size(dates)]);
        table.setValue(r, 5, times[i % std::size(times)]);
        table.setValue(r, 6, QDateTime(dates[(i + 1) % std::size(dates)], times[i % std::size(times)]));
        table.setValue(r, 7, i % 3 == 0);
        table.setBytes(r, 8, QByteArray("\x01\x02"));
        // Every seventh row nulls one field, moving down the columns: rows 6, 13, 20, 27 and 34
        // null fields 7, 6, 5, 4 and 3.
        if (i % 7 == 6)
            table.setNull(r, 1 + i % 8);
    }
    // A lone surrogate is not a character: it is written as "?".
    table.setText(3, 3, QStringView(u"solo \xD800 fin"));

    QTemporaryDir dir;
    const QString fast = dir.filePath(QStringLiteral("columnas.csv"));
    const QString slow = dir.filePath(QStringLiteral("celdas.csv"));
    CsvWriter::Options options;
    options.decimalPoint = QStringLiteral(".");
    CsvWriter::write(TableExportSheet(table), fast, options);
    CsvWriter::write(test::CellByCellSheet(table), slow, options);
    // The column path and the cell path must give identical bytes before either one is checked
    // against the grid's text.
    EXPECT_EQ(test::readAll(fast), test::readAll(slow));

    // The reference: each cell's text as the grid writes it, joined as a line.
    QByteArray expected = "Entero;Real;Texto;Fecha;Hora;Momento;Activo;Datos\r\n";
    // The reference builds each line from the displayText of ExportCell::fromTable, joined by
    // CsvWriter::line.
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (int f = 1; f < table.fieldCount(); ++f)
            values << ExportCell::fromTable(table, r, f).displayText();
        expected += CsvWriter::line(values, options).toUtf8() + "\r\n";
    }
    EXPECT_EQ(test::readAll(fast).toStdString(), expected.toStdString());
}

// Numbers by integer arithmetic where they can, else by the general form: the same texts.
TEST(CsvWriter, NumbersReadAsTheGridWritesThem)
{
    std::vector<double> values { 0.5, 0.05, 0.0001, 0.00012, 123.456, 1e14, 99999999999999.9, 1e15 - 1, 1e15,
        4503599627370497.0, 0.1 + 0.7, 1234567.891, -7.25, 100, 1e8 + 0.5 };
    // A fixed seed makes the 400 000 generated values the same on every run; the shifts 13, 7 and
    // 17 form one xorshift step.
    quint64 s = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        const double scale[] = { 1, 10, 100, 1000, 1e6, 1e9 };
        // Integers in [-1e12, 1e12) divided by a power of ten from 1 to 1e9 give decimals with up
        // to nine fraction digits.
        values.push_back(double(qint64(s % 2000000000000ULL) - 1000000000000LL) / scale[s % 6]);
        double bits;
        // Keeps the sign bit and the 52 mantissa bits of s, and sets the biased exponent to
        // 1000..1099. The resulting doubles have arbitrary mantissas and magnitudes from about
        // 2^-23 to below 2^77.
        const quint64 raw = (s & 0x800FFFFFFFFFFFFFULL) | (quint64(1000 + s % 100) << 52);
        std::memcpy(&bits, &raw, sizeof bits);
        values.push_back(bits);
    }
    for (double v : values) {
        char buffer[64];
        char* end = buffer;
        // number writes at end and moves end past its last byte. It must accept every value here,
        // and the bytes it writes must equal GridValueText::number.
        ASSERT_TRUE(ExportCellText::number(end, v));
        ASSERT_EQ(std::string(buffer, end), GridValueText::number(v).toStdString()) << v;
    }
}

// Texts are checked and copied eight characters at a time: a character that needs quotes, a
// non-ASCII one or a surrogate pair at every place of a block and at its edges is written as the
// plain field rule writes it, under separators of one, two and three bytes.
TEST(CsvWriter, LongTextsReadAsTheFieldRuleWritesThem)
{
    // The specials include lone high and low surrogates, NUL, and an emoji that takes a surrogate
    // pair in UTF-16. The lengths straddle 8, 16 and 24, so each special lands before, on and
    // after a block edge.
    const char16_t* specials[] = { u";", u",", u"\"", u"\n", u"\r", u"ñ", u"€", u"\U0001F600", u"\xD800",
        u"\xDC00", u" ", u"\t", u"\u00a0", u"§", u"\u0000" };
    const QChar separators[] = { u';', u',', u'§', u'€' };
    MemTable table;
    table.addField(QStringLiteral("Texto"), FieldKind::Memo);
    QStringList values;
    for (int length : { 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 31 })
        for (int at = 0; at < length; ++at)
            for (const char16_t* special : specials) {
                QString text(length, u'a');
                // NUL needs an explicit length of one, because fromUtf16 with -1 stops at the
                // first zero. A surrogate pair makes the text one unit longer than length.
                text.replace(at, 1, QString::fromUtf16(special, special[0] ? -1 : 1));
                values << text;
                table.setText(table.appendRow(), 1, text);
            }
    // The separators take one, two and three UTF-8 bytes; ',' is also among the specials, so it
    // needs quotes only under the comma separator.
    for (const QChar separator : separators) {
        CsvWriter::Options options;
        options.separator = separator;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        CsvWriter::write(TableExportSheet(table), path, options);
        QByteArray expected = "Texto\r\n";
        for (const QString& v : values)
            expected += CsvWriter::field(v, options).toUtf8() + "\r\n";
        EXPECT_EQ(test::readAll(path), expected) << QString(separator).toStdString();
    }
}

// A file of several buffers, with lines longer than a buffer between short ones, comes out
// whole and in order.
TEST(CsvWriter, FilesLargerThanTheBufferComeOutWhole)
{
    MemTable table;
    table.addField(QStringLiteral("N"), FieldKind::Int32);
    table.addField(QStringLiteral("Texto"), FieldKind::Memo);
    QByteArray expected = "N;Texto\r\n";
    for (int i = 0; i < 2000; ++i) {
        const int r = table.appendRow();
        const QString text
            = i % 500 == 7 ? QString(3'000'000, QChar(u'a' + i % 26)) : QStringLiteral("fila %1").arg(i);
        table.setValue(r, 1, i);
        table.setText(r, 2, text);
        expected += QByteArray::number(i) + ';' + text.toUtf8() + "\r\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.csv"));
    CsvWriter::write(TableExportSheet(table), path);
    const QByteArray written = test::readAll(path);
    // The sizes are compared first and the bytes through EXPECT_TRUE, so that a mismatch does not
    // print megabytes of content.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// Dates by arithmetic, over the whole range the grid writes as ISO dates and past both ends.
TEST(CsvWriter, DatesReadAsTheGridWritesThem)
{
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    const qint64 last = QDate(9999, 12, 31).toJulianDay();
    // Steps one day at a time within 800 days inside each end and 400 days beyond it, and 97 days
    // at a time in between. Every day near the year limits is tried, and the middle is sampled.
    for (qint64 day = first - 400; day <= last + 400;
         day += (day > first + 800 && day < last - 800) ? 97 : 1) {
        char buffer[ExportCellText::kDateTimeBytes];
        char* end = buffer;
        const QDate date = QDate::fromJulianDay(day);
        // date returns false for the days it does not write, and those days must lie outside years
        // 1 to 9999.
        if (ExportCellText::date(end, day))
            ASSERT_EQ(std::string(buffer, end), GridValueText::date(date).toStdString()) << day;
        else
            ASSERT_TRUE(date.year() < 1 || date.year() > 9999) << day;
    }
}

TEST(CsvWriter, FollowsTheTableFilterInRecordOrder)
{
    auto table = test::salesTable();
    // Field 1 is Ciudad. The filter is set first and then switched on, and the two Mulchen sales
    // must come out in record order.
    table->setFilter(
        [](const MemTable& t, int row) { return t.textAt(row, 1) == QStringLiteral("Mulchen"); });
    table->setFiltered(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    CsvWriter::write(TableExportSheet(*table), path);
    const QByteArray text = test::readAll(path);
    EXPECT_TRUE(
        text.startsWith("Ciudad;Monto;Cantidad;Fecha de venta;\"A\xc3\xb1o; nota\"\r\nMulchen;10.25;"));
    EXPECT_EQ(text.count("Mulchen"), 2);
    EXPECT_EQ(text.count("Molina"), 0);
}

TEST(CsvWriter, ReportsProgressEveryHundredRowsAndAtTheEnd)
{
    MemTable table;
    table.addField(QStringLiteral("N"), FieldKind::Int32);
    for (int i = 0; i < 250; ++i)
        table.setValue(table.appendRow(), 1, i);
    QTemporaryDir dir;
    std::vector<std::pair<qint64, qint64>> reports;
    ExportProgress progress;
    progress.report = [&](qint64 done, qint64 total) { reports.emplace_back(done, total); };
    CsvWriter::write(TableExportSheet(table), dir.filePath(QStringLiteral("n.csv")), progress);
    // With the default interval, 250 rows give reports at 100 and 200 and a last one at 250.
    const std::vector<std::pair<qint64, qint64>> expected { { 100, 250 }, { 200, 250 }, { 250, 250 } };
    EXPECT_EQ(reports, expected);
}

// A large result is formatted in chunks on several threads: its lines come out in record
// order, each as the field rule writes it, with a report every `every` rows passed; a report
// that cancels stops the export and keeps the file it would replace.
TEST(CsvWriter, LargeResultsComeOutInOrderWithTheirReports)
{
    const QString texts[] = { QStringLiteral("fila"), QStringLiteral("=SUMA(A1)"), QStringLiteral("a;b"),
        QStringLiteral("año \"x\""), QStringLiteral("-5"), QString() };
    MemTable table;
    table.addField(QStringLiteral("N"), FieldKind::Int64);
    table.addField(QStringLiteral("Texto"), FieldKind::Text, 30);
    // 70 500 is not a multiple of 1000, so the final report at 70 500 comes after the seventy
    // reports at each thousand.
    const int rows = 70500;
    QByteArray expected = "N;Texto\r\n";
    for (int i = 0; i < rows; ++i) {
        const int r = table.appendRow();
        table.setInt64(r, 1, i);
        // The texts cycle through six forms with a digit from 0 to 6 appended. "-5" plus a digit
        // stays a bare signed number, and the null form stays NULL in the table, giving an empty
        // expected field.
        const QString text = texts[i % 6].isNull() ? QString() : texts[i % 6] + QString::number(i % 7);
        if (!text.isNull())
            table.setText(r, 2, text);
        expected += QByteArray::number(i) + ';' + CsvWriter::field(text, {}).toUtf8() + "\r\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.csv"));
    std::vector<qint64> reports;
    ExportProgress progress;
    progress.every = 1000;
    // Every report must carry the full row count; the done values are collected so their order can
    // be checked.
    progress.report = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, rows);
        reports.push_back(done);
    };
    CsvWriter::write(TableExportSheet(table), path, progress);
    const QByteArray written = test::readAll(path);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    std::vector<qint64> due;
    for (qint64 done = 1000; done <= rows; done += 1000)
        due.push_back(done);
    due.push_back(rows);
    EXPECT_EQ(reports, due);

    // The second run throws from the 40 000 report, partway through the rows, and the file written
    // by the first run must remain byte for byte.
    progress.report = [](qint64 done, qint64) {
        if (done == 40000)
            throw CorvelError(QStringLiteral("cancelado"));
    };
    EXPECT_THROW(CsvWriter::write(TableExportSheet(table), path, progress), CorvelError);
    EXPECT_TRUE(test::readAll(path) == expected);
}

TEST(CsvWriter, AFailedExportKeepsTheFileItWouldReplace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bueno.csv"));
    // The listing includes hidden files, so a temporary file left behind would show even if its
    // name starts with a dot.
    test::writeAll(path, "contenido anterior\r\n");
    EXPECT_THROW(CsvWriter::write(test::FailingSheet(3), path), CorvelError);
    EXPECT_EQ(test::readAll(path), QByteArray("contenido anterior\r\n"));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("bueno.csv") })
        << "the temporary file is removed";
}

TEST(CsvWriter, ReplacesAnExistingFileKeepingItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.csv"));
    test::writeAll(path, "viejo");
    // The file is set to owner read and write plus group read; the replaced file must keep exactly
    // these mode bits.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    MemTable table;
    table.addField(QStringLiteral("A"), FieldKind::Text);
    CsvWriter::write(TableExportSheet(table), path);
    EXPECT_EQ(test::readAll(path), QByteArray("A\r\n"));
    // Only the nine owner, group and other bits are compared, because QFile::permissions also
    // reports flags for the current user.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
        | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(CsvWriter, UnwritablePathsRaiseWithTheFileName)
{
    QTemporaryDir dir;
    MemTable table;
    table.addField(QStringLiteral("A"), FieldKind::Text);
    // A path under missing directories, a directory itself and an empty path must each raise an
    // error whose message names the path in quotes.
    for (const QString& path : { dir.filePath(QStringLiteral("no/existe/x.csv")), dir.path(), QString() }) {
        try {
            CsvWriter::write(TableExportSheet(table), path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const CorvelError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("No se pudo escribir el archivo \"") + path + u'"'))
                << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace corvel
