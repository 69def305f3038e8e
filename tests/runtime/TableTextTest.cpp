/*
 * Checks the mapping between field kinds and their names, and the loading of a MemTable from table
 * text. The text is a series of CR-ended lines: field names, type names, sizes and labels, then
 * one line per row, each cut at semicolons. Every table also holds a leading field before those
 * from the text, so field counts run one higher and loaded fields start at index 1.
 */
#include "runtime/TableText.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "support/SkippedMidnights.h"

#include <gtest/gtest.h>

using namespace corvel;

TEST(FieldTypeNames, BothDirections)
{
    struct Case {
        FieldKind kind;
        const char* name;
        FieldKind back;
    };
    // Int32 and Int64 share the name entero, which reads back as Int64, so Int32 does not survive
    // a round trip.
    const Case cases[] = {
        { FieldKind::Text, "texto", FieldKind::Text },
        { FieldKind::Int32, "entero", FieldKind::Int64 },
        { FieldKind::Int64, "entero", FieldKind::Int64 },
        { FieldKind::Bool, "logico", FieldKind::Bool },
        { FieldKind::Double, "real", FieldKind::Double },
        { FieldKind::Date, "fecha", FieldKind::Date },
        { FieldKind::Time, "hora", FieldKind::Time },
        { FieldKind::DateTime, "fecha-hora", FieldKind::DateTime },
        { FieldKind::Blob, "blob", FieldKind::Blob },
        { FieldKind::Memo, "memo", FieldKind::Memo },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NombreTipoCampo(c.kind), c.name);
        EXPECT_EQ(TipoCampoDesdeNombre(QString::fromLatin1(c.name)), c.back) << c.name;
    }
    // Names must match exactly and in lower case; anything else yields no kind.
    for (const char* unknown : { "hexadecimal", "Texto", "ENTERO", "", "fecha hora" })
        EXPECT_FALSE(TipoCampoDesdeNombre(QString::fromLatin1(unknown))) << unknown;
}

TEST(TableFields, SizeOnlyForTextAndLabelDefaultsToName)
{
    MemTable t;
    // A blank label falls back to the field name, the size is kept only for texto, and an unknown
    // type name returns false and adds no field.
    EXPECT_TRUE(
        AgregarCampoTabla(t, QStringLiteral("Nombre"), QStringLiteral("texto"), QStringLiteral("  "), 40));
    EXPECT_TRUE(AgregarCampoTabla(
        t, QStringLiteral("Monto"), QStringLiteral("entero"), QStringLiteral("Monto total"), 10));
    EXPECT_FALSE(AgregarCampoTabla(t, QStringLiteral("Raro"), QStringLiteral("hexadecimal"), QString(), 4));
    ASSERT_EQ(t.fieldCount(), 3);
    EXPECT_EQ(t.fieldDef(1).size, 40);
    EXPECT_EQ(t.fieldDef(1).displayLabel(), "Nombre");
    EXPECT_EQ(t.fieldDef(2).kind, FieldKind::Int64);
    EXPECT_EQ(t.fieldDef(2).size, 0);
    EXPECT_EQ(t.fieldDef(2).displayLabel(), "Monto total");
    // Added fields are visible.
    EXPECT_TRUE(t.fieldDef(2).visible);
}

TEST(TableText, LoadsNamesTypesSizesLabelsThenRows)
{
    MemTable t;
    // A size of 0 means no size and an empty label means the name is used; the last CR ends the
    // row.
    CargarTablaDesdeTexto(QStringLiteral("Id;Nombre\rentero;texto\r0;40\r;Nombre del cliente\r1;Ana\r"), t);
    ASSERT_EQ(t.fieldCount(), 3);
    EXPECT_EQ(t.fieldDef(1).name, "Id");
    EXPECT_EQ(t.fieldDef(1).displayLabel(), "Id");
    EXPECT_EQ(t.fieldDef(2).size, 40);
    EXPECT_EQ(t.fieldDef(2).displayLabel(), "Nombre del cliente");
    // Loading a row opens the table.
    ASSERT_TRUE(t.isActive());
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nombre")).asString(), "Ana");
}

