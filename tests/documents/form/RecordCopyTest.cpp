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
    struct Caso {
        const char* name;
        FieldKind column;
        QVariant value;
        FieldKind campo;
        QVariant esperado; // null: the field is empty
        bool loaded;
    };
    const QDateTime cero = WallClock::at(QDate(1899, 12, 30));
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    const Caso casos[] = {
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
        { "day zero empties the field", FieldKind::DateTime, cero, FieldKind::DateTime, QVariant(), true },
        { "boolean into boolean", FieldKind::Bool, true, FieldKind::Bool, true, true },
        { "memo into memo", FieldKind::Memo, QStringLiteral("largo"), FieldKind::Memo,
            QStringLiteral("largo"), true },
        { "blob into blob", FieldKind::Blob, png, FieldKind::Blob, png, true },
        { "null empties the field", FieldKind::Int64, QVariant(), FieldKind::Int64, QVariant(), true },
        { "text that is no number is not loaded", FieldKind::Text, QStringLiteral("abc"), FieldKind::Int64,
            qlonglong(5), false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.name);
        MemTable row;
        row.addField(QStringLiteral("VALOR"), caso.column);
        row.addField(QStringLiteral("Otra"), FieldKind::Text);
        row.open();
        row.append();
        if (!caso.value.isNull())
            row.fieldByName(QStringLiteral("VALOR")).setValue(caso.value);
        row.post();
        MemTable record;
        record.addField(QStringLiteral("Valor"), caso.campo);
        record.open();
        record.append();
        record.fieldByName(QStringLiteral("Valor"))
            .setValue(caso.campo == FieldKind::Int64 ? QVariant(5) : QVariant());
        QSet<QString> noCargados;
        RecordCopy::CopiarRegistro(row, record, noCargados);
        const QVariant copiado = record.value(record.currentRow(), 1);
        if (caso.esperado.isNull())
            EXPECT_TRUE(copiado.isNull());
        else
            EXPECT_EQ(copiado, caso.esperado);
        EXPECT_EQ(noCargados.contains(QStringLiteral("Valor")), !caso.loaded);
    }
}

} // namespace
} // namespace corvel
