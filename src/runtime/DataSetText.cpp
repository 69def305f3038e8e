/*
 * Converts a MemTable to and from a flat text: three header sections (field names, type names,
 * sizes), then one section per record, each section ending in "|" and each item in ";", with "\"
 * escaping either separator. Dates and times travel as fractional day counts from kDayZero, and
 * numbers go through the C locale with no group separator. write walks the table from first to
 * last; read rebuilds the table's fields from the headers, then appends one row per record.
 */
#include "runtime/DataSetText.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "runtime/TOParser.h"
#include "runtime/TableText.h"

#include <QLocale>
#include <QVector>
#include <cmath>

namespace corvel {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

QString escaped(QString item)
{
    // Example: "a;b|c" becomes "a\;b\|c".
    if (item.contains(QLatin1Char(';')) || item.contains(QLatin1Char('|'))) {
        item.replace(QLatin1Char(';'), QLatin1String("\\;"));
        item.replace(QLatin1Char('|'), QLatin1String("\\|"));
    }
    return item;
}

// The day count of a moment; before day zero the fraction still counts forward into the day.
double daysOf(const QDateTime& moment)
{
    const qint64 days = kDayZero.daysTo(moment.date());
    const double fraction = moment.time().msecsSinceStartOfDay() / kMsPerDay;
    // Example: 1899-12-29 at 12:00 gives days -1 and fraction 0.5, so -1.5 rather than -0.5;
    // momentOf reads it back the same way.
    return days < 0 ? double(days) - fraction : double(days) + fraction;
}

// The day counts of 1 January 0001 and 31 December 9999, the range a date item may take.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958466.0;

QDateTime momentOf(double days)
{
    const double whole = std::trunc(days);
    // The fraction's sign is dropped, so -1.5 gives 12:00 on the day before kDayZero.
    qint64 ms = qint64(std::llround(std::fabs(days - whole) * kMsPerDay));
    QDate date = kDayZero.addDays(qint64(whole));
    if (ms >= qint64(kMsPerDay)) { // rounded up to the next midnight
        date = date.addDays(1);
        ms = 0;
    }
    return WallClock::at(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString numberText(double v)
{
    // Fifteen significant digits, so 1/3 gives "0.333333333333333".
    return QString::number(v, 'g', 15);
}

QString itemOf(MemField field)
{
    if (field.isNull())
        return QString();
    switch (field.kind()) {
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: {
        const QVariant v = field.value();
        // A time alone is placed on kDayZero, so only the fraction remains: 06:00 is written as
        // "0.25".
        QDateTime moment;
        if (field.kind() == FieldKind::Date)
            moment = WallClock::at(v.toDate());
        else if (field.kind() == FieldKind::Time)
            moment = WallClock::at(kDayZero, v.toTime());
        else
            moment = v.toDateTime();
        return numberText(daysOf(moment));
    }
    case FieldKind::Double:
        return numberText(field.asFloat());
    default:
        return field.asString();
    }
}

// `fields` names the field of each item. The reader takes a "\" before a separator as an escape,
// so an item ending in "\" would swallow the separator after it: such a value is refused, as the
// text cannot carry it.
void appendSection(QString& out, const QStringList& items, const QStringList& fields)
{
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QString& item = items.at(k);
        if (item.endsWith(QLatin1Char('\\')))
            throw CorvelError(QStringLiteral("El valor '%1' del campo %2 termina en \"\\\", que un texto de "
                                             "conjunto de datos no puede llevar")
                                  .arg(item, fields.at(k)));
        out += escaped(item);
        out += QLatin1Char(';');
    }
    out += QLatin1Char('|');
}

enum class ItemKind { Skip, Text, Integer, Real, Date, DateTime };

ItemKind kindOfType(const QString& type)
{
    if (type == QLatin1String("cadena") || type == QLatin1String("texto"))
        return ItemKind::Text;
    if (type == QLatin1String("entero"))
        return ItemKind::Integer;
    if (type == QLatin1String("real"))
        return ItemKind::Real;
    if (type == QLatin1String("fecha"))
        return ItemKind::Date;
    if (type == QLatin1String("fecha-hora"))
        return ItemKind::DateTime;
    // Unknown type names give Skip: read creates no field for them and ignores their items.
    return ItemKind::Skip;
}

FieldKind fieldKindOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Integer:
        return FieldKind::Int32;
    case ItemKind::Real:
        return FieldKind::Double;
    case ItemKind::Date:
        return FieldKind::Date;
    case ItemKind::DateTime:
        return FieldKind::DateTime;
    default:
        return FieldKind::Text;
    }
}

const QString& itemAt(const QStringList& items, int index, const char* section)
{
    // index is zero-based; the message counts from one.
    if (index >= items.size())
        throw CorvelError(QStringLiteral("La sección %1 no tiene el elemento %2")
                              .arg(QLatin1String(section))
                              .arg(index + 1));
    return items.at(index);
}

// The C locale, less its group separator: "1,500" is no number here (in Chile it would be one
// and a half).
const QLocale& numbers()
{
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return c;
}

