/*
 * Checks that the text ResultTextWriter builds reads back through ResultTextReader into a
 * RecordingSink value for value, with the header status, the typed columns and a row of nulls. It
 * also checks that values the format cannot carry raise an error naming the column, that errorText
 * reads back as a database error, and that reals are written with a dot under every locale in
 * kLocales. Each test calls header before any row and brackets every row with beginRow and endRow
 * before reading result().
 */
#include "../LocaleScope.h"
#include "RecordingSink.h"

#include "platform/core/CorvelError.h"
#include "runtime/webquery/ResultTextReader.h"
#include "runtime/webquery/ResultTextWriter.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::RecordingSink;

namespace {

// Builds the column list from name and type pairs, leaving the second member of each entry as an
// empty QString.
ResultColumns columnsOf(std::initializer_list<std::pair<const char*, ResultType>> list)
{
    ResultColumns cols;
    for (const auto& [name, type] : list)
        cols.push_back({ QString::fromUtf8(name), QString(), type });
    return cols;
}

// Makes 255 bytes, every value from 0 to 255 except the backslash, then adds backslash sequences
// the writer accepts in a blob and a trailing zero byte, so each blob carries separators, breaks
// and a NUL.
QByteArray everyByteButBackslash()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        if (i != '\\')
            b += char(i);
    return b + "\\x\\\\;\\;" + '\0';
}

TEST(ResultTextWriter, whatItWritesReadsBackValueForValue)
{
    // These texts sit close to refused ones without being refused: "a\\;b" holds an escaped
    // separator, "0x000" is one digit longer than the refused "0x00", and "rc1|0;0" looks like a
    // header yet is accepted as the first value of a row.
    const QStringList texts { "", "Ana", "O'Brien", "a;b", "a\\;b", "linea1\r\nlinea2\r", "tab\there",
        "C:\\dir\\x", QString::fromUtf8("Peñalolén ✓"), QString(1000, 'z'), "rc1|0;0", "0x000" };
    ResultTextWriter w;
    ResultStatus s;
    s.affectedRows = 3;
    s.insertedKey = 42;
    // The message holds the ';' and '|' that separate header fields, so reading it back shows the
    // writer escapes them.
    s.message = "OK; todo | bien";
    w.header(s,
        columnsOf({ { "Texto", ResultType::String }, { "Foto", ResultType::Blob }, { "N", ResultType::Int },
            { "R", ResultType::Real }, { "D", ResultType::Date }, { "DT", ResultType::DateTime } }));
    for (const QString& t : texts) {
        w.beginRow();
        w.text(t);
        w.blob(t.toUtf8() + everyByteButBackslash());
        w.integer(-42);
        w.real(0.1);
        w.date(QDate(2024, 2, 29));
        w.dateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
        w.endRow();
    }
    // A last row of six nulls, one per column, which the final loop expects to read back as null
    // QVariants.
    w.beginRow();
    for (int c = 0; c < 6; ++c)
        w.null();
    w.endRow();

    RecordingSink sink;
    ResultTextReader reader(sink);
    reader.read(w.result());
    EXPECT_EQ(reader.status().insertedKey, 42);
    EXPECT_EQ(reader.status().affectedRows, 3);
    EXPECT_EQ(reader.status().message, "OK; todo | bien");
    // One row per text plus the all-null row.
    ASSERT_EQ(sink.rows.size(), size_t(texts.size() + 1));
    for (int r = 0; r < texts.size(); ++r) {
        const QVariantList& row = sink.rows[size_t(r)];
        EXPECT_EQ(row[0].toString(), texts[r]);
        EXPECT_EQ(row[1].toByteArray(), texts[r].toUtf8() + everyByteButBackslash());
        EXPECT_EQ(row[2], QVariant(qlonglong(-42)));
        EXPECT_EQ(row[3], QVariant(0.1));
        EXPECT_EQ(row[4], QVariant(QDate(2024, 2, 29)));
        EXPECT_EQ(row[5], QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))));
    }
    for (const QVariant& v : sink.rows.back())
        EXPECT_TRUE(v.isNull());
}

TEST(ResultTextWriter, aTimeAloneTravelsOnTheZeroDay)
{
    ResultTextWriter w;
    w.header({}, columnsOf({ { "T", ResultType::DateTime } }));
    w.beginRow();
    w.dateTime(QDateTime(QDate(1899, 12, 30), QTime(10, 30)));
    w.endRow();
    // A time on 1899-12-30 is written with eight zero digits for the date, so 10:30 becomes
    // "00000000" + "103000", and each value ends in ';' and the row in '\r'.
    EXPECT_TRUE(w.result().endsWith("\r00000000103000;\r"));
}

TEST(ResultTextWriter, refusesValuesTheTextCannotCarry)
{
    struct Case {
        const char* name;
        ResultType type;
        QByteArray value;
    };
    // Each case is a value the text cannot carry; the writer must throw a CorvelError whose
    // message names the column, "columna Col".
    const Case cases[] = {
        { "textEndingInBackslash", ResultType::String, "C:\\" },
        { "textReadAsNull", ResultType::String, "0x00" },
        { "firstValueReadAsNextHeader", ResultType::String, "rc2|x" },
        { "blobBackslashT", ResultType::Blob, "a\\tb" },
        { "blobBackslashUpperN", ResultType::Blob, "\\N" },
        { "blobBackslashR", ResultType::Blob, "x\\r" },
        { "blobEndingInBackslash", ResultType::Blob, "ab\\" },
    };
    for (const Case& c : cases) {
        ResultTextWriter w;
        w.header({}, columnsOf({ { "Col", c.type } }));
        w.beginRow();
        try {
            if (c.type == ResultType::Blob)
                w.blob(c.value);
            else
                w.textUtf8(c.value);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CorvelError& e) {
            EXPECT_TRUE(e.message().contains("columna Col")) << c.name;
        }
    }
}

TEST(ResultTextWriter, errorTextReadsAsDatabaseError)
{
    RecordingSink sink;
    ResultTextReader reader(sink);
    try {
        // Error 1146 with a text ending in a backslash: the reader throws, wrapping the text in
        // "Error de base de datos [...]", with a space before the closing bracket.
        reader.read(ResultTextWriter::errorText(1146, "Table 'x.y' doesn't exist; \\"));
        FAIL();
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), "Error de base de datos [Table 'x.y' doesn't exist; \\ ]");
    }
}

TEST(ResultTextWriter, numbersTravelWithADotWhateverTheLocale)
{
    // LocaleScope switches the locale for one pass; -1234.5 must be written as "-1234.5" and read
    // back as the same double, whatever the locale's decimal separator.
    for (const char* locale : corvel::test::kLocales) {
        corvel::test::LocaleScope scope(locale);
        ResultTextWriter w;
        w.header({}, columnsOf({ { "R", ResultType::Real } }));
        w.beginRow();
        w.real(-1234.5);
        w.endRow();
        EXPECT_TRUE(w.result().endsWith("\r-1234.5;\r")) << locale;
        RecordingSink sink;
        ResultTextReader(sink).read(w.result());
        ASSERT_EQ(sink.rows.size(), 1u);
        EXPECT_EQ(sink.rows[0][0], QVariant(-1234.5)) << locale;
    }
}

} // namespace
