/*
 * Checks the text form a script table travels in: field names, then type names, then sizes, then
 * one record per row. Each item ends in ';' and each section in '|', and a '\' escapes a separator
 * inside a value. Reading replaces the target table's fields and turns type names into field
 * kinds. It reads numbers with '.' decimals whatever the locale, and dates travel as day counts.
 * Writing turns a table's fields and rows back into that text. The tests cover reading, refused
 * reads, writing, escaping, round trips and days whose local midnight is skipped.
 */
#include "runtime/LocaleScope.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "runtime/DataSetText.h"
#include "runtime/TableText.h"
#include "runtime/TvxTable.h"
#include "support/SkippedMidnights.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// "Name:type" per field, then one line per row of "value" items; NULL shows as "~".
QString dump(MemTable& t)
{
    // The loops start at index 1, so field 0 never shows in the dump. Each header item pairs a
    // name with the type name NombreTipoCampo returns for its kind, e.g. "Id:entero".
    QStringList header;
    for (int i = 1; i < t.fieldCount(); ++i)
        header << t.fieldDef(i).name + QLatin1Char(':') + NombreTipoCampo(t.fieldDef(i).kind);
    QString out = header.join(QLatin1Char(' '));
    for (int row = 0; row < t.rowCount(); ++row) {
        QStringList items;
        for (int f = 1; f < t.fieldCount(); ++f) {
            const QVariant v = t.value(row, f);
            // Null prints as "~" so it stays apart from empty text, which prints as nothing. Dates
            // and date-times get fixed formats so the expected strings don't follow the locale.
            if (v.isNull())
                items << QStringLiteral("~");
            else if (v.typeId() == QMetaType::QDateTime)
                items << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.typeId() == QMetaType::QDate)
                items << v.toDate().toString(Qt::ISODate);
            else
                items << v.toString();
        }
        // Each row starts a new line, so a table without rows dumps as its header alone, and a
        // table with no named fields and no rows dumps as the empty string.
        out += QStringLiteral("\n") + items.join(QLatin1Char(','));
    }
    return out;
}

// name labels the generated test, text is fed to DataSetText::read and expected is the dump of the
// table it builds.
struct ReadCase {
    const char* name;
    const char* text;
    const char* expected;
};

} // namespace

class DataSetTextRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(DataSetTextRead, BuildsFieldsAndRows)
{
    // Every case runs once per locale in kLocales, so the expected dump must come out the same
    // whatever decimal or group separator the locale uses.
    for (const char* locale : corvel::test::kLocales) {
        corvel::test::LocaleScope scope(locale);
        TvxTable t;
        // "Viejo" never appears in any expected dump, which shows that reading replaces the
        // table's fields instead of adding to them.
        t.addField(QStringLiteral("Viejo"), FieldKind::Text);
        DataSetText::read(QString::fromUtf8(GetParam().text), t);
        EXPECT_EQ(dump(t), QString::fromUtf8(GetParam().expected)) << locale;
    }
}

