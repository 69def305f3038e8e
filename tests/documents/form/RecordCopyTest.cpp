/*
 * Table-driven test of RecordCopy::CopiarRegistro, which copies a source table's current row into
 * another table's current row. Here the source column VALOR lands in the target field Valor, so
 * the two names differ only in case. Each case builds a one-row source with an extra Otra column
 * and a one-field target. It copies, then checks the field's value and whether its name went into
 * the not-loaded set. The target type decides the conversion: integers become digits in text or
 * memo, 1 and 0 become booleans, and a null or day-zero value empties the field.
 */
#include "documents/form/RecordCopy.h"
#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace corvel {
namespace {

// One stored column copied into one record field of another (or the same) type.
TEST(RecordCopyTest, ConvertsByTheRecordFieldsType)
{
    struct Case {
        const char* name;
        FieldKind column;
        QVariant value;
        FieldKind campo;
        QVariant expected; // null: the field is empty
        // false means the copy left the field as it was and put its name into notLoaded.
        bool loaded;
    };
    // The day-zero case expects this WallClock value to leave a date-time field empty, not to
    // store the date.
    const QDateTime zero = WallClock::at(QDate(1899, 12, 30));
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    const Case cases[] = {
        { "text into text", FieldKind::Text, QStringLiteral("Ana"), FieldKind::Text, QStringLiteral("Ana"),
            true },
        { "integer into integer", FieldKind::Int64, qlonglong(42), FieldKind::Int64, qlonglong(42), true },
        { "integer into text keeps its digits", FieldKind::Int64, qlonglong(42), FieldKind::Text,
            QStringLiteral("42"), true },
        { "integer into memo", FieldKind::Int32, qlonglong(-7), FieldKind::Memo, QStringLiteral("-7"), true },
        { "integer 1 into boolean", FieldKind::Int64, qlonglong(1), FieldKind::Bool, true, true },
        { "integer 0 into boolean", FieldKind::Int64, qlonglong(0), FieldKind::Bool, false, true },
        { "integer into real", FieldKind::Int64, qlonglong(3), FieldKind::Double, 3.0, true },
        { "real into real", FieldKind::Double, 2.5, FieldKind::Double, 2.5, true },
        { "date-time into date-time", FieldKind::DateTime, WallClock::at(QDate(2024, 1, 2), QTime(3, 4, 5)),
            FieldKind::DateTime, WallClock::at(QDate(2024, 1, 2), QTime(3, 4, 5)), true },
        { "day zero empties the field", FieldKind::DateTime, zero, FieldKind::DateTime, QVariant(), true },
        { "boolean into boolean", FieldKind::Bool, true, FieldKind::Bool, true, true },
        { "memo into memo", FieldKind::Memo, QStringLiteral("largo"), FieldKind::Memo,
            QStringLiteral("largo"), true },
        { "blob into blob", FieldKind::Blob, png, FieldKind::Blob, png, true },
        { "null empties the field", FieldKind::Int64, QVariant(), FieldKind::Int64, QVariant(), true },
        { "text that is no number is not loaded", FieldKind::Text, QStringLiteral("abc"), FieldKind::Int64,
            qlonglong(5), false },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        MemTable row;
        row.addField(QStringLiteral("VALOR"), testCase.column);
        // Otra has no field of that name in the target record.
        row.addField(QStringLiteral("Otra"), FieldKind::Text);
        row.open();
        row.append();
        // Null cases never set the column, so the source value stays null.
        if (!testCase.value.isNull())
            row.fieldByName(QStringLiteral("VALOR")).setValue(testCase.value);
        row.post();
        MemTable record;
        record.addField(QStringLiteral("Valor"), testCase.campo);
        record.open();
        record.append();
        record.fieldByName(QStringLiteral("Valor"))
            .setValue(testCase.campo == FieldKind::Int64 ? QVariant(5) : QVariant());
        QSet<QString> notLoaded;
        RecordCopy::CopiarRegistro(row, record, notLoaded);
        const QVariant copied = record.value(record.currentRow(), 1);
        if (testCase.expected.isNull())
            EXPECT_TRUE(copied.isNull());
        else
            EXPECT_EQ(copied, testCase.expected);
        EXPECT_EQ(notLoaded.contains(QStringLiteral("Valor")), !testCase.loaded);
    }
}

} // namespace
} // namespace corvel
