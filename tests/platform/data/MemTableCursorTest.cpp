/*
 * Drives MemTable's cursor over tables filled through fillPeople or appendRow, checking position,
 * ends, filters and deletion. recNo counts from 1 over the rows as filtered, while currentRow and
 * physicalRow give 0-based stored indexes, and several tests compare the two. A filter is a
 * function of the table and a stored row; it acts only once switched on. Changes to rows, whether
 * through the cursor or by direct writes, move rows in and out of view.
 */
#include "MemTableFixtures.h"

#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::column;
using corvel::test::fillPeople;
using corvel::test::threePeople;

namespace {

// Rows with Id 1 to n and Nombre "n" followed by the number; the other fields stay null.
QList<QVariantList> numbered(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({ i, QStringLiteral("n%1").arg(i) });
    return rows;
}

// Reads the stored row directly, field 1 being Id, so the filter never moves the cursor.
bool evenId(const MemTable& t, int row)
{
    return t.int64At(row, 1) % 2 == 0;
}

} // namespace

TEST(MemTableCursor, WalksForwardAndBackWithEofAndBof)
{
    MemTable t;
    fillPeople(t, threePeople());
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.recNo(), 1);
    t.next();
    t.next();
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_FALSE(t.eof());
    // Moving past the last row sets eof but leaves the cursor on that row.
    t.next();
    EXPECT_TRUE(t.eof()) << "moving past the last row";
    EXPECT_EQ(t.recNo(), 3) << "the cursor stays on the last row";

    QStringList backwards;
    // prior() from the first row sets bof, which ends the loop after Id 1 is read.
    for (t.last(); !t.bof(); t.prior())
        backwards << t.fieldByName(QStringLiteral("Id")).asString();
    EXPECT_EQ(backwards, QStringList({ "3", "2", "1" }));

    t.setRecNo(2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Bruno"));
    // A number past the end lands on the last row.
    t.setRecNo(99);
    EXPECT_EQ(t.recNo(), 3);
}

TEST(MemTableCursor, AnEmptyTableIsAtBothEnds)
{
    MemTable t;
    fillPeople(t, {});
    // Pointers to member functions let one loop try each move on the same empty table. After each
    // move, recNo must stay 0 and currentRow -1, and reading a field gives null rather than an
    // error.
    for (auto move : { &MemTable::first, &MemTable::next, &MemTable::prior, &MemTable::last }) {
        (t.*move)();
        EXPECT_TRUE(t.eof());
        EXPECT_TRUE(t.bof());
        EXPECT_EQ(t.recNo(), 0);
        EXPECT_EQ(t.currentRow(), -1);
        EXPECT_TRUE(t.fieldByName(QStringLiteral("Id")).isNull());
        EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 0);
    }
    EXPECT_THROW(t.deleteRecord(), CorvelError);
}

TEST(MemTableCursor, FilterSwitchesOnAndOffOverTheSameRows)
{
    MemTable t;
    fillPeople(t, numbered(6));
    t.setFilter(evenId);
    EXPECT_EQ(t.recordCount(), 6) << "a filter does nothing until switched on";
    t.setFiltered(true);
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.rowCount(), 6);
    EXPECT_EQ(column(t, QStringLiteral("Id")), QStringList({ "2", "4", "6" }));
    // Ids 2, 4 and 6 are stored at rows 1, 3 and 5, so the last visible row has recNo 3 and
    // currentRow 5. physicalRow takes a 0-based visible index, mapping 1 to 3.
    t.last();
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.currentRow(), 5);
    EXPECT_EQ(t.physicalRow(1), 3);

    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(t.currentRow(), 5) << "the cursor keeps its row when the filter goes off";
    EXPECT_EQ(t.recNo(), 6);
}

TEST(MemTableCursor, SwitchingTheFilterOnMovesTheCursorToTheNextRowThatPasses)
{
    MemTable t;
    fillPeople(t, numbered(5));
    t.setRecNo(3); // Id 3, odd
    t.setFilter(evenId);
    // The cursor sat on Id 3, which fails, so it moves forward to Id 4.
    t.setFiltered(true);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 4);
    t.setRecNo(2); // Id 4
    // A new filter set while filtering is on applies at once. No row after Id 4 passes, so the
    // cursor falls back to Id 2.
    t.setFilter([](const MemTable& m, int row) { return m.int64At(row, 1) < 3; });
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 2) << "past the end: the last row that passes";
    t.setFilter([](const MemTable&, int) { return false; });
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 0);
}

