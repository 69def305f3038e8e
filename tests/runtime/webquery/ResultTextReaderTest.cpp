/*
 * Checks ResultTextReader, which turns the query service's text answer into calls on a sink. An
 * answer is a header "rc<n>|status|names|types||" followed by CR-ended rows of ';'-separated
 * values, and the reader either reports them or throws CorvelError. A parameterised table gives
 * each case's input with either the expected column summary and rows from a RecordingSink, or the
 * exact error message. Separate tests cover statuses that reach the sink before an error, lenient
 * status numbers, reading twice and the split rule.
 */
#include "RecordingSink.h"

#include "platform/core/CorvelError.h"
#include "runtime/webquery/ResultTextReader.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::RecordingSink;

namespace {

// Time parts default to zero, so dt(2023, 3, 4) is midnight, matching a stamp that carries only a
// date.
QVariant dt(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s));
}

struct ReadCase {
    const char* name;
    QByteArray text;
    QString columns; // "name:type,..."
    std::vector<QVariantList> rows;
    // Compared with the caught message, so an empty value also means read must not throw.
    QString error; // the exception's message, empty when none
};

class ReadResultText : public ::testing::TestWithParam<ReadCase> { };

TEST_P(ReadResultText, givesColumnsRowsOrError)
{
    const ReadCase& c = GetParam();
    RecordingSink sink;
    ResultTextReader reader(sink);
    QString error;
    try {
        reader.read(c.text);
    } catch (const CorvelError& e) {
        error = e.message();
    }
    EXPECT_EQ(error, c.error);
    // Once a case throws, columns and rows are only partly filled, so only the message is checked.
    if (!c.error.isEmpty())
        return;
    EXPECT_EQ(sink.columnText(), c.columns);
    ASSERT_EQ(sink.rows.size(), c.rows.size());
    for (size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(sink.rows[r], c.rows[r]) << "row " << r;
}

// A two-column header of int Id and string Nombre, ending in CR so that a row appended to it
// starts a new line.
const QByteArray kName = "rc1|0;0;0;2;1;OK|Id;Nombre|int;string||\r";
const QByteArray kOne(const char* type)
{
    // The same header shape with a single column V of the given type, used by the cases that
    // exercise one type.
    return QByteArray("rc1|0;0;0;1;1;OK|V|") + type + "||\r";
}

// Worked examples from the table: in secondHeaderMustCountOn the repeated "rc1" is read as data,
// so A gets "rc1|0" and the extra values on that line are ignored, while twoBlocksLastWins keeps
// only block rc2. In crLfLeavesLfInFirstValue only CR ends a line, so each LF becomes the start of
// the next first value. An all-zero date with a time lands on 1899-12-30. 9007199254740993 has no
// exact double and reads as 9007199254740992. A non-number in an int column reads as 0, but in a
// real column it throws.
INSTANTIATE_TEST_SUITE_P(Cases, ReadResultText,
    ::testing::Values(
        ReadCase { "basic", kName + "5;Ana", "Id:int,Nombre:string", { { qlonglong(5), "Ana" } }, {} },
        ReadCase { "trailingSeparatorAndCr", kName + "5;Ana;\r6;;\r", "Id:int,Nombre:string",
            { { qlonglong(5), "Ana" }, { qlonglong(6), "" } }, {} },
        ReadCase { "headerOnly", "rc1|0;1;17;0;0;OK||||", "", {}, {} },
        ReadCase { "errorStatus", "rc1|1045;0;0;0;0;Access denied||||", "", {},
            "Error de base de datos [Access denied]" },
        ReadCase { "fourSections", "rc1|0;0;0;2;1;OK|Id;Nombre|int;string|", "", {},
            "List index out of bounds (4)" },
        ReadCase { "fiveStatusItems", "rc1|0;0;0;2;1;|Id;Nombre|int;string||", "", {},
            "List index out of bounds (5)" },
        ReadCase { "fewerTypesThanNames", "rc1|0;0;0;2;1;OK|Id;Nombre|int||", "", {},
            "List index out of bounds (1)" },
        ReadCase { "fewerValuesThanColumns", kName + "5", "", {}, "List index out of bounds (1)" },
        ReadCase { "dataBeforeHeader", "5;Ana\r" + kName, "", {}, "Respuesta sin encabezado: 5;Ana" },
        ReadCase { "nullInEveryType",
            "rc1|0;0;0;6;1;OK|a;b;c;d;e;f|int;real;string;date;datetime;blob||\r0x00;0x00;0x00;0x00;0x00;"
            "0x00",
            "a:int,b:real,c:string,d:date,e:datetime,f:blob",
            { { QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() } }, {} },
        ReadCase { "typeNamesIgnoreCase", "rc1|0;0;0;2;1;OK|a;b|INT;Real||\r7;2.5", "a:INT,b:Real",
            { { qlonglong(7), 2.5 } }, {} },
        ReadCase { "intNotANumberIsZero", kOne("int") + "12x\r-9223372036854775808\r;\r", "V:int",
            { { qlonglong(0) }, { qlonglong(std::numeric_limits<qint64>::min()) }, { qlonglong(0) } }, {} },
        ReadCase {
            "emptyLineHasNoValues", kOne("string") + "a\r\rb", "", {}, "List index out of bounds (0)" },
        ReadCase {
            "realFromDotText", kOne("real") + "-1.25e3\r;\r", "V:real", { { -1250.0 }, { QVariant() } }, {} },
        ReadCase { "realsReadToTheNearestDouble",
            kOne("real")
                + "0.1\r-0.0\r1.\r.5\r-.5\r123456789012345\r0.000000000000001\r1234567890123456\r"
                  "0.30000000000000004\r9007199254740993\r",
            "V:real",
            { { 0.1 }, { -0.0 }, { 1.0 }, { 0.5 }, { -0.5 }, { 123456789012345.0 }, { 1e-15 },
                { 1234567890123456.0 }, { 0.30000000000000004 }, { 9007199254740992.0 } },
            {} },
        ReadCase { "realNotANumberRaises", kOne("real") + "1,5", "", {}, "Error de formato real: 1,5" },
        ReadCase { "dateStamps", kOne("datetime") + "20230304\r20230304103000\r00000000103000\r2023030410\r",
            "V:datetime",
            { { dt(2023, 3, 4) }, { dt(2023, 3, 4, 10, 30) }, { dt(1899, 12, 30, 10, 30) },
                { dt(2023, 3, 4, 10) } },
            {} },
        ReadCase { "zeroAndInvalidStampsAreNull",
            kOne("datetime") + "00000000000000\r20231304\r20230304250000\rabc\r", "V:datetime",
            { { QVariant() }, { QVariant() }, { QVariant() }, { QVariant() } }, {} },
        ReadCase { "stampsAtCalendarEdges",
            kOne("datetime")
                + "00010101\r99991231235959\r20000229\r20240229\r00000000000001\r-0010101\r"
                  "19000229\r21000229\r20230229\r20230431\r20231232\r20230100\r20230304235960\r",
            "V:datetime",
            { { dt(1, 1, 1) }, { dt(9999, 12, 31, 23, 59, 59) }, { dt(2000, 2, 29) }, { dt(2024, 2, 29) },
                { dt(1899, 12, 30, 0, 0, 1) }, { dt(-1, 1, 1) }, { QVariant() }, { QVariant() },
                { QVariant() }, { QVariant() }, { QVariant() }, { QVariant() }, { QVariant() } },
            {} },
        ReadCase { "dateColumnKeepsTheDay", kOne("date") + "20230304103000", "V:date",
            { { QDate(2023, 3, 4) } }, {} },
        ReadCase {
            "unknownTypeKeepsText", kOne("memo") + "texto largo;", "V:memo", { { "texto largo" } }, {} },
        ReadCase { "escapedSeparatorAndKeptCr", kName + "1;a\\;b\\\rc;", "Id:int,Nombre:string",
            { { qlonglong(1), "a;b\rc" } }, {} },
        ReadCase { "backslashesStayInText", kName + "1;C:\\dir\\x;", "Id:int,Nombre:string",
            { { qlonglong(1), "C:\\dir\\x" } }, {} },
        ReadCase { "utf8Text",
            kName
                + "1;Pe\xc3\xb1"
                  "alol\xc3\xa9n",
            "Id:int,Nombre:string", { { qlonglong(1), QString::fromUtf8("Peñalolén") } }, {} },
        ReadCase { "blobEscapesEitherCase", kOne("blob") + "a\\tb\\Nc\\rd\\T\\x\\\\n;", "V:blob",
            { { QByteArray("a\tb\nc\rd\t\\x\\\n") } }, {} },
        ReadCase { "blobKeepsRawBytes", kOne("blob") + QByteArray("\xff\xfe\x00\x80;", 5), "V:blob",
            { { QByteArray("\xff\xfe\x00\x80", 4) } }, {} },
        ReadCase { "textHasNoLengthLimit", kOne("string") + QByteArray(300, 'x'), "V:string",
            { { QString(300, 'x') } }, {} },
        ReadCase { "twoBlocksLastWins", "rc1|0;0;0;1;2;OK|A|int||\r1\r2\rrc2|0;0;5;1;1;OK|B|string||\rx",
            "B:string", { { "x" } }, {} },
        ReadCase { "secondHeaderMustCountOn", "rc1|0;0;0;1;1;OK|A|string||\rrc1|0;0;0;1;1;OK|B|int||\r",
            "A:string", { { "rc1|0" } }, {} },
        ReadCase { "crLfLeavesLfInFirstValue",
            "rc1|0;0;0;2;1;OK|Nombre;Id|string;int||\r\nAna;5\r\nrc2|0;0;0;1;1;OK|X|int||\r\n;0",
            "Nombre:string,Id:int",
            { { "\nAna", qlonglong(5) }, { "\nrc2|0", qlonglong(0) }, { "\n", qlonglong(0) } }, {} }),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// The second header carries error 1062 and makes read throw, yet both statuses are already in the
// sink, and reader.status() holds the last one.
TEST(ResultTextReader, statusOfEveryHeaderReachesTheSinkBeforeAnError)
{
    RecordingSink sink;
    ResultTextReader reader(sink);
    EXPECT_THROW(reader.read("rc1|0;1;17;0;0;OK||||\rrc2|1062;0;0;0;0;Duplicate entry||||"), CorvelError);
    ASSERT_EQ(sink.statuses.size(), 2u);
    EXPECT_EQ(sink.statuses[0].insertedKey, 17);
    EXPECT_EQ(sink.statuses[0].affectedRows, 1);
    EXPECT_EQ(sink.statuses[1].errorNumber, 1062);
    EXPECT_EQ(reader.status().message, "Duplicate entry");
}

// "x", "y" and the empty fourth item read as 0, a negative count of -3 is kept as given, and the
// escaped ';' in the message is unescaped.
TEST(ResultTextReader, nonNumericStatusItemsReadAsZero)
{
    RecordingSink sink;
    ResultTextReader reader(sink);
    reader.read("rc1|x;2;y;;-3;hola \\; mundo||||");
    EXPECT_EQ(reader.status().errorNumber, 0);
    EXPECT_EQ(reader.status().affectedRows, 2);
    EXPECT_EQ(reader.status().insertedKey, 0);
    EXPECT_EQ(reader.status().recordCount, -3);
    EXPECT_EQ(reader.status().message, "hola ; mundo");
}

// The second read reports new columns, so the sink drops the first read's rows, and headerCount
// counts only the latest read's header.
TEST(ResultTextReader, readingAgainReplacesColumnsAndRows)
{
    RecordingSink sink;
    ResultTextReader reader(sink);
    reader.read(kName + "5;Ana");
    reader.read("rc1|0;0;0;1;0;OK|Otro|real||");
    EXPECT_EQ(sink.columnText(), "Otro:real");
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(reader.headerCount(), 1);
}

// An empty input gives no items while ";" gives one empty item: a trailing separator closes the
// last value rather than opening another, and a backslash makes the next separator literal.
TEST(ResultTextReader, splitFollowsParameterLineRules)
{
    using L = QList<QByteArray>;
    EXPECT_EQ(ResultTextReader::split("", ';'), L {});
    EXPECT_EQ(ResultTextReader::split(";", ';'), L { "" });
    EXPECT_EQ(ResultTextReader::split("a;;b;", ';'), (L { "a", "", "b" }));
    EXPECT_EQ(ResultTextReader::split("a\\;b;c", ';'), (L { "a;b", "c" }));
    // A value ending in a backslash swallows the separator after it.
    EXPECT_EQ(ResultTextReader::split("a\\;b", ';'), (L { "a;b" }));
    EXPECT_EQ(ResultTextReader::split("x|y\\|z|", '|'), (L { "x", "y|z" }));
}

} // namespace
