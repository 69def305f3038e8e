#pragma once

#include "platform/data/MemTable.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace corvel::test {

// Id, Nombre (text 10), Saldo, Alta, Activo; one row per entry of `rows`, in order.
inline void fillPeople(MemTable& t, const QList<QVariantList>& rows)
{
    t.addField(QStringLiteral("Id"), FieldKind::Int64);
    t.addField(QStringLiteral("Nombre"), FieldKind::Text, 10);
    t.addField(QStringLiteral("Saldo"), FieldKind::Double);
    t.addField(QStringLiteral("Alta"), FieldKind::Date);
    t.addField(QStringLiteral("Activo"), FieldKind::Bool);
    t.open();
    for (const QVariantList& values : rows) {
        t.append();
        for (int i = 0; i < values.size(); ++i)
            t.field(i + 1).setValue(values[i]);
        t.post();
    }
    t.first();
}

inline QList<QVariantList> threePeople()
{
    return {
        { 1, QStringLiteral("Ana"), 10.5, QDate(2024, 1, 31), true },
        { 2, QStringLiteral("Bruno"), QVariant(), QDate(2023, 12, 1), false },
        { 3, QStringLiteral("ana maría"), -2.25, QVariant(), true },
    };
}

// The values of one field down the rows as filtered, read through the cursor.
inline QStringList column(MemTable& t, const QString& field)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(field).asString();
    return out;
}

} // namespace corvel::test
