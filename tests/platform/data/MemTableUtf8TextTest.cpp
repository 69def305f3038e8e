/*
 * Feeds MemTable text as raw UTF-8 through setTextUtf8 and checks it reads back exactly as
 * QString::fromUtf8 decodes it. This includes invalid input and inputs with non-ASCII bytes placed
 * around 8- and 16-byte boundaries. Other tests rewrite and delete thousands of long texts against
 * a QStringList model, and grow and cut rows with appendRows and truncateRows under a filter. The
 * last test checks that setDateTime keeps only what each field kind can hold.
 */
#include "MemTableFixtures.h"

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Texts loaders hand over as UTF-8, each read back as QString::fromUtf8 reads it.
const QByteArray kUtf8Texts[] = {
    "",
    "Cliente n\xc3\xbamero 12",
    "\xc3\xb1\xc3\xa1\xc3\xa9\xc3\xad\xc3\xb3\xc3\xba \xc3\x91",
    "emoji \xf0\x9f\x98\x80 and \xf0\x9f\x87\xaa\xf0\x9f\x87\xb8 flags",
    "\xe2\x82\xac 3 \xe2\x80\x94 \xe4\xb8\xad\xe6\x96\x87",
    "\xef\xbb\xbf"
    "starts with a byte-order mark, which is dropped",
    "\xef\xbb\xbf\xef\xbb\xbf"
    "two marks",
    "a mark \xef\xbb\xbf inside stays",
    "noncharacters \xef\xbf\xbf \xef\xb7\x90 \xf4\x8f\xbf\xbf",
    "exactly8",
    "seven b",
    "twelve bytes\xc3\xa9",
    // the first byte that is not ASCII at the edges of the 8- and 16-byte blocks
    "0123456\xc3\xa9",
    "01234567\xc3\xa9",
    "0123456789abcde\xc3\xa9",
    "0123456789abcdef\xc3\xa9 then 0123456789abcdef\xe2\x82\xac",
    "0123456789abcdef0123456789abcde\xf0\x9f\x98\x80 tail",
    "0123456789abcdef\x80 lone continuation after a whole block",
    "\xc3\xa9 then fifteen more ASCII bytes to the end",
    "0123456789abcdef\xc3\xa9 and sixteen more",
    "0123456789abcdef\xc3\xa9 and fewer\xc3\xa9",
    // not UTF-8: each must read as it always did
    "lone \x80 continuation",
    "cut short \xc3",
    "cut short \xe2\x82",
    "cut short \xf0\x9f\x98",
    "overlong \xc0\xaf and \xe0\x80\xaf",
    "surrogate \xed\xa0\x80 half",
    "past the last code point \xf4\x90\x80\x80",
    "bytes \xfe\xff\xf8",
    QByteArray("nul \0 inside", 12),
};

// A Memo keeps the whole decoded text. A Text field of size 9 keeps the first 9 QChars of the same
// decoding, which is what QString::left(9) gives.
TEST(MemTableUtf8Text, ReadsBackAsTheLibraryDecodesItAndCutsToTheFieldSize)
{
    MemTable t;
    const int memo = t.addField(QStringLiteral("Nota"), FieldKind::Memo);
    const int sized = t.addField(QStringLiteral("Codigo"), FieldKind::Text, 9);
    const int number = t.addField(QStringLiteral("N"), FieldKind::Int64);
    t.open();
    for (const QByteArray& utf8 : kUtf8Texts) {
        // The hex dump names the failing input, since many inputs are not printable.
        SCOPED_TRACE(utf8.toHex().toStdString());
        const int row = t.appendRow();
        t.setTextUtf8(row, memo, utf8.constData(), utf8.size());
        t.setTextUtf8(row, sized, utf8.constData(), utf8.size());
        const QString expected = QString::fromUtf8(utf8);
        EXPECT_EQ(t.textAt(row, memo), expected);
        EXPECT_EQ(t.textAt(row, sized), expected.left(9));
        EXPECT_FALSE(t.isNull(row, memo)) << "an empty text is a value, not NULL";
        // The Int64 column is never written in the loop, so it must stay null in every row.
        EXPECT_TRUE(t.isNull(row, number));
    }
    // a typed field reads the text as setText would
    const int row = t.appendRow();
    // For a typed field, the UTF-8 bytes are parsed: "42" stores 42, and text that is not a number
    // raises.
    t.setTextUtf8(row, number, "42", 2);
    EXPECT_EQ(t.int64At(row, number), 42);
    EXPECT_THROW(t.setTextUtf8(row, number, "x", 1), CorvelError);
}

