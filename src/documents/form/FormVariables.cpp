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

QString textValue(MemTable& registro, int campo, const QString& motor)
{
    const int row = registro.currentRow();
    if (row < 0)
        return QString();
    const QVariant valor = registro.value(row, campo);
    switch (registro.fieldDef(campo).kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Text:
        return valor.isNull() ? QString() : registro.field(campo).asString();
    case FieldKind::Date:
        return valor.isNull() ? QString() : Fecha2SQLString(motor, registro.field(campo).asDateTime());
    case FieldKind::DateTime:
        return valor.isNull() ? QString() : FechaHora2SQLString(motor, registro.field(campo).asDateTime());
    case FieldKind::Time:
        // A time of day is a date-time of day zero.
        return valor.isNull()
            ? QString()
            : FechaHora2SQLString(motor, WallClock::at(QDate(1899, 12, 30), valor.toTime()));
    case FieldKind::Bool:
        return valor.isNull() ? QString() : (valor.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    case FieldKind::Double:
    case FieldKind::Memo:
    case FieldKind::Blob:
        break;
    }
    return QString();
}

} // namespace

QString FormVariables::texto(MemTable& registro, qint64 recordId, const QString& motor)
{
    QStringList items { QStringLiteral("IdRegistro=%1").arg(recordId) };
    for (int i = 1; i < registro.fieldCount(); ++i) {
        const QString name = registro.fieldDef(i).name;
        if (name.toUpper() == QLatin1String("ID"))
            continue;
        items << name + QLatin1Char('=') + textValue(registro, i, motor);
    }
    return TOParser::Join(items);
}

void FormVariables::publish(MemTable& registro, qint64 recordId, const QString& motor)
{
    const bool editando = registro.state() == TableState::Edit || registro.state() == TableState::Insert;
    if (editando)
        registro.post();
    struct Reeditar {
        MemTable& registro;
        bool activo;
        ~Reeditar()
        {
            if (activo)
                registro.edit();
        }
    } reeditar { registro, editando };
    if (!registro.isActive() || registro.currentRow() < 0) {
        PControl.Variables = QStringLiteral("IdRegistro=%1;").arg(recordId);
        return;
    }
    PControl.Variables = texto(registro, recordId, motor);
}

} // namespace corvel