TEST(TableText, LineRulesAndValueKinds)
{
    MemTable t;
    // A column with an unknown type is dropped from the fields, yet its value is still consumed in
    // each row. A label line one entry short is accepted. An LF inside a value stays. Text longer
    // than its size is cut, so Anabel becomes Ana. Dates read as dd-MM-yyyy or ISO, an empty value
    // gives null, and text after the last CR is not a row.
    CargarTablaDesdeTexto(QStringLiteral("Id;Raro;Nota;Corto;Fecha;Monto\r"
                                         "entero;hexadecimal;memo;texto;fecha;real\r"
                                         "0;0;x;3;0;0\r"
                                         ";;;;\r" // labels: the last one missing
                                         "9000000000;ff;uno\ndos;Anabel;04-03-2023;1.5\r"
                                         ";;;;2023-03-05;;\r"
                                         "7;;ignored after the last CR"),
        t);
    ASSERT_EQ(t.fieldCount(), 6); // RecId + every field but the unknown type
    EXPECT_FALSE(t.hasField(QStringLiteral("Raro")));
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 9000000000LL);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nota")).asString(), "uno\ndos"); // LF belongs to the line
    EXPECT_EQ(t.fieldByName(QStringLiteral("Corto")).asString(), "Ana");
    EXPECT_EQ(t.fieldByName(QStringLiteral("Fecha")).asDateTime().date(), QDate(2023, 3, 4));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Monto")).asFloat(), 1.5);
    t.next();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Id")).isNull());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Fecha")).asDateTime().date(), QDate(2023, 3, 5));
}

TEST(TableText, NoRowLeavesTheTableClosedAndShortRowsRaise)
{
    MemTable header;
    // With only the four header lines, the fields are defined but the table stays closed; empty
    // text defines only the leading field.
    CargarTablaDesdeTexto(QStringLiteral("Id\rentero\r0\r\r"), header);
    EXPECT_EQ(header.fieldCount(), 2);
    EXPECT_EQ(header.fieldDef(1).displayLabel(), "Id");
    EXPECT_FALSE(header.isActive());

    MemTable empty;
    CargarTablaDesdeTexto(QString(), empty);
    EXPECT_EQ(empty.fieldCount(), 1);

    MemTable shortRow;
    // Label lines may be short, but rows may not.
    EXPECT_THROW(
        CargarTablaDesdeTexto(QStringLiteral("Id;Nombre\rentero;texto\r0;10\r;\r1;Ana\r2\r"), shortRow),
        CorvelError);
    EXPECT_EQ(shortRow.recordCount(), 1); // the short row is dropped, the earlier one stays
}

// The days whose midnight the local zone skips load as dates, in every form a table text has.
TEST(TableText, SkippedMidnightsLoadAsDates)
{
    test::expectZoneSkipsMidnightsWhenSet();
    // Four columns cover the ISO, dd/MM/yyyy and dd-MM-yyyy forms. A date field must hold the
    // plain day, and a date-time field must equal what WallClock::at gives for that day and time.
    QString text = QStringLiteral("Iso;Dia;Momento;Hora\rfecha;fecha;fecha-hora;fecha-hora\r0;0;0;0\r;;;\r");
    for (const QDate& day : test::skippedMidnights())
        text += QStringLiteral("%1;%2;%1 00:00:00;%3 0:30:00\r")
                    .arg(day.toString(Qt::ISODate), day.toString(QStringLiteral("dd/MM/yyyy")),
                        day.toString(QStringLiteral("dd-MM-yyyy")));
    MemTable t;
    CargarTablaDesdeTexto(text, t);
    ASSERT_EQ(t.recordCount(), test::skippedMidnights().size());
    t.first();
    for (const QDate& day : test::skippedMidnights()) {
        SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Iso")).value(), QVariant(day));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Dia")).value(), QVariant(day));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Momento")).asDateTime(), WallClock::at(day));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Hora")).asDateTime(), WallClock::at(day, QTime(0, 30)));
        t.next();
    }
}
