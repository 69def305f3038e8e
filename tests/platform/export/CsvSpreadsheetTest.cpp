/*
 * Checks that the CSV writer puts an apostrophe before texts a spreadsheet would evaluate as
 * formulas, and that it writes fractions of seconds with the decimal point used for numbers. Each
 * case is written twice, once through TableExportSheet and once through test::CellByCellSheet, and
 * both files must equal the same expected bytes. The field rule CsvWriter::field is also checked
 * on its own for every text. One file is read back by Python's csv module, which shows that the
 * quoting and the apostrophe survive another program's parser.
 */
#include "ExportFixture.h"

#include "platform/export/CsvWriter.h"
#include "platform/export/TableExportSheet.h"

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>

namespace corvel {
namespace {

// The file as another program's reader splits it: Python's csv module, fields joined by "|".
QString readByPython(const QString& path, QChar separator)
{
    // Python opens the file with newline='' so that CR and LF inside quoted fields stay part of
    // the field, and it takes the delimiter from its second argument.
    static const char* const script = "import csv, sys\n"
                                      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                      "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                                      "        print('|'.join(row))\n";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"), QString::fromLatin1(script), path, separator });
    // The wait is capped at 60 000 ms so a hung interpreter cannot stall the run, and a nonzero
    // exit prints Python's standard error with the failure.
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Texts a spreadsheet would evaluate on import open as text: a leading apostrophe, inside the
// quotes when the field has them. Signed numbers, one-character texts and texts with the sign
// further in stay as they are.
TEST(CsvSpreadsheet, TextsThatWouldBeFormulasGetAnApostrophe)
{
    // Each text has two expected fields because trimming changes which character leads. With trim,
    // "  =1" loses its spaces and then gets the apostrophe. When spaces are kept, a leading space
    // means no apostrophe, while a leading tab or CR still gets one, and the CR also forces
    // quotes.
    struct Case {
        const char16_t* text;
        const char* trimmed; // the field, trimming
        const char* kept; // the field, keeping spaces
    } const cases[] = {
        { u"=1+1", "'=1+1", "'=1+1" },
        { u"=HYPERLINK(\"http://x.example\";\"clic\")",
            "\"'=HYPERLINK(\"\"http://x.example\"\";\"\"clic\"\")\"",
            "\"'=HYPERLINK(\"\"http://x.example\"\";\"\"clic\"\")\"" },
        { u"@SUMA(A1)", "'@SUMA(A1)", "'@SUMA(A1)" },
        { u"+56 9 1234 5678", "'+56 9 1234 5678", "'+56 9 1234 5678" },
        { u"-A1", "'-A1", "'-A1" },
        { u"-1-2", "'-1-2", "'-1-2" },
        { u"-", "-", "-" },
        { u"=", "=", "=" },
        { u"-5", "-5", "-5" },
        { u"+1,5", "+1,5", "+1,5" },
        { u"-1.234.567,89", "-1.234.567,89", "-1.234.567,89" },
        { u"-2.5e-3", "-2.5e-3", "-2.5e-3" },
        { u"-2.5e", "'-2.5e", "'-2.5e" },
        { u"1-2", "1-2", "1-2" },
        { u"a=b", "a=b", "a=b" },
        { u"\t=1", "'=1", "'\t=1" },
        { u"  =1", "'=1", "  =1" },
        { u"\r=1", "'=1", "\"'\r=1\"" },
        { u"=ñandú", "'=ñandú", "'=ñandú" },
    };
    // The same cases run with trim on and then off; expected collects the header and one CRLF line
    // per case, in the order the rows were appended.
    for (const bool trim : { true, false }) {
        MemTable table;
        table.addField(QStringLiteral("Texto"), FieldKind::Memo);
        QByteArray expected = "Texto\r\n";
        CsvWriter::Options options;
        options.trim = trim;
        for (const Case& c : cases) {
            const QString text = QString::fromUtf16(c.text);
            table.setText(table.appendRow(), 1, text);
            const char* field = trim ? c.trimmed : c.kept;
            expected += QByteArray(field) + "\r\n";
            EXPECT_EQ(CsvWriter::field(text, options).toStdString(), field) << trim;
        }
        QTemporaryDir dir;
        // Both sheets write the same table with the same options, so any difference between the
        // two files shows that the column path and the cell-by-cell path disagree.
        for (const QString& name : { QStringLiteral("columnas.csv"), QStringLiteral("celdas.csv") }) {
            const QString path = dir.filePath(name);
            if (name == u"columnas.csv")
                CsvWriter::write(TableExportSheet(table), path, options);
            else
                CsvWriter::write(test::CellByCellSheet(table), path, options);
            EXPECT_EQ(test::readAll(path).toStdString(), expected.toStdString()) << name.toStdString();
        }
    }

    // Read back by another program's reader: every value one field, the apostrophe first.
    MemTable table;
    // The caption also starts with '=', so the check covers the header row as well as the data.
    table.addField(QStringLiteral("=Titulo"), FieldKind::Text);
    table.addField(QStringLiteral("Monto"), FieldKind::Double);
    const int r = table.appendRow();
    table.setText(r, 1, QStringLiteral("=HYPERLINK(\"http://x.example\";\"clic\")"));
    table.setDouble(r, 2, -2.5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("leido.csv"));
    CsvWriter::Options options;
    // A decimal comma needs no quotes under the default ';' separator, so Python must read -2,5
    // back as a single field.
    options.decimalPoint = QStringLiteral(",");
    CsvWriter::write(TableExportSheet(table), path, options);
    EXPECT_EQ(readByPython(path, u';').toStdString(),
        "'=Titulo|Monto\n'=HYPERLINK(\"http://x.example\";\"clic\")|-2,5\n");
}

