/*
 * Shared fixture for the form tests: a MemTable with one field of each kind and a RecordCursor on
 * it. It also provides a PrintTo so that gtest can print QVariant values in failure messages.
 */
#pragma once

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "platform/model/RecordCursor.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <ostream>

// Prints NULL or the type name, then the value, with byte arrays shown in hex so that blob values
// print readably.
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? "NULL" : v.typeName()) << ' '
        << (v.typeId() == QMetaType::QByteArray ? v.toByteArray().toHex().toStdString()
                                                : v.toString().toStdString());
}

namespace corvel::test {

// A form record: one row of every field kind, posted and browsing.
struct RecordFixture {
    MemTable table;
    // Declared after table, so the table is built before the cursor takes its address and
    // destroyed after the cursor.
    RecordCursor cursor { &table };

    RecordFixture()
    {
        table.addField("Nombre", FieldKind::Text, 10);
        table.addField("Cantidad", FieldKind::Int32);
        table.addField("Precio", FieldKind::Double);
        table.addField("Fecha", FieldKind::Date);
        table.addField("Momento", FieldKind::DateTime);
        table.addField("Hora", FieldKind::Time);
        table.addField("Activo", FieldKind::Bool);
        table.addField("Estado", FieldKind::Int32);
        table.addField("Foto", FieldKind::Blob);
        table.addField("Notas", FieldKind::Memo);
        table.addField("Clave", FieldKind::Int32);
        // Clave is made read-only through its field definition before the table opens.
        table.fieldDef(table.fieldIndex("Clave")).readOnly = true;
        // Opened, given one row and posted, so tests start on a record in Browse. Foto is left
        // unset, and the tests rely on Ana and 7.
        table.open();
        table.append();
        table.fieldByName("Nombre").setValue("Ana");
        table.fieldByName("Cantidad").setValue(7);
        table.fieldByName("Precio").setValue(1234.5);
        table.fieldByName("Fecha").setValue(QDate(2024, 2, 29));
        table.fieldByName("Momento").setValue(WallClock::at(QDate(2024, 3, 1), QTime(8, 30, 15)));
        table.fieldByName("Hora").setValue(QTime(0, 0, 0));
        table.fieldByName("Activo").setValue(true);
        table.fieldByName("Estado").setValue(2);
        table.fieldByName("Notas").setValue("uno\ndos");
        table.post();
    }
};

} // namespace corvel::test
