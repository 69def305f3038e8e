/*
 * Maps field kinds to their type names and loads a MemTable from the CR-separated text table
 * format. CargarTablaDesdeTexto keeps the first three lines (names, types, sizes) and defines the
 * fields when the fourth (label) line arrives. It then appends and posts one record per later
 * line, parsing temporal values with readDateTime. A column whose type name is unknown is skipped
 * both when defining and when filling.
 */
#include "runtime/TableText.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "runtime/TOParser.h"

namespace corvel {

namespace {

struct TypeName {
    const char* name;
    FieldKind kind;
};

// Int32 has no entry of its own, so NombreTipoCampo maps it to "entero" separately, and reading
// "entero" back gives Int64.
constexpr TypeName kTypeNames[] = {
    { "texto", FieldKind::Text },
    { "entero", FieldKind::Int64 },
    { "logico", FieldKind::Bool },
    { "real", FieldKind::Double },
    { "fecha", FieldKind::Date },
    { "hora", FieldKind::Time },
    { "fecha-hora", FieldKind::DateTime },
    { "blob", FieldKind::Blob },
    { "memo", FieldKind::Memo },
};

// A row shorter than the names raises here instead of reading past the list; the caller then
// cancels the appended record.
QString itemAt(const QStringList& items, int index)
{
    if (index < 0 || index >= items.size())
        throw CorvelError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items.at(index);
}

// Dates may come ISO or day first, as table texts were written on machines with day-first dates.
QDateTime readDateTime(const QString& text)
{
    // Formats are tried in order and the first valid parse wins: "2020-01-02" is read year first,
    // and "01-02-2020" is read day first as 1 February.
    static const char* const formats[] = { "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy H:mm:ss", "dd-MM-yyyy",
        "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy H:mm:ss", "dd/MM/yyyy" };
    const QString trimmed = text.trimmed();
    for (const char* format : formats) {
        const QDateTime dt = WallClock::fromString(trimmed, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    // Reached only when every date form fails, so a bare time such as "9:05:00" becomes 1899-12-30
    // 09:05:00.
    for (const char* format : { "HH:mm:ss.zzz", "HH:mm:ss", "H:mm:ss", "HH:mm" }) {
        const QTime t = QTime::fromString(trimmed, QLatin1String(format));
        if (t.isValid())
            return WallClock::at(QDate(1899, 12, 30), t);
    }
    throw CorvelError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

bool isTemporal(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

} // namespace

QString NombreTipoCampo(FieldKind kind)
{
    if (kind == FieldKind::Int32)
        return QStringLiteral("entero");
    for (const TypeName& t : kTypeNames) {
        if (t.kind == kind)
            return QLatin1String(t.name);
    }
    return QString();
}

std::optional<FieldKind> TipoCampoDesdeNombre(const QString& name)
{
    for (const TypeName& t : kTypeNames) {
        if (name == QLatin1String(t.name))
            return t.kind;
    }
    return std::nullopt;
}

bool AgregarCampoTabla(
    MemTable& table, const QString& fieldName, const QString& typeName, const QString& label, int size)
{
    const std::optional<FieldKind> kind = TipoCampoDesdeNombre(typeName);
    if (!kind)
        return false;
    FieldDef def;
    def.name = fieldName;
    def.kind = *kind;
    // For example, a memo declared with size 200 gets size 0.
    def.size = *kind == FieldKind::Text ? size : 0;
    // A label of only blanks also falls back to the field name.
    def.label = label.trimmed().isEmpty() ? fieldName : label;
    def.visible = true;
    table.addField(def);
    return true;
}

void CargarTablaDesdeTexto(const QString& text, MemTable& table)
{
    QStringList lines = text.split(QLatin1Char('\r'));
    // For "a\rb\r", split gives "a", "b", "" and the empty last piece is dropped; for a text
    // without any CR, its single piece is dropped and no lines remain.
    lines.removeLast(); // what follows the last CR is no line
    QStringList names;
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList items = TOParser::Split(lines.at(n));
        if (n == 0) {
            names = items;
            continue;
        }
        // The types and sizes lines are read only when the label line arrives.
        if (n < 3)
            continue;
        if (n == 3) {
            const QStringList types = TOParser::Split(lines.at(1));
            const QStringList sizes = TOParser::Split(lines.at(2));
            // A header line may end early (an empty last item needs its own separator): the
            // missing type is unknown, the missing size 0, the missing label the name.
            for (int i = 0; i < names.size(); ++i) {
                bool ok = false;
                const int size = sizes.value(i).trimmed().toInt(&ok);
                // A missing or unknown type makes AgregarCampoTabla add nothing, and the row loop
                // later skips that column.
                AgregarCampoTabla(table, names.at(i), types.value(i), items.value(i), ok ? size : 0);
            }
            continue;
        }
        if (!table.isActive())
            table.open();
        table.append();
        try {
            for (int i = 0; i < names.size(); ++i) {
                const QString value = itemAt(items, i);
                const int field = table.fieldIndex(names.at(i));
                if (field <= MemTable::RecIdField)
                    continue; // no such field (its type was unknown)
                MemField f = table.field(field);
                // An empty value becomes null, except in text and memo fields, which keep the
                // empty string.
                if (value.isEmpty() && f.kind() != FieldKind::Text && f.kind() != FieldKind::Memo)
                    f.setNull();
                else if (isTemporal(f.kind()))
                    f.setAsDateTime(readDateTime(value));
                else
                    f.setAsString(value);
            }
            table.post();
        } catch (...) {
            // A short row or a bad date cancels only this record before rethrowing; rows posted
            // earlier stay in the table.
            table.cancel();
            throw;
        }
    }
}

} // namespace corvel