// A fixed seed (7) makes the run repeatable. model mirrors every write, null and delete, so each
// row can be compared at the end.
TEST(MemTableUtf8Text, LongTextsAndManyRowsStayIntactThroughRewritesAndDeletes)
{
    MemTable t;
    const int f = t.addField(QStringLiteral("Nota"), FieldKind::Memo);
    t.open();
    QStringList model;
    QRandomGenerator random(7);
    auto textOf = [&](int length) {
        // This starts non-null, so a length-0 text stays an empty value and matches model's isNull
        // check.
        QString s = QStringLiteral(""); // empty, not NULL
        for (int i = 0; i < length; ++i)
            s += i % 11 == 0  ? QStringLiteral("\u00f1")
                : i % 29 == 0 ? QStringLiteral("😀")
                              : QString(QChar('a' + i % 26));
        return s;
    };
    // lengths from empty to far past the largest storage chunk
    const int lengths[] = { 0, 1, 63, 64, 65, 3000, 70000, 1 << 21 };
    for (int i = 0; i < 4000; ++i) {
        const QString s = textOf(i < 8 ? lengths[i] : int(random.bounded(200)));
        const QByteArray utf8 = s.toUtf8();
        t.setTextUtf8(t.appendRow(), f, utf8.constData(), utf8.size());
        model << s;
    }
    // shorter and longer replacements, NULLs and deletions leave garbage to reclaim
    for (int i = 0; i < 20000; ++i) {
        // rowCount shrinks as rows are deleted, so the random row is always drawn from rows that
        // still exist.
        const int row = int(random.bounded(t.rowCount()));
        const QString s = textOf(int(random.bounded(300)));
        t.setText(row, f, s);
        model[row] = s;
        // Every 97th rewrite is then set to null, including i = 0, and model gets a null QString
        // to match.
        if (i % 97 == 0) {
            t.setNull(row, f);
            model[row] = QString();
        }
        if (i % 501 == 0) {
            // setRecNo is 1-based, so row + 1 selects the chosen row before deleteRecord.
            t.setRecNo(row + 1);
            t.deleteRecord();
            model.removeAt(row);
        }
    }
    ASSERT_EQ(t.rowCount(), model.size());
    for (int row = 0; row < t.rowCount(); ++row) {
        ASSERT_EQ(t.isNull(row, f), model[row].isNull()) << row;
        ASSERT_EQ(t.textAt(row, f), model[row]) << row;
    }
}

// appendRows opens an inactive table, returns the index of the first new row, and leaves the
// cursor on record 1.
TEST(MemTableUtf8Text, RowsAddedInBlocksAndCutBackFollowTheCursorAndTheFilter)
{
    MemTable t;
    const int id = t.addField(QStringLiteral("Id"), FieldKind::Int64);
    t.addField(QStringLiteral("Nombre"), FieldKind::Text, 10);
    const int first = t.appendRows(100);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.recNo(), 1);
    for (int row = 0; row < 70; ++row)
        t.setInt64(row, id, row + 1);
    t.truncateRows(70);
    EXPECT_EQ(t.rowCount(), 70);
    // Field 2 was never written, so the kept rows still hold null there.
    EXPECT_TRUE(t.isNull(69, 2));
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 70);

    // With only even Ids visible, 70 rows show 35. The 10 appended rows get Ids 71 to 80, adding 5
    // more, for 40.
    t.setFilter([](const MemTable& table, int row) { return table.int64At(row, 1) % 2 == 0; });
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 35);
    const int more = t.appendRows(10);
    // The return value is a physical index, not a position among the filtered rows.
    EXPECT_EQ(more, 70);
    for (int row = more; row < more + 10; ++row)
        t.setInt64(row, id, row + 1);
    EXPECT_EQ(t.recordCount(), 40);
    t.last();
    // Keeping 75 rows leaves Ids 1 to 75, so 37 even Ids. The cursor was on Id 80, which is now
    // gone, so it lands on 74, the last visible row.
    t.truncateRows(75);
    EXPECT_EQ(t.recordCount(), 37);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 74) << "the cursor moves back onto a row";
    t.truncateRows(0);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_TRUE(t.eof());
}

// One call with the same date and time fills four kinds of field, each keeping only its own part.
TEST(MemTableUtf8Text, DatesAndTimesKeepOnlyWhatTheirKindHolds)
{
    MemTable t;
    const int date = t.addField(QStringLiteral("Dia"), FieldKind::Date);
    const int time = t.addField(QStringLiteral("Hora"), FieldKind::Time);
    const int stamp = t.addField(QStringLiteral("Alta"), FieldKind::DateTime);
    const int text = t.addField(QStringLiteral("Texto"), FieldKind::Memo);
    const QDate d(2023, 3, 4);
    const QTime tm(10, 5, 7, 42);
    const int row = t.appendRow();
    for (int f : { date, time, stamp, text })
        t.setDateTime(row, f, d, tm);
    EXPECT_EQ(t.value(row, date), QVariant(d));
    EXPECT_EQ(t.value(row, time), QVariant(tm));
    EXPECT_EQ(t.value(row, stamp), QVariant(WallClock::at(d, tm)));
    // A Memo gets the ISO date and time with milliseconds.
    EXPECT_EQ(t.textAt(row, text), QStringLiteral("2023-03-04 10:05:07.042"));
    const int invalid = t.appendRow();
    // An invalid date such as 30 February leaves a DateTime null. A Time field ignores the date,
    // so an empty QDate still stores the time.
    t.setDateTime(invalid, stamp, QDate(2023, 2, 30), tm);
    t.setDateTime(invalid, time, QDate(), tm);
    EXPECT_TRUE(t.isNull(invalid, stamp));
    EXPECT_EQ(t.value(invalid, time), QVariant(tm));
}

} // namespace
