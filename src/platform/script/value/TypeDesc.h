#pragma once

#include "platform/script/value/Value.h"

#include <QStringList>
#include <limits>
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
    // Arrays: bounds and element type. Sets: `element` is the type of the members.
    qint64 low = 0;
    qint64 high = -1;
    Ptr<TypeDesc> element;
    // `array of T` written as a value parameter: the routine works on its own copy of a dynamic
    // array handed to it.
    bool openArray = false;
    // Cells a value of this type holds: 1 for a scalar or a dynamic array.
    qint64 cells = 1;
    // Ordinal types (integers, enumerations, subranges, Char, Boolean): the first and last
    // values, for Low and High; empty for other types.
    Value first;
    Value last;
    // Object types.
    const ScriptClass* scriptClass = nullptr;

    int fieldIndex(const QString& key) const { return fieldKeys.indexOf(key); }
    Value defaultValue() const;
    // Converts a value for storing in a variable of this type.
    Value coerce(Value v) const;
    bool isVariant() const { return kind == Kind::Variant || kind == Kind::Set; }
    // Records and static arrays: their default is built when a variable comes to life.
    bool isComposite() const { return kind == Kind::Record || kind == Kind::StaticArray; }
    qint64 count() const
    {
        if (high < low)
            return 0;
        const quint64 span = quint64(high) - quint64(low);
        return span >= quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                   : qint64(span) + 1;
    }
};

} // namespace corvel::script