int integerOf(const QString& text)
{
    bool ok = false;
    const int v = numbers().toInt(text, &ok);
    if (!ok)
        throw CorvelError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

double numberOf(const QString& text)
{
    bool ok = false;
    const double v = numbers().toDouble(text, &ok);
    if (!ok)
        throw CorvelError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

// A date item's day count; "1e30", "inf" or "nan" is no date.
double dayCountOf(const QString& text)
{
    bool ok = false;
    const double v = numbers().toDouble(text, &ok);
    // Written as a negated range test so NaN, for which every comparison is false, is refused too.
    if (!ok || !(v >= kFirstDay && v < kLastDay))
        throw CorvelError(QStringLiteral("'%1' is not a valid date").arg(text));
    return v;
}

QVariant valueOf(ItemKind kind, const QString& item)
{
    // Text keeps an empty item as an empty string; for every other kind an empty item is NULL.
    if (kind == ItemKind::Text)
        return item;
    if (item.isEmpty())
        return QVariant();
    switch (kind) {
    case ItemKind::Integer:
        // The item is checked against the int range but stored as a qlonglong.
        return qlonglong(integerOf(item));
    case ItemKind::Real:
        return numberOf(item);
    case ItemKind::Date:
        return momentOf(dayCountOf(item)).date();
    default:
        return momentOf(dayCountOf(item));
    }
}

struct Column {
    ItemKind kind = ItemKind::Skip;
    int field = -1; // index in the table, -1 when the type makes no field
};

} // namespace

QString DataSetText::write(MemTable& table)
{
    const int count = table.fieldCount();
    QStringList names, types, sizes;
    // Starts at index 1, so field 0 never appears in the text.
    for (int i = 1; i < count; ++i) {
        const FieldDef& def = table.fieldDef(i);
        names << def.displayLabel();
        types << NombreTipoCampo(def.kind);
        sizes << QString::number(def.kind == FieldKind::Text ? def.size : 0);
    }
    QString out;
    // Every section gets the names list so that an error can name the field of a bad item.
    appendSection(out, names, names);
    appendSection(out, types, names);
    appendSection(out, sizes, names);
    QStringList items;
    // Each record becomes one section, with NULL fields as empty items.
    for (table.first(); !table.eof(); table.next()) {
        items.clear();
        for (int i = 1; i < count; ++i)
            items << itemOf(table.field(i));
        appendSection(out, items, names);
    }
    return out;
}

void DataSetText::read(const QString& text, MemTable& table)
{
    const QStringList sections = TOParser::Split(text, QLatin1Char('|'));
    // The table is closed and stripped of fields before the size check, so a text with fewer than
    // three sections leaves it empty and closed.
    table.close();
    table.removeFields();
    if (sections.size() < 3)
        return;

    const QStringList names = TOParser::Split(sections.at(0), QLatin1Char(';'));
    const QStringList types = TOParser::Split(sections.at(1), QLatin1Char(';'));
    const QStringList sizes = TOParser::Split(sections.at(2), QLatin1Char(';'));
    // Columns default to Skip with field -1, so a type with no matching size item is never given a
    // field.
    QVector<Column> columns(types.size());
    for (int k = 0; k < sizes.size(); ++k) {
        const QString& name = itemAt(names, k, "names");
        const ItemKind kind = kindOfType(itemAt(types, k, "type names"));
        // The size is parsed for every column, skipped ones included, so any bad size item fails
        // the read.
        const int size = integerOf(sizes.at(k));
        if (kind == ItemKind::Skip)
            continue;
        FieldDef def;
        def.name = name;
        def.label = name;
        def.kind = fieldKindOf(kind);
        def.size = kind == ItemKind::Text ? size : 0;
        def.visible = true;
        def.readOnly = true;
        // Stores the field index addField returned, which is used for this column from here on.
        columns[k] = { kind, table.addField(def) };
    }

    QVector<QVariant> values(columns.size());
    for (int s = 3; s < sections.size(); ++s) {
        const QStringList items = TOParser::Split(sections.at(s), QLatin1Char(';'));
        // Example: with three types, a first record section (s = 3) holding four items is reported
        // as record 1.
        if (items.size() > types.size())
            throw CorvelError(QStringLiteral("El registro %1 tiene %2 valores para %3 columnas")
                                  .arg(s - 2)
                                  .arg(items.size())
                                  .arg(types.size()));
        // The whole record converts before it is added, so a bad item adds nothing of it.
        for (int k = 0; k < items.size(); ++k)
            if (columns.at(k).field >= 0)
                values[k] = valueOf(columns.at(k).kind, items.at(k));
        // The table opens only when the first record arrives, so a text with headers but no
        // records leaves it closed and the final last() is skipped.
        if (!table.isActive())
            table.open();
        const int row = table.appendRow();
        for (int k = 0; k < items.size(); ++k) {
            const Column& column = columns.at(k);
            // Items missing at the end of a record and null values leave the new row's fields
            // unset.
            if (column.field < 0 || values.at(k).isNull())
                continue;
            // Text goes in as the raw item, other kinds as the converted value.
            if (column.kind == ItemKind::Text)
                table.setText(row, column.field, items.at(k));
            else
                table.setValue(row, column.field, values.at(k));
        }
    }
    if (table.isActive())
        table.last();
}

} // namespace corvel
