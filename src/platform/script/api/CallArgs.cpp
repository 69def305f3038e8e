/*
 * Reads an argument as a script object, raising an Access ValueError when it holds none.
 */
#include "platform/script/api/CallArgs.h"

#include "platform/script/api/ScriptObject.h"
#include "platform/script/value/ValueError.h"

namespace corvel::script {

ScriptObject& CallArgs::object(int i) const
{
    // A `var` argument arrives as a Ref, so one level is followed and its target is the value
    // checked.
    const Value& v = m_args[i]->type() == ValueType::Ref ? *m_args[i]->asRef() : *m_args[i];
    if (v.type() != ValueType::Object || !v.asObject())
        throwValueError(
            ValueError::Kind::Access, QStringLiteral("Object expected, %1 found").arg(v.typeName()));
    return *v.asObject();
}

} // namespace corvel::script