// Day counts start at 1899-12-30. In "DayCounts", 45000 reads as 2023-03-15 and 45000.75 as 18:00
// that day. 1.5 in a date column keeps only the day, 1899-12-31. -1.25 as a date-time gives
// 1899-12-29 06:00: the whole part goes back one day and the fraction still adds time forward. In
// "SkippedColumnFirst" the logico and blob columns get no field, yet Id and Nota still take the
// third and fourth items. The "Empty" text builds no fields at all.
INSTANTIATE_TEST_SUITE_P(Texts, DataSetTextRead,
    ::testing::Values(
        // Text columns come back whether written "texto" or "cadena".
        ReadCase { "TextoAndCadena", "Id;Nombre;|entero;texto;|0;20;|1;Ana;|2;Luis;|",
            "Id:entero Nombre:texto\n1,Ana\n2,Luis" },
        ReadCase { "Cadena", "Nombre;|cadena;|10;|Ana;|;|", "Nombre:texto\nAna\n" },
        ReadCase {
            "DotDecimalInAnyLocale", "Id;Monto;|entero;real;|0;0;|7;12.5;|", "Id:entero Monto:real\n7,12.5" },
        // A column the reader makes no field for keeps the later items on their own fields.
        ReadCase { "SkippedColumnFirst",
            "Activo;Alta;Id;Nota;|logico;blob;entero;texto;|0;0;0;5;|True;x;5;uno;|",
            "Id:entero Nota:texto\n5,uno" },
        ReadCase { "EmptyNumbersAndDatesAreNull",
            "Id;Monto;Fecha;Nombre;|entero;real;fecha-hora;cadena;|0;0;0;0;|;;;;|",
            "Id:entero Monto:real Fecha:fecha-hora Nombre:texto\n~,~,~," },
        ReadCase { "DayCounts", "F;FH;|fecha;fecha-hora;|0;0;|45000;45000.75;|1.5;-1.25;|",
            "F:fecha FH:fecha-hora\n2023-03-15,2023-03-15 18:00:00\n1899-12-31,1899-12-29 06:00:00" },
        ReadCase { "EscapedSeparators", "Nota;Id;|texto;entero;|0;0;|a\\;b\\|c;1;|",
            "Nota:texto Id:entero\na;b|c,1" },
        ReadCase {
            "ShortRecordLeavesNull", "Id;Nombre;|entero;texto;|0;0;|3;|", "Id:entero Nombre:texto\n3,~" },
        ReadCase { "NoRecords", "Id;|entero;|0;|", "Id:entero" }, ReadCase { "Empty", "", "" }),
    [](const auto& i) { return std::string(i.param.name); });

// After reading records the cursor sits on the last one (recNo 3 of 3), and the fields come back
// read-only. A text with names but no records leaves the table closed, though its fields are still
// built: fieldCount is 3 for two named fields, which are numbered from 1 as in dump.
TEST(DataSetText, ReadLeavesCursorOnLastRecordOrTableClosedWithoutRecords)
{
    TvxTable t;
    DataSetText::read(QStringLiteral("Id;|entero;|0;|1;|2;|3;|"), t);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 3);
    EXPECT_TRUE(t.fieldDef(1).readOnly);

    DataSetText::read(QStringLiteral("Id;Nombre;|entero;texto;|0;0;|"), t);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.fieldCount(), 3);
}

// Every case throws CorvelError. rowsKept counts the records read before the bad item, and those
// stay in the table. A table left open must be back in Browse state.
TEST(DataSetText, ReadStopsAtTheFirstBadItemKeepingEarlierRecords)
{
    struct Case {
        const char* text;
        int rowsKept;
    };
    // Sizes and records are checked against the count of type names, not of names. "1,500" is
    // refused in integer, real and date columns, and so is a size of "1,0". Day counts outside
    // year 1 to year 9999 are refused, and so are infinite and NaN ones.
    const Case cases[] = {
        { "Id;|entero;|x;|1;|", 0 }, // size not a number
        { "Id;|entero;|0;0;|1;|", 0 }, // more sizes than types
        { "Id;Otro;|entero;|0;0;|", 0 }, // more sizes than types, names long enough
        { "Id;|entero;|0;|1;|abc;|2;|", 1 }, // integer
        { "Id;|entero;|0;|1;|2.5;|", 1 }, // integer with a fraction
        { "M;|real;|0;|1,5;|", 0 }, // comma decimal
        { "F;|fecha;|0;|1;|hoy;|", 1 }, // date
        { "F;|fecha;|0;|1;|1e30;|", 1 }, // a day count no date reaches
        { "F;|fecha-hora;|0;|1;|-1e30;|", 1 },
        { "F;|fecha-hora;|0;|inf;|", 0 },
        { "F;|fecha;|0;|nan;|", 0 },
        { "F;|fecha;|0;|2958466;|", 0 }, // 1 January 10000
        { "F;|fecha;|0;|-693594;|", 0 }, // 31 December of year 0
        { "Id;|entero;|0;|1;|2;3;|", 1 }, // record longer than the type names
        // a group separator: in Chile "1,500" is one and a half
        { "Id;|entero;|0;|1;|1,500;|", 1 },
        { "M;|real;|0;|1;|1,500;|", 1 },
        { "M;|real;|0;|1,500.25;|", 0 },
        { "F;|fecha;|0;|1;|45,000;|", 1 },
        { "Id;|entero;|1,0;|", 0 },
    };
    // A fresh table per case means rowsKept counts only rows from that case's text.
    for (const Case& c : cases) {
        TvxTable t;
        EXPECT_THROW(DataSetText::read(QString::fromUtf8(c.text), t), CorvelError) << c.text;
        EXPECT_EQ(t.rowCount(), c.rowsKept) << c.text;
        if (t.isActive()) {
            EXPECT_EQ(t.state(), TableState::Browse) << c.text;
        }
    }
}

