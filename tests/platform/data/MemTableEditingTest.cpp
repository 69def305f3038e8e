/*
 * Covers MemTable's Browse, Edit and Insert states. append and edit start a pending row, post
 * keeps it, cancel undoes it, and moving the cursor posts it. Cursor writes outside Edit or
 * Insert, or to read-only fields and RecId, raise a CorvelError, while the direct row writers used
 * by loaders do fill read-only fields. The last two tests stress column storage: text buffers that
 * are rewritten and compacted, and null bitmaps that shift when rows are deleted.
 */
#include "MemTableFixtures.h"

#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::column;
using corvel::test::fillPeople;
using corvel::test::threePeople;

TEST(MemTableEditing, AppendPostAddsARowAtTheEndAndStaysOnIt)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.append();
    EXPECT_EQ(t.state(), TableState::Insert);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Id")).isNull());
    t.fieldByName(QStringLiteral("Id")).setAsInteger(4);
    t.post();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 4);
    EXPECT_EQ(t.recordCount(), 4);
}

TEST(MemTableEditing, CancelDropsAnAppendedRowAndReturnsToTheFormerRow)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.setRecNo(2);
    t.append();
    t.fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Nadie"));
    // cancel drops the new row and the cursor returns to recNo 2, the row it was on before append.
    t.cancel();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Bruno"));
}

TEST(MemTableEditing, CancelRestoresEveryFieldOfAnEditedRow)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.setRecNo(2);
    t.edit();
    t.fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("un nombre largo"));
    t.fieldByName(QStringLiteral("Saldo")).setAsFloat(3.5);
    t.fieldByName(QStringLiteral("Alta")).setNull();
    t.fieldByName(QStringLiteral("Activo")).setAsBoolean(true);
    t.cancel();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Bruno"));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Saldo")).isNull());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Alta")).asString(), QStringLiteral("2023-12-01"));
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Activo")).asBoolean());
    EXPECT_EQ(column(t, QStringLiteral("Nombre")), QStringList({ "Ana", "Bruno", "ana maría" }));
}

TEST(MemTableEditing, MovingTheCursorPostsPendingChanges)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.edit();
    t.fieldByName(QStringLiteral("Saldo")).setAsString(QStringLiteral("99.75"));
    // next() posts the pending edit before moving; doubleAt reads stored row 0, field 3 (Saldo).
    t.next();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_DOUBLE_EQ(t.doubleAt(0, 3), 99.75);
}

TEST(MemTableEditing, EditOnAnEmptyTableAppends)
{
    MemTable t;
    fillPeople(t, {});
    // With no row to edit, edit() starts an insert instead.
    t.edit();
    EXPECT_EQ(t.state(), TableState::Insert);
    t.fieldByName(QStringLiteral("Id")).setAsInteger(1);
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
}

TEST(MemTableEditing, WritesOutsideEditOrInsertRaiseAndChangeNothing)
{
    MemTable t;
    fillPeople(t, threePeople());
    // The unary plus turns each capture-free lambda into a plain function pointer, so the braced
    // list has a single element type.
    const auto writes = {
        +[](MemField f) { f.setAsString(QStringLiteral("x")); },
        +[](MemField f) { f.setValue(5); },
        +[](MemField f) { f.setNull(); },
        +[](MemField f) { f.setAsInteger(5); },
    };
    for (auto write : writes) {
        try {
            write(t.fieldByName(QStringLiteral("Nombre")));
            FAIL() << "no error";
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("La tabla no está en edición ni en inserción"));
        }
    }
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Ana"));
}

TEST(MemTableEditing, ReadOnlyFieldsAndRecIdRefuseWritesThroughTheCursorOnly)
{
    MemTable t;
    fillPeople(t, threePeople());
    // Field 1 is Id.
    t.fieldDef(1).readOnly = true;
    t.edit();
    EXPECT_THROW(t.fieldByName(QStringLiteral("Id")).setAsInteger(9), CorvelError);
    EXPECT_THROW(t.fieldByName(QStringLiteral("RecId")).setAsInteger(9), CorvelError);
    t.cancel();
    // setInt64 writes the stored row directly and does not check readOnly.
    t.setInt64(0, 1, 9); // loaders fill read-only fields
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 9);
    // Field 0, RecId, refuses even a direct write.
    EXPECT_THROW(t.setValue(0, 0, 9), CorvelError);
}

TEST(MemTableEditing, DeleteWhileInsertingOnlyDropsTheNewRow)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.append();
    // In Insert, deleteRecord only discards the pending row, leaving the three stored rows.
    t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.state(), TableState::Browse);
}

TEST(MemTableEditing, RepeatedTextEditsKeepEveryRowIntact)
{
    // Longer values go to the end of the column's buffer and the old span becomes garbage;
    // enough of it triggers compaction, which must not mix rows up.
    MemTable t;
    const int f = t.addField(QStringLiteral("Texto"), FieldKind::Memo);
    t.open();
    const int rows = 50;
    for (int r = 0; r < rows; ++r)
        t.setText(t.appendRow(), f, QString::number(r));
    for (int round = 1; round <= 40; ++round) {
        for (int r = 0; r < rows; ++r)
            t.setText(r, f, QString(round * 10, QLatin1Char('a' + r % 26)) + QString::number(r));
        t.setNull(7, f);
        // The source is a view into the same buffer the write may grow or compact, so the value
        // must survive being copied onto itself. Row 3 ends up holding row 4's text: 400 'e' plus
        // "4".
        t.setText(3, f, t.textViewAt(4, f)); // a value taken from the same buffer
    }
    for (int r = 0; r < rows; ++r) {
        if (r == 7)
            EXPECT_TRUE(t.isNull(r, f));
        else if (r == 3)
            EXPECT_EQ(t.textAt(r, f), QString(400, QLatin1Char('e')) + QStringLiteral("4"));
        else
            EXPECT_EQ(t.textAt(r, f), QString(400, QLatin1Char('a' + r % 26)) + QString::number(r)) << r;
    }
    EXPECT_LT(t.bytesUsed(), 500000) << "garbage is reclaimed (about 820 kB were written)";
}

TEST(MemTableEditing, NullsSurviveDeletionAcrossBitmapWords)
{
    MemTable t;
    const int f = t.addField(QStringLiteral("N"), FieldKind::Int32);
    t.open();
    for (int r = 0; r < 200; ++r) {
        const int row = t.appendRow();
        // Rows with r % 3 == 0 stay null, so null and non-null bits fall in every bitmap word.
        if (r % 3 != 0)
            t.setInt64(row, f, r);
    }
    // Victims go from highest to lowest so each index still names its original row; 63 and 64 sit
    // on either side of the first bitmap word's end.
    for (int victim : { 150, 64, 63, 0 }) {
        t.setRecNo(victim + 1);
        t.deleteRecord();
    }
    QList<int> expected;
    for (int r = 0; r < 200; ++r) {
        if (r != 150 && r != 64 && r != 63 && r != 0)
            expected << r;
    }
    ASSERT_EQ(t.rowCount(), expected.size());
    for (int row = 0; row < t.rowCount(); ++row) {
        const int original = expected[row];
        // A row is null exactly when its original index was a multiple of 3, which shows the null
        // bits shifted along with the values.
        EXPECT_EQ(t.isNull(row, f), original % 3 == 0) << original;
        if (original % 3 != 0) {
            EXPECT_EQ(t.int64At(row, f), original);
        }
    }
}
