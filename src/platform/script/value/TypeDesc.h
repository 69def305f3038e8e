#pragma once

#include "platform/script/value/Value.h"

#include <QStringList>
#include <vector>

namespace corvel::script {

// A declared type: what a typed variable starts with and what assignments convert to.
class TypeDesc : public RefCounted {
public:
    enum class Kind {
        Variant,
        Integer,
        Double,
        String,
        Boolean,
        DateTime,
        Record,
        StaticArray,
        DynArray,
        Object,
        Set
    };

    explicit TypeDesc(Kind of, QString typeName = {})
        : kind(of)
        , name(std::move(typeName))
    {
    }

    Kind kind;
    QString name;
    // Records: field names in lower case, their spelling, their types.
    QStringList fieldKeys;
    QStringList fieldNames;
    std::vector<Ptr<TypeDesc>> fieldTypes;
    // Arrays.
    qint64 low = 0;
    qint64 high = -1;
    Ptr<TypeDesc> element;
    // Object types.
    const ScriptClass* scriptClass = nullptr;

    int fieldIndex(const QString& key) const { return fieldKeys.indexOf(key); }
    Value defaultValue() const;
    // Converts a value for storing in a variable of this type.
    Value coerce(Value v) const;
    bool isVariant() const { return kind == Kind::Variant || kind == Kind::Set; }
};

} // namespace corvel::script
