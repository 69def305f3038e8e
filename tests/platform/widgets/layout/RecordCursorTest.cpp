/*
 * Tests RecordCursor, the by-name view of one table record that editors bind to. Writes through it
 * put the table in Edit, convert the value to the field's kind and announce the change, while
 * failed writes leave everything as it was. RecordFixture supplies one posted record in Browse.
 * The last test links a grid and a text editor through the cursor's row signals to show that both
 * follow the same current record.
 */
#include "RecordFixture.h"

#include "platform/core/CorvelError.h"
#include "platform/widgets/GroupingGrid.h"
#include "platform/widgets/TextFieldEditor.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::RecordFixture;

TEST(RecordCursor, WritesPutTheRecordInEditAndAreAnnouncedOnce)
{
    RecordFixture f;
    QSignalSpy field(&f.cursor, &RecordCursor::fieldChanged);
    QSignalSpy state(&f.cursor, &RecordCursor::stateChanged);
    f.cursor.setValue("cantidad", 7); // the value it holds: nothing happens
    EXPECT_EQ(f.table.state(), TableState::Browse);
    f.cursor.setValue("cantidad", "8"); // converted as the table does
    EXPECT_EQ(f.table.state(), TableState::Edit);
    // One fieldChanged for the one real change, carrying the field's declared name Cantidad rather
    // than the cantidad that was written.
    ASSERT_EQ(field.count(), 1);
    EXPECT_EQ(field.at(0).at(0).toString(), "Cantidad");
    f.cursor.post();
    // Two state changes: one on entering Edit with the write, and one on post.
    EXPECT_EQ(state.count(), 2);
    // The text "8" was stored as an integer.
    EXPECT_EQ(f.cursor.value("Cantidad"), qlonglong(8));
}

TEST(RecordCursor, AFailedWriteLeavesTheRecordAsItWas)
{
    RecordFixture f;
    // Both text that cannot be converted and an unknown field name throw, and the record stays in
    // Browse still holding 7.
    EXPECT_THROW(f.cursor.setValue("Cantidad", "ocho"), CorvelError);
    EXPECT_THROW(f.cursor.setValue("Nada", 1), CorvelError);
    EXPECT_EQ(f.table.state(), TableState::Browse);
    EXPECT_EQ(f.cursor.value("Cantidad"), qlonglong(7));
    MemTable empty;
    empty.addField("A", FieldKind::Text);
    // On a table with no rows there is no record: reads give null and writes throw.
    RecordCursor none(&empty);
    EXPECT_FALSE(none.hasRecord());
    EXPECT_TRUE(none.value("A").isNull());
    EXPECT_THROW(none.setValue("A", "x"), CorvelError);
}

TEST(RecordCursor, EmptyMeansNullOrBlankText)
{
    RecordFixture f;
    struct Row {
        const char* field;
        QVariant value;
        bool empty;
    };
    const Row rows[] = {
        { "Nombre", " ", true },
        { "Notas", "", true },
        { "Nombre", "a", false },
        { "Cantidad", 0, false }, // a number 0 is a value here; the form decides what else is empty
        { "Activo", false, false },
        { "Fecha", QVariant(), true },
    };
    // Every row writes into the same record, so each check sees only its own field.
    for (const Row& r : rows) {
        f.cursor.setValue(r.field, r.value);
        EXPECT_EQ(f.cursor.isEmpty(r.field), r.empty) << r.field;
    }
}

TEST(RecordCursor, AGridAndAFormShareTheCurrentRecord)
{
    RecordFixture f;
    f.table.append();
    f.table.fieldByName("Nombre").setValue("Bruno");
    f.table.post();
    // moveTo(1) lands on table row 0, Ana, while table row 1 is Bruno, so moveTo's number and the
    // table row are different things.
    f.cursor.moveTo(1);

    GroupingGrid grid;
    grid.resize(600, 300);
    grid.setTable(&f.table);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    TextFieldEditor editor;
    editor.bind(&f.cursor, "Nombre");
    // Linked both ways: a row change in the grid moves the cursor, and a row change in the cursor
    // moves the grid.
    QObject::connect(&grid, &GroupingGrid::currentTableRowChanged, &f.cursor, &RecordCursor::moveToTableRow);
    QObject::connect(&f.cursor, &RecordCursor::tableRowChanged, &grid, &GroupingGrid::setCurrentTableRow);

    ASSERT_TRUE(grid.setCurrentTableRow(1));
    EXPECT_EQ(f.cursor.tableRow(), 1);
    EXPECT_EQ(editor.value(), "Bruno");
    f.cursor.moveTo(1);
    EXPECT_EQ(grid.currentTableRow(), 0);
    EXPECT_EQ(editor.value(), "Ana");

    // Once the filter drops rows whose column 1 text is Bruno, moving to table row 1 fails.
    f.table.setFilter([](const MemTable& t, int row) { return t.textAt(row, 1) != "Bruno"; });
    f.table.setFiltered(true);
    EXPECT_FALSE(f.cursor.moveToTableRow(1));
}