TEST(DataSetText, ReadsDatesFromYearOneToYear9999AndNamesAnUnreadableOne)
{
    TvxTable t;
    // -693593 is 1 January of year 1 and 2958465.5 is noon on 31 December 9999. These are the last
    // day counts inside the bounds whose neighbours the previous test refuses.
    DataSetText::read(QStringLiteral("D;H;|fecha;fecha-hora;|0;0;|-693593;2958465.5;|"), t);
    t.first();
    EXPECT_EQ(t.field(1).value().toDate(), QDate(1, 1, 1));
    EXPECT_EQ(t.field(2).value().toDateTime(), WallClock::at(QDate(9999, 12, 31), QTime(12, 0)));
    try {
        DataSetText::read(QStringLiteral("D;|fecha;|0;|1e30;|"), t);
        ADD_FAILURE() << "no error";
    } catch (const CorvelError& e) {
        // The message quotes the item exactly as it was written.
        EXPECT_EQ(e.message(), QStringLiteral("'1e30' is not a valid date"));
    }
}

TEST(DataSetText, WritesHeaderSectionsAndRecords)
{
    TvxTable t;
    t.addField(QStringLiteral("Id"), FieldKind::Int32);
    t.addField(QStringLiteral("Nombre"), FieldKind::Text, 20);
    t.open();
    for (const auto& [id, name] : { std::pair { 1, "Ana" }, std::pair { 2, "Luis" } }) {
        t.append();
        t.fieldByName(QStringLiteral("Id")).setAsInteger(id);
        t.fieldByName(QStringLiteral("Nombre")).setAsString(QString::fromUtf8(name));
        t.post();
    }
    // A text field's declared size (20) appears in the size section. After writing, the cursor is
    // left past the last record.
    EXPECT_EQ(DataSetText::write(t), QStringLiteral("Id;Nombre;|entero;texto;|0;20;|1;Ana;|2;Luis;|"));
    EXPECT_TRUE(t.eof());
}

TEST(DataSetText, WritesAnItemForEveryFieldWithSeparatorsEscapedAndNullsEmpty)
{
    // Under a comma-decimal locale the numbers are still written with '.'. A time becomes a day
    // fraction (6:00 is 0.25) and a date-time a day count (2023-03-15 18:00 is 45000.75). 0.1 +
    // 0.2 comes out as 0.3, as 15 significant digits give. A logico field is written as True even
    // though the reader makes no field for it. The second, empty record gives one empty item per
    // field.
    corvel::test::LocaleScope scope("es_CL.UTF-8");
    TvxTable t;
    t.addField(QStringLiteral("Nota"), FieldKind::Text);
    t.addField(QStringLiteral("Activo"), FieldKind::Bool);
    t.addField(QStringLiteral("Hora"), FieldKind::Time);
    t.addField(QStringLiteral("Monto"), FieldKind::Double);
    t.addField(QStringLiteral("Alta"), FieldKind::DateTime);
    t.addField(QStringLiteral("Id"), FieldKind::Int64);
    // Added fields are numbered from 1, so fieldDef(6) is Id, and its label is written in place of
    // its name.
    t.fieldDef(6).label = QStringLiteral("Código");
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("Nota")).setAsString(QStringLiteral("a;b|c"));
    t.fieldByName(QStringLiteral("Activo")).setAsBoolean(true);
    t.fieldByName(QStringLiteral("Hora")).setValue(QTime(6, 0));
    t.fieldByName(QStringLiteral("Monto")).setAsFloat(0.1 + 0.2);
    t.fieldByName(QStringLiteral("Alta")).setAsDateTime(WallClock::at(QDate(2023, 3, 15), QTime(18, 0)));
    // 9000000000 is past the 32-bit range, so this shows an Int64 value is written whole.
    t.fieldByName(QStringLiteral("Id")).setAsInteger(9000000000LL);
    t.post();
    t.append();
    t.post();
    EXPECT_EQ(DataSetText::write(t),
        QStringLiteral(
            "Nota;Activo;Hora;Monto;Alta;Código;|texto;logico;hora;real;fecha-hora;entero;|0;0;0;0;0;0;|"
            "a\\;b\\|c;True;0.25;0.3;45000.75;9000000000;|;;;;;;|"));
}