TEST(MemTableCursor, EditsFollowTheFilter)
{
    MemTable t;
    fillPeople(t, numbered(4));
    t.setFilter(evenId);
    t.setFiltered(true);
    t.first(); // Id 2
    t.edit();
    t.fieldByName(QStringLiteral("Id")).setAsInteger(7);
    EXPECT_EQ(t.recordCount(), 2) << "the edited row stays until posted";
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 7);
    // Once posted, Id 7 fails the filter and the cursor moves on to Id 4.
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 4);

    t.append();
    EXPECT_EQ(t.recordCount(), 2) << "a new row is reachable while it is inserted";
    t.fieldByName(QStringLiteral("Id")).setAsInteger(10);
    t.post();
    EXPECT_EQ(column(t, QStringLiteral("Id")), QStringList({ "4", "10" }));

    // Direct writes through setInt64 recheck the filter too: 12 shows the row, 13 hides it.
    const int row = t.appendRow();
    t.setInt64(row, 1, 12);
    EXPECT_EQ(column(t, QStringLiteral("Id")), QStringList({ "4", "10", "12" }));
    t.setInt64(row, 1, 13);
    EXPECT_EQ(column(t, QStringLiteral("Id")), QStringList({ "4", "10" }));
}

TEST(MemTableCursor, DeleteKeepsThePositionAndRenumbers)
{
    struct Case {
        const char* name;
        int recNo;
        bool filtered;
        QStringList idsAfter;
        QString currentAfter;
    };
    // With the filter on, the visible Ids are 2, 4 and 6. Deleting the middle one moves to the
    // next (6); deleting the last moves back to the new last (4). The last visible RecId must
    // equal the count of visible rows.
    const Case cases[] = {
        { "first row", 1, false, { "2", "3", "4", "5", "6" }, "2" },
        { "middle row", 3, false, { "1", "2", "4", "5", "6" }, "4" },
        { "last row", 6, false, { "1", "2", "3", "4", "5" }, "5" },
        { "middle, filtered", 2, true, { "2", "6" }, "6" },
        { "last, filtered", 3, true, { "2", "4" }, "4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t;
        fillPeople(t, numbered(6));
        t.setFilter(evenId);
        t.setFiltered(c.filtered);
        t.setRecNo(c.recNo);
        t.deleteRecord();
        EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asString(), c.currentAfter);
        EXPECT_EQ(column(t, QStringLiteral("Id")), c.idsAfter);
        EXPECT_EQ(column(t, QStringLiteral("RecId")).last(), QString::number(c.idsAfter.size()));
    }
}

TEST(MemTableCursor, DeletingEveryRowFromTheTopEmptiesTheTable)
{
    MemTable t;
    fillPeople(t, numbered(70)); // spans two words of the null bitmap
    t.first();
    // Deleting at the top keeps the cursor on the new first row, so eof turns true only when no
    // row is left.
    while (!t.eof())
        t.deleteRecord();
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.recNo(), 0);
}

TEST(MemTableCursor, LoadersFillRowsDirectlyAndTheCursorLandsOnTheFirst)
{
    MemTable t;
    const int id = t.addField(QStringLiteral("Id"), FieldKind::Int64);
    t.reserveRows(3);
    for (int i = 0; i < 3; ++i)
        t.setInt64(t.appendRow(), id, 10 * (i + 1));
    // appendRow alone, with no open() call, leaves the table active in Browse with the cursor on
    // its first row.
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(column(t, QStringLiteral("Id")), QStringList({ "10", "20", "30" }));
    // Row 3 is past the three rows and field 2 was never added, so both reads raise.
    EXPECT_THROW(t.value(3, id), CorvelError);
    EXPECT_THROW(t.value(0, 2), CorvelError);
}
