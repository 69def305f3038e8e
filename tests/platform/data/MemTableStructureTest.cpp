/*
 * Checks MemTable's shape rules: the hidden RecId column, field names matched regardless of case,
 * text cut to a field's size, and what adding or removing fields, close, clear, copyStructureFrom
 * and loadFrom do to rows and definitions. Every test builds its own table, mostly through
 * fillPeople and threePeople. In those fixture rows, field 1 is Id, field 2 is Nombre with size
 * 10, and field count is 6 including RecId. The last test checks fieldIndex against
 * QString::compare after each call that rebuilds the field list. This is how the lookup is shown
 * to stay in step with the definitions.
 */
#include "MemTableFixtures.h"

#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::column;
using corvel::test::fillPeople;
using corvel::test::threePeople;

// RecId is computed from a row's position among the visible rows, not stored. With row index 1 (Id
// 2) filtered out, the visible rows read RecId 1 and 2, while Id reads 1 and 3.
TEST(MemTableStructure, RecIdIsTheHiddenFirstFieldNumberingRowsAsFiltered)
{
    MemTable t;
    fillPeople(t, threePeople());
    EXPECT_EQ(t.fieldCount(), 6);
    EXPECT_EQ(t.fieldDef(0).name, QStringLiteral("RecId"));
    EXPECT_FALSE(t.fieldDef(0).visible);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("recid")), 0);
    EXPECT_EQ(column(t, QStringLiteral("RecId")), QStringList({ "1", "2", "3" }));

    // The filter gets a physical row index and reads field 1, Id, so only the row with Id 2 is
    // hidden.
    t.setFilter([](const MemTable& m, int row) { return m.int64At(row, 1) != 2; });
    t.setFiltered(true);
    EXPECT_EQ(column(t, QStringLiteral("RecId")), QStringList({ "1", "2" }));
    EXPECT_EQ(column(t, QStringLiteral("Id")), QStringList({ "1", "3" }));
    // value() takes a physical row index, so it can address a hidden row, and RecId is null there.
    EXPECT_TRUE(t.value(1, 0).isNull()) << "a filtered-out row has no record number";
}

// The lookup ignores case ("NOMBRE" finds Nombre), but the error repeats the name exactly as the
// caller spelled it.
TEST(MemTableStructure, FieldByNameIgnoresCaseAndRaisesWithTheNameAsAsked)
{
    MemTable t;
    fillPeople(t, threePeople());
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Ana"));
    try {
        t.fieldByName(QStringLiteral("Apellido"));
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No existe el campo Apellido"));
    }
    // Valid indexes run from 0 to 5, so index 6 is one past the end and must raise rather than
    // return a field.
    EXPECT_THROW(t.field(6), CorvelError);
}

// The reserved RecId also counts as a taken name, in any case, and an empty name is refused.
TEST(MemTableStructure, FieldNamesAreUniqueIgnoringCase)
{
    MemTable t;
    t.addField(QStringLiteral("Codigo"), FieldKind::Int32);
    EXPECT_THROW(t.addField(QStringLiteral("CODIGO"), FieldKind::Text), CorvelError);
    EXPECT_THROW(t.addField(QStringLiteral("recid"), FieldKind::Text), CorvelError);
    EXPECT_THROW(t.addField(QString(), FieldKind::Text), CorvelError);
}

// The cut counts characters, not bytes: "añoranzas" with size 4 keeps "añor", and ñ counts as one.
TEST(MemTableStructure, TextIsCutToTheFieldSizeButMemoAndSizeZeroAreNot)
{
    MemTable t;
    const int cut = t.addField(QStringLiteral("Corto"), FieldKind::Text, 4);
    // Size 0 means no limit, and a Memo ignores its size, so both keep the whole text.
    const int free = t.addField(QStringLiteral("Libre"), FieldKind::Text, 0);
    const int memo = t.addField(QStringLiteral("Nota"), FieldKind::Memo, 4);
    t.open();
    const int row = t.appendRow();
    const QString longText = QStringLiteral("añoranzas");
    t.setText(row, cut, longText);
    t.setText(row, free, longText);
    t.setValue(row, memo, longText);
    EXPECT_EQ(t.textAt(row, cut), QStringLiteral("añor"));
    EXPECT_EQ(t.textAt(row, free), longText);
    EXPECT_EQ(t.textAt(row, memo), longText);

    // The cut also applies on the edit path: text set through the field buffer between append and
    // post is cut the same way.
    t.append();
    t.field(cut).setAsString(QStringLiteral("123456"));
    t.post();
    EXPECT_EQ(t.field(cut).asString(), QStringLiteral("1234"));
}

// The first existing row keeps its value after the new column is added, which shows old cells were
// not shifted.
TEST(MemTableStructure, AddingAFieldToATableWithRowsGivesThemNull)
{
    MemTable t;
    fillPeople(t, threePeople());
    const int extra = t.addField(QStringLiteral("Extra"), FieldKind::Int32);
    // Index 6 follows RecId and the five fixture fields.
    EXPECT_EQ(extra, 6);
    for (int row = 0; row < t.rowCount(); ++row)
        EXPECT_TRUE(t.isNull(row, extra));
    EXPECT_EQ(t.textAt(2, 2), QStringLiteral("ana maría"));
}

// After removeFields, only RecId (index 0) remains and all rows are gone, so a name can be reused
// with any kind.
TEST(MemTableStructure, RemoveFieldsKeepsOnlyRecIdAndNoRows)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.removeFields();
    EXPECT_EQ(t.fieldCount(), 1);
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_TRUE(t.eof());
    t.addField(QStringLiteral("Nombre"), FieldKind::Int64);
    EXPECT_EQ(t.fieldDef(1).kind, FieldKind::Int64);
}