// Times of day show their milliseconds with the decimal point of numbers, so a comma-decimal
// spreadsheet reads them as times; a point that is the separator keeps the field whole.
TEST(CsvSpreadsheet, FractionsOfSecondsTakeTheDecimalPoint)
{
    MemTable table;
    table.addField(QStringLiteral("Hora"), FieldKind::Time);
    table.addField(QStringLiteral("Momento"), FieldKind::DateTime);
    table.addField(QStringLiteral("Monto"), FieldKind::Double);
    // The rows mix zero and nonzero milliseconds: 06:30:00 and midnight show no fraction, 5 ms
    // shows as three digits (,005), and the year -44 date gets an apostrophe because its text
    // starts with '-' and is not a number.
    const struct {
        QTime time;
        QDateTime moment;
        double amount;
    } rows[] = {
        { QTime(23, 59, 59, 999), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 999)), 0.5 },
        { QTime(6, 30), QDateTime(QDate(2024, 9, 9), QTime(0, 0)), 2 },
        { QTime(0, 0, 0, 5), QDateTime(QDate(-44, 3, 15), QTime(12, 0, 0, 250)), -1.25 },
    };
    for (const auto& row : rows) {
        const int r = table.appendRow();
        table.setValue(r, 1, row.time);
        table.setValue(r, 2, row.moment);
        table.setDouble(r, 3, row.amount);
    }
    struct Case {
        const char* point;
        QChar separator;
        const char* expected;
    } const cases[] = {
        { ",", u';',
            "Hora;Momento;Monto\r\n"
            "23:59:59,999;2024-03-01 23:59:59,999;0,5\r\n"
            "06:30:00;2024-09-09 00:00:00;2\r\n"
            "00:00:00,005;'-0044-03-15 12:00:00,250;-1,25\r\n" },
        { ".", u';',
            "Hora;Momento;Monto\r\n"
            "23:59:59.999;2024-03-01 23:59:59.999;0.5\r\n"
            "06:30:00;2024-09-09 00:00:00;2\r\n"
            "00:00:00.005;'-0044-03-15 12:00:00.250;-1.25\r\n" },
        { ",", u',',
            "Hora,Momento,Monto\r\n"
            "\"23:59:59,999\",\"2024-03-01 23:59:59,999\",\"0,5\"\r\n"
            "06:30:00,2024-09-09 00:00:00,2\r\n"
            "\"00:00:00,005\",\"'-0044-03-15 12:00:00,250\",\"-1,25\"\r\n" },
        { "\u066b", u';', // a point of two bytes
            "Hora;Momento;Monto\r\n"
            "23:59:59\u066b999;2024-03-01 23:59:59\u066b999;0\u066b5\r\n"
            "06:30:00;2024-09-09 00:00:00;2\r\n"
            "00:00:00\u066b005;'-0044-03-15 12:00:00\u066b250;-1\u066b25\r\n" },
    };
    for (const Case& c : cases) {
        CsvWriter::Options options;
        options.decimalPoint = QString::fromUtf8(c.point);
        options.separator = c.separator;
        QTemporaryDir dir;
        const QString columns = dir.filePath(QStringLiteral("columnas.csv"));
        const QString cells = dir.filePath(QStringLiteral("celdas.csv"));
        CsvWriter::write(TableExportSheet(table), columns, options);
        CsvWriter::write(test::CellByCellSheet(table), cells, options);
        EXPECT_EQ(test::readAll(columns).toStdString(), c.expected) << c.point;
        EXPECT_EQ(test::readAll(cells).toStdString(), c.expected) << c.point;
    }
}

} // namespace
} // namespace corvel
