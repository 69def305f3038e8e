/*
 * Builds the context variables from the current row of a form's record and stores them in
 * PControl.Variables. `publish` first posts a record that is being edited, so `text` reads posted
 * values. A guard puts the record back into edit state when `publish` leaves, on either return
 * path. `text` walks the fields and `textValue` formats each one by its kind, using the SQL
 * literals of the given engine.
 */
#include "documents/form/FormVariables.h"

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/SqlDateLiterals.h"
#include "runtime/TOParser.h"

#include <QDateTime>
#include <QStringList>

namespace corvel {

namespace {

QString textValue(MemTable& record, int campo, const QString& motor)
{
    // With no current row every field yields an empty value.
    const int row = record.currentRow();
    if (row < 0)
        return QString();
    const QVariant value = record.value(row, campo);
    switch (record.fieldDef(campo).kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Text:
        return value.isNull() ? QString() : record.field(campo).asString();
    case FieldKind::Date:
        return value.isNull() ? QString() : Fecha2SQLString(motor, record.field(campo).asDateTime());
    case FieldKind::DateTime:
        return value.isNull() ? QString() : FechaHora2SQLString(motor, record.field(campo).asDateTime());
    // Example: 14:30 becomes 1899-12-30 14:30 and is written as a date-time literal of `motor`.
    case FieldKind::Time:
        // A time of day is a date-time of day zero.
        return value.isNull()
            ? QString()
            : FechaHora2SQLString(motor, WallClock::at(QDate(1899, 12, 30), value.toTime()));
    case FieldKind::Bool:
        return value.isNull() ? QString() : (value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    case FieldKind::Double:
    case FieldKind::Memo:
    case FieldKind::Blob:
        // These kinds fall through to an empty value, as does a kind not listed here.
        break;
    }
    return QString();
}

} // namespace

QString FormVariables::text(MemTable& record, qint64 recordId, const QString& motor)
{
    QStringList items { QStringLiteral("IdRegistro=%1").arg(recordId) };
    // Field 0 is skipped as well as any field named Id, so only fields from index 1 on are
    // written.
    for (int i = 1; i < record.fieldCount(); ++i) {
        const QString name = record.fieldDef(i).name;
        if (name.toUpper() == QLatin1String("ID"))
            continue;
        items << name + QLatin1Char('=') + textValue(record, i, motor);
    }
    return TOParser::Join(items);
}

void FormVariables::publish(MemTable& record, qint64 recordId, const QString& motor)
{
    const bool editing = record.state() == TableState::Edit || record.state() == TableState::Insert;
    if (editing)
        record.post();
    // The destructor also runs on the early return and if `text` throws, so a record posted above
    // always goes back to edit.
    struct Reediting {
        MemTable& record;
        bool active;
        ~Reediting()
        {
            if (active)
                record.edit();
        }
    } reedit { record, editing };
    // This line is built directly rather than through TOParser::Join, and it ends with the same
    // semicolon.
    if (!record.isActive() || record.currentRow() < 0) {
        PControl.Variables = QStringLiteral("IdRegistro=%1;").arg(recordId);
        return;
    }
    PControl.Variables = text(record, recordId, motor);
}

} // namespace corvel