// close empties the rows but keeps all 6 definitions. edit is refused while inactive, and
// reopening starts at recNo 0 with no rows.
TEST(MemTableStructure, CloseDropsRowsKeepsFieldsAndOpenStartsEmpty)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.close();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.state(), TableState::Inactive);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.fieldCount(), 6);
    EXPECT_THROW(t.edit(), CorvelError);
    t.open();
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 0);
}

// Unlike close, the table stays active. With no current row, reading a field gives null instead of
// raising.
TEST(MemTableStructure, ClearDropsRowsAndStaysOpen)
{
    MemTable t;
    fillPeople(t, threePeople());
    t.clear();
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Id")).isNull());
}

// copyStructureFrom replaces the target's own fields and drops its rows. It carries over label,
// size and visibility along with name and kind.
TEST(MemTableStructure, CopyStructureTakesFieldsWithoutRows)
{
    MemTable source;
    fillPeople(source, threePeople());
    source.fieldDef(2).label = QStringLiteral("Nombre completo");
    source.fieldDef(3).visible = false;

    MemTable copy;
    copy.addField(QStringLiteral("Viejo"), FieldKind::Blob);
    copy.open();
    copy.appendRow();
    copy.copyStructureFrom(source);
    ASSERT_EQ(copy.fieldCount(), 6);
    EXPECT_EQ(copy.rowCount(), 0);
    EXPECT_FALSE(copy.hasField(QStringLiteral("Viejo")));
    EXPECT_EQ(copy.fieldDef(2).displayLabel(), QStringLiteral("Nombre completo"));
    EXPECT_EQ(copy.fieldDef(2).size, 10);
    EXPECT_FALSE(copy.fieldDef(3).visible);
    EXPECT_EQ(copy.fieldDef(0).name, QStringLiteral("RecId"));
}

// loadFrom copies only the rows the source's filter lets through, here the two names starting with
// "a". The copy is left in Browse state on record 1.
TEST(MemTableStructure, LoadFromCopiesTheRowsAsFilteredAndOpensOnTheFirst)
{
    MemTable source;
    fillPeople(source, threePeople());
    source.setFilter([](const MemTable& m, int row) {
        return m.textAt(row, 2).startsWith(QLatin1Char('a'), Qt::CaseInsensitive);
    });
    source.setFiltered(true);

    MemTable copy;
    copy.loadFrom(source);
    EXPECT_EQ(copy.state(), TableState::Browse);
    EXPECT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.recNo(), 1);
    EXPECT_EQ(column(copy, QStringLiteral("Nombre")), QStringList({ "Ana", "ana maría" }));
    EXPECT_EQ(column(copy, QStringLiteral("Saldo")), QStringList({ "10.5", "-2.25" }));
    // A null date reads back as an empty string.
    EXPECT_EQ(column(copy, QStringLiteral("Alta")), QStringList({ "2024-01-31", "" }));

    // The copy is independent of its source.
    copy.first();
    copy.edit();
    copy.fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Otra"));
    copy.post();
    EXPECT_EQ(source.textAt(0, 2), QStringLiteral("Ana"));

    // Loading a table into itself keeps only the filtered rows: the filtered view becomes the
    // rows.
    source.loadFrom(source);
    EXPECT_EQ(source.rowCount(), 2) << "loading a table from itself keeps its rows as filtered";
}

// The expected index is found by scanning fields from 1 with QString::compare ignoring case on the
// trimmed name. Each asked name must then give the same answer as fieldIndex, or -1.
TEST(MemTableStructure, FieldLookupIgnoresCaseAsCompareDoesThroughEveryChangeOfTheFields)
{
    MemTable t;
    const QStringList names { QStringLiteral("Año"), QStringLiteral("ÉTAT"), QStringLiteral("straße"),
        QString::fromUcs4(U"\U00010400x") };
    const QStringList asked { QStringLiteral("aÑO"), QStringLiteral(" état "), QStringLiteral("STRASSE"),
        QStringLiteral("STRAßE"), QString::fromUcs4(U"\U00010428X"), QStringLiteral("Ano") };
    const auto expectAsCompare = [&](const MemTable& table, const QString& why) {
        for (const QString& a : asked) {
            int expected = -1;
            for (int f = 1; f < table.fieldCount() && expected < 0; ++f) {
                if (table.fieldDef(f).name.compare(a.trimmed(), Qt::CaseInsensitive) == 0)
                    expected = f;
            }
            EXPECT_EQ(table.fieldIndex(a), expected) << qPrintable(why + QStringLiteral(": ") + a);
        }
    };
    for (const QString& n : names) {
        t.addField(n, FieldKind::Text);
        expectAsCompare(t, QStringLiteral("after adding ") + n);
    }
    // "AÑO" clashes with "Año" under the same comparison, so it is refused.
    EXPECT_THROW(t.addField(QStringLiteral("AÑO"), FieldKind::Text), CorvelError);

    MemTable other;
    other.addField(QStringLiteral("Otro"), FieldKind::Text);
    other.addField(QStringLiteral("año"), FieldKind::Int32);
    // After the copy, only other's two fields remain, so "OTRO" is at index 1.
    t.copyStructureFrom(other);
    expectAsCompare(t, QStringLiteral("after copying a structure"));
    EXPECT_EQ(t.fieldIndex(QStringLiteral("OTRO")), 1);

    // loadFrom also takes the source's fields, so "año" now sits at index 2.
    t.loadFrom(other);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("AÑO")), 2);
    t.removeFields();
    expectAsCompare(t, QStringLiteral("after removing the fields"));
    t.addField(QStringLiteral("État"), FieldKind::Text);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("état")), 1);
    // After removeFields and one new field, the old names must not be found.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("año")), -1);
}
