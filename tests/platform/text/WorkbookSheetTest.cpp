/*
 * Checks that WorkbookSheet writes its cells as a text answer and reads them back unchanged, and
 * that fromAnswer throws CorvelError on any malformed answer. A sheet is sized by rows and
 * columns, filled through setValue, serialized with answer() and parsed back with fromAnswer. Rows
 * and columns count from 1. A position that was never set, or that lies outside the sheet, reads
 * as a null QVariant.
 */
#include "platform/text/WorkbookSheet.h"
#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;

TEST(WorkbookSheet, AnswerCarriesEveryKindOfCellAndReadsBackTheSame)
{
    WorkbookSheet sheet(4, 3);
    sheet.setValue(1, 1, QStringLiteral("Ñandú %1"));
    // Text holding newlines and a line that reads END must come back intact without ending the
    // answer early.
    sheet.setValue(1, 3, QStringLiteral("dos\nlíneas\nEND\n"));
    // -9007199254740993 is below -2^53, so it round-trips only when kept as a 64-bit integer,
    // which the LongLong type check confirms.
    sheet.setValue(2, 2, qint64(-9007199254740993));
    sheet.setValue(3, 1, 100.6);
    sheet.setValue(3, 2, 1e300);
    // A null QString still counts as a set cell: six setValue calls give a cellCount of 6.
    sheet.setValue(4, 3, QString());
    const WorkbookSheet read = WorkbookSheet::fromAnswer(sheet.answer());
    EXPECT_EQ(read.rows(), 4);
    EXPECT_EQ(read.columns(), 3);
    EXPECT_EQ(read.cellCount(), 6);
    EXPECT_EQ(read.value(1, 1), QVariant(QStringLiteral("Ñandú %1")));
    EXPECT_EQ(read.text(1, 3), QStringLiteral("dos\nlíneas\nEND\n"));
    EXPECT_EQ(read.value(2, 2).typeId(), QMetaType::LongLong);
    EXPECT_EQ(read.value(2, 2).toLongLong(), -9007199254740993);
    EXPECT_EQ(read.value(3, 1).toDouble(), 100.6);
    EXPECT_EQ(read.text(3, 1), QStringLiteral("100.6"));
    EXPECT_EQ(read.value(3, 2).toDouble(), 1e300);
    EXPECT_EQ(read.text(4, 3), QString());
    EXPECT_TRUE(read.value(2, 1).isNull());
    EXPECT_TRUE(read.value(5, 1).isNull());
    EXPECT_TRUE(read.value(0, 0).isNull());
    EXPECT_EQ(read.answer(), sheet.answer());
    // Row 5 lies outside a 4-row sheet, so setValue throws instead of growing the sheet.
    EXPECT_THROW(sheet.setValue(5, 1, qint64(1)), CorvelError);
}

TEST(WorkbookSheet, AnythingButAWholeAnswerIsRefused)
{
    // Each string is wrong in one way. The cases cover: empty input; a missing END or text after
    // it; a header number that differs, is negative, has a leading zero or is too large; a cell
    // outside the sheet or repeated; an unknown kind letter; a length that does not match the
    // text; a number that does not parse, overflows or is NaN; a byte that is not text; and a
    // doubled space.
    const char* cases[] = {
        "",
        "CORVEL-WORKBOOK 1 1 1\n",
        "CORVEL-WORKBOOK 1 1 1\nEND",
        "CORVEL-WORKBOOK 1 1 1\nEND\nx",
        "CORVEL-WORKBOOK 2 1 1\nEND\n",
        "CORVEL-WORKBOOK 1 -1 1\nEND\n",
        "CORVEL-WORKBOOK 1 01 1\nEND\n",
        "CORVEL-WORKBOOK 1 1048577 1\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n2 1 t 1\nx\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n0 1 t 1\nx\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 t 9\nx\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 t 1\nxy\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 t 1\nx\n1 1 t 1\ny\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 x 1\nx\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 i 2\n1x\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 i 20\n99999999999999999999\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 d 3\nnan\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 d 5\n1e999\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1 1 t 1\n\xff\nEND\n",
        "CORVEL-WORKBOOK 1 1 1\n1  1 t 1\nx\nEND\n",
    };
    for (const char* c : cases)
        EXPECT_THROW(WorkbookSheet::fromAnswer(QByteArray(c)), CorvelError) << c;
    // A minimal well-formed answer does parse, so the refusals above come from their defects and
    // not from the format itself.
    EXPECT_EQ(
        WorkbookSheet::fromAnswer("CORVEL-WORKBOOK 1 2 2\n2 2 i 2\n-7\nEND\n").value(2, 2).toLongLong(), -7);
}