// Both table texts refuse a number with a group separator rather than read "1,500" as 1500.
TEST(DataSetText, GroupedNumbersAreRefusedLikeTheTableTextRefusesThem)
{
    // The same "1,500" goes to the script reader with ';' and '|' separators and to
    // CargarTablaDesdeTexto with carriage returns, once typed as integer and once as real.
    for (const char* type : { "entero", "real" }) {
        SCOPED_TRACE(type);
        TvxTable script;
        EXPECT_THROW(DataSetText::read(QStringLiteral("N;|%1;|0;|1,500;|").arg(QLatin1String(type)), script),
            CorvelError);
        MemTable table;
        EXPECT_THROW(
            CargarTablaDesdeTexto(QStringLiteral("N\r%1\r0\r\r1,500\r").arg(QLatin1String(type)), table),
            CorvelError);
    }
}

// Backslashes travel inside values; a value ending in one cannot be written, since the reader
// would take it for the escape of the separator after it: it is refused, never corrupted.
TEST(DataSetText, AValueEndingInABackslashIsRefusedAndOthersTravelWhole)
{
    // Backslashes inside a value, even one right before ';', '|' or another backslash, come back
    // unchanged after a write followed by a read, and the next column is not disturbed.
    const QStringList kept = { QStringLiteral("C:\\datos\\a.pdf"), QStringLiteral("a\\;b"),
        QStringLiteral("\\|"), QStringLiteral("\\\\x"), QStringLiteral("x\\n") };
    for (const QString& value : kept) {
        SCOPED_TRACE(value.toStdString());
        TvxTable source;
        source.addField(QStringLiteral("Carpeta"), FieldKind::Text, 40);
        source.addField(QStringLiteral("Archivo"), FieldKind::Text, 40);
        source.open();
        source.append();
        source.fieldByName(QStringLiteral("Carpeta")).setAsString(value);
        source.fieldByName(QStringLiteral("Archivo")).setAsString(QStringLiteral("a.pdf"));
        source.post();
        TvxTable copy;
        DataSetText::read(DataSetText::write(source), copy);
        EXPECT_EQ(copy.fieldByName(QStringLiteral("Carpeta")).asString(), value);
        EXPECT_EQ(copy.fieldByName(QStringLiteral("Archivo")).asString(), QStringLiteral("a.pdf"));
    }
    // in either column order
    for (const bool folderFirst : { true, false }) {
        // In both orders Carpeta has another column after it. The write throws, and the message
        // names the value and the field.
        TvxTable source;
        if (!folderFirst)
            source.addField(QStringLiteral("Id"), FieldKind::Int32);
        source.addField(QStringLiteral("Carpeta"), FieldKind::Text, 40);
        source.addField(QStringLiteral("Archivo"), FieldKind::Text, 40);
        if (folderFirst)
            source.addField(QStringLiteral("Id"), FieldKind::Int32);
        source.open();
        source.append();
        source.fieldByName(QStringLiteral("Carpeta")).setAsString(QStringLiteral("C:\\datos\\"));
        source.fieldByName(QStringLiteral("Archivo")).setAsString(QStringLiteral("a.pdf"));
        source.fieldByName(QStringLiteral("Id")).setAsInteger(7);
        source.post();
        try {
            DataSetText::write(source);
            ADD_FAILURE() << "no error";
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(),
                QStringLiteral("El valor 'C:\\datos\\' del campo Carpeta termina en \"\\\", que un texto de "
                               "conjunto de datos no puede llevar"));
        }
    }
}

