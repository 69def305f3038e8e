/*
 * Converts single field values between QVariant and script values: scriptValue maps by metatype,
 * and fieldValue maps back by script type, following references.
 */
#include "runtime/scripthost/ScriptValues.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/script/value/DateText.h"

#include <QDateTime>

namespace corvel {

using script::Value;
using script::ValueType;

Value scriptValue(const QVariant& v)
{
    // An invalid or null variant of any type becomes script Null, so a NULL cell reads as Null
    // whatever its column kind.
    if (!v.isValid() || v.isNull())
        return Value::null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Value(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value::dateTime(script::DateText::fromQDateTime(WallClock::at(v.toDate())));
    case QMetaType::QTime:
        // A bare time becomes a fraction of a day: 06:00 gives 21600000 / 86400000 = 0.25.
        return Value::dateTime(v.toTime().msecsSinceStartOfDay() / 86400000.0);
    case QMetaType::QDateTime:
        return Value::dateTime(script::DateText::fromQDateTime(v.toDateTime()));
    case QMetaType::QByteArray:
        // Bytes are read as Latin-1, one character per byte, so no byte is rejected.
        return Value(QString::fromLatin1(v.toByteArray()));
    default:
        return Value(v.toString());
    }
}

QVariant fieldValue(const Value& v)
{
    switch (v.type()) {
    case ValueType::Empty:
    case ValueType::Null:
        return QVariant();
    case ValueType::Bool:
        return v.asBool();
    case ValueType::Int:
        return qlonglong(v.asInt());
    case ValueType::Double:
        return v.asDouble();
    case ValueType::DateTime:
        return script::DateText::toQDateTime(v.asDouble());
    case ValueType::String:
        return v.asString();
    case ValueType::Ref:
        // A reference stores the value it points at, converted by the same rules.
        return fieldValue(*v.asRef());
    default:
        throw CorvelError(QStringLiteral("Un valor %1 no se puede guardar en un campo").arg(v.typeName()));
    }
}

} // namespace corvel