TEST(DataSetText, RoundTripKeepsValuesNullsAndLabels)
{
    for (const char* locale : corvel::test::kLocales) {
        corvel::test::LocaleScope scope(locale);
        // In every locale, writing the read copy reproduces the text exactly and each value
        // matches the source. The rows include a leap day, a half second, 1e-9, day zero
        // (1899-12-30) and a row of nulls, and the label "Razón social" becomes the copy's field
        // name.
        TvxTable source;
        source.addField(QStringLiteral("Id"), FieldKind::Int32);
        source.addField(QStringLiteral("Nombre"), FieldKind::Text, 30);
        source.addField(QStringLiteral("Monto"), FieldKind::Double);
        source.addField(QStringLiteral("Fecha"), FieldKind::Date);
        source.addField(QStringLiteral("Momento"), FieldKind::DateTime);
        source.fieldDef(2).label = QStringLiteral("Razón social");
        const QList<QVariantList> rows = {
            { 1, QStringLiteral("Pérez; Hijos | Cía"), -1234.5678, QDate(2024, 2, 29),
                WallClock::at(QDate(2024, 2, 29), QTime(23, 59, 59, 500)) },
            { QVariant(), QString(), QVariant(), QVariant(), QVariant() },
            { -7, QStringLiteral("x"), 1e-9, QDate(1899, 12, 30),
                WallClock::at(QDate(1900, 1, 1), QTime(0, 0)) },
        };
        source.open();
        for (const QVariantList& row : rows) {
            source.append();
            for (int i = 0; i < row.size(); ++i)
                source.setValue(source.currentRow(), i + 1, row[i]);
            source.post();
        }
        const QString text = DataSetText::write(source);

        TvxTable copy;
        DataSetText::read(text, copy);
        EXPECT_EQ(DataSetText::write(copy), text) << locale;
        ASSERT_EQ(copy.rowCount(), 3);
        EXPECT_EQ(copy.fieldDef(2).name, QStringLiteral("Razón social"));
        for (int r = 0; r < 3; ++r)
            for (int f = 1; f < 6; ++f)
                EXPECT_EQ(copy.value(r, f), source.value(r, f)) << locale << " row " << r << " field " << f;
    }
}

// Script tables carry the days whose midnight the local zone skips as the dates they are.
TEST(DataSetText, SkippedMidnightsRoundTripAsDates)
{
    test::expectZoneSkipsMidnightsWhenSet();
    TvxTable source;
    source.addField(QStringLiteral("Dia"), FieldKind::Date);
    source.addField(QStringLiteral("Momento"), FieldKind::DateTime);
    source.open();
    QString expected = QStringLiteral("Dia;Momento;|fecha;fecha-hora;|0;0;|");
    for (const QDate& day : test::skippedMidnights()) {
        source.append();
        source.fieldByName(QStringLiteral("Dia")).setValue(day);
        source.fieldByName(QStringLiteral("Momento")).setAsDateTime(WallClock::at(day, QTime(0, 30)));
        source.post();
        // Dates are written as whole days since 1899-12-30, and 00:30 adds 30/1440 of a day. For
        // example, a day count of 45000 gives "45000.0208333333" at 15 significant digits.
        const qint64 days = QDate(1899, 12, 30).daysTo(day);
        expected += QStringLiteral("%1;%2;|").arg(days).arg(
            QString::number(double(days) + 30.0 / 1440.0, 'g', 15));
    }
    const QString text = DataSetText::write(source);
    EXPECT_EQ(text, expected);
    TvxTable copy;
    DataSetText::read(text, copy);
    ASSERT_EQ(copy.rowCount(), test::skippedMidnights().size());
    for (int row = 0; row < copy.rowCount(); ++row) {
        const QDate day = test::skippedMidnights().at(row);
        // Each day reads back as the same QDate, and the 00:30 moment as the same wall-clock time,
        // even though that day has no midnight.
        EXPECT_EQ(copy.value(row, 1), QVariant(day)) << row;
        EXPECT_EQ(copy.value(row, 2).toDateTime(), WallClock::at(day, QTime(0, 30))) << row;
    }
}
