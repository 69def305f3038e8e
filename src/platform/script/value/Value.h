/*
 * Defines the script value as a one-byte kind tag over a union. Kinds before String are copied as
 * raw bits; String owns a QString built in place; Object, Array and Record own one retained count
 * on a RefCounted handle, given up in destroy(). Copies retain and moves hand the count over and
 * leave the source Empty, so every constructor and assignment keeps the tag and the live union
 * member in step.
 */
#pragma once

#include "platform/script/value/RefCounted.h"

#include <QString>
#include <cstdint>
#include <new>

namespace corvel::script {

class ScriptObject;
class ScriptClass;
class ArrayData;
class RecordData;

// Trivially copied kinds come first so copies test one bound.
enum class ValueType : std::uint8_t {
    Empty,
    Null,
    Bool,
    Int,
    Double,
    DateTime,
    ClassRef,
    Ref,
    // String is the dividing kind: every `< String`, `== String` and `> String` test below relies
    // on this order.
    String,
    Object,
    Array,
    Record
};

// A script value: the variant of the dialect. Date-times are days since 30 December 1899,
// the time being the fraction. Objects and dynamic arrays are shared references; other arrays
// and records are copied on write, so they behave as values.
class Value {
public:
    Value() noexcept
        : m_type(ValueType::Empty)
    {
        m_u.i = 0;
    }
    Value(bool b) noexcept
        : m_type(ValueType::Bool)
    {
        // The whole 64-bit payload is zeroed first, so raw copies of a Bool carry no stray bytes.
        m_u.i = 0;
        m_u.b = b;
    }
    Value(int i) noexcept
        : m_type(ValueType::Int)
    {
        m_u.i = i;
    }
    Value(qint64 i) noexcept
        : m_type(ValueType::Int)
    {
        m_u.i = i;
    }
    Value(double d) noexcept
        : m_type(ValueType::Double)
    {
        m_u.d = d;
    }
    Value(const QString& s)
        : m_type(ValueType::String)
    {
        new (&m_u.s) QString(s);
    }
    Value(QString&& s) noexcept
        : m_type(ValueType::String)
    {
        new (&m_u.s) QString(std::move(s));
    }
    // Without this, a string literal would convert to bool through the pointer rather than to
    // QString.
    Value(const char*) = delete;
    explicit Value(const Ptr<ScriptObject>& object);

    static Value null() noexcept
    {
        Value v;
        v.m_type = ValueType::Null;
        return v;
    }
    static Value nil() noexcept
    {
        Value v;
        v.m_type = ValueType::Object;
        // nil is an Object with no handle; destroy skips null handles.
        v.m_u.h = nullptr;
        return v;
    }
    static Value dateTime(double d) noexcept
    {
        // A date-time is a Double payload under a different tag.
        Value v(d);
        v.m_type = ValueType::DateTime;
        return v;
    }
    static Value classRef(const ScriptClass* c) noexcept
    {
        Value v;
        v.m_type = ValueType::ClassRef;
        v.m_u.cls = c;
        return v;
    }
    static Value ref(Value* target) noexcept
    {
        Value v;
        v.m_type = ValueType::Ref;
        // The target is neither retained nor owned, so it must outlive this value.
        v.m_u.ref = target;
        return v;
    }
    static Value array(const Ptr<ArrayData>& a);
    static Value record(const Ptr<RecordData>& r);

    Value(const Value& o) { copyFrom(o); }
    // Copies a value that holds no string, object, array or record into raw storage.
    static void constructPlain(Value* at, const Value& o) noexcept
    {
        at->m_type = o.m_type;
        at->m_u.raw = o.m_u.raw;
    }
    Value(Value&& o) noexcept
        : m_type(o.m_type)
    {
        if (m_type == ValueType::String) {
            new (&m_u.s) QString(std::move(o.m_u.s));
            o.m_u.s.~QString();
        } else {
            // Handle kinds move their pointer without a retain; the source is reset to Empty
            // below, so the count changes hands.
            m_u.raw = o.m_u.raw;
        }
        o.m_type = ValueType::Empty;
        o.m_u.i = 0;
    }
    Value& operator=(const Value& o)
    {
        if (this != &o) {
            // With both sides plain neither needs destroying, so the raw bits are copied.
            if (m_type < ValueType::String && o.m_type < ValueType::String) {
                m_type = o.m_type;
                m_u.raw = o.m_u.raw;
                return *this;
            }
            // Copying before destroy keeps o alive even when it lives inside the array or record
            // this value is about to release.
            Value tmp(o);
            destroy();
            moveFrom(tmp);
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept
    {
        if (this != &o) {
            destroy();
            moveFrom(o);
        }
        return *this;
    }
    ~Value()
    {
        // Only strings and handles own anything; plain kinds need no work.
        if (m_type >= ValueType::String)
            destroy();
    }

    ValueType type() const noexcept { return m_type; }
    bool isEmpty() const noexcept { return m_type == ValueType::Empty; }
    bool isNull() const noexcept { return m_type == ValueType::Null; }
    bool isInt() const noexcept { return m_type == ValueType::Int; }
    bool isString() const noexcept { return m_type == ValueType::String; }
    bool isNumber() const noexcept
    {
        return m_type == ValueType::Int || m_type == ValueType::Double || m_type == ValueType::DateTime;
    }
    bool isObject() const noexcept { return m_type == ValueType::Object; }
    bool isNil() const noexcept { return m_type == ValueType::Object && m_u.h == nullptr; }

    // Raw access, valid only for the matching kind.
    bool asBool() const noexcept { return m_u.b; }
    qint64 asInt() const noexcept { return m_u.i; }
    double asDouble() const noexcept { return m_u.d; }
    const QString& asString() const noexcept { return m_u.s; }
    QString& stringRef() noexcept { return m_u.s; }
    ScriptObject* asObject() const noexcept;
    ArrayData* asArray() const noexcept;
    RecordData* asRecord() const noexcept;
    Value* asRef() const noexcept { return m_u.ref; }
    const ScriptClass* asClass() const noexcept { return m_u.cls; }

    void setInt(qint64 i) noexcept
    {
        // An owned string or handle is released before the tag changes.
        if (m_type >= ValueType::String)
            destroy();
        m_type = ValueType::Int;
        m_u.i = i;
    }

    // Conversions as the dialect's variants do them; a failure raises ValueError.
    bool toBool() const;
    qint64 toInt() const;
    double toDouble() const;
    QString toString() const;
    double toDateTime() const;
    Ptr<ScriptObject> toObject() const;

    QString typeName() const;

private:
    // Called on storage holding nothing, so nothing is released first.
    void copyFrom(const Value& o)
    {
        m_type = o.m_type;
        if (m_type < ValueType::String) {
            m_u.raw = o.m_u.raw;
        } else if (m_type == ValueType::String) {
            new (&m_u.s) QString(o.m_u.s);
        } else {
            m_u.h = o.m_u.h;
            if (m_u.h)
                m_u.h->retain();
        }
    }
    void moveFrom(Value& o) noexcept
    {
        m_type = o.m_type;
        if (m_type == ValueType::String) {
            new (&m_u.s) QString(std::move(o.m_u.s));
            o.m_u.s.~QString();
        } else {
            m_u.raw = o.m_u.raw;
        }
        o.m_type = ValueType::Empty;
        o.m_u.i = 0;
    }
    void destroy() noexcept
    {
        if (m_type == ValueType::String)
            m_u.s.~QString();
        else if (m_type > ValueType::String && m_u.h)
            m_u.h->release();
        // Leaving Empty with zero bits makes a second destroy, or the destructor after it, do
        // nothing.
        m_type = ValueType::Empty;
        m_u.i = 0;
    }

    ValueType m_type;
    union U {
        // The empty constructor and destructor are needed because QString has non-trivial ones;
        // m_type tells which member is live.
        U() { }
        ~U() { }
        bool b;
        qint64 i;
        double d;
        std::uint64_t raw;
        QString s;
        RefCounted* h;
        Value* ref;
        const ScriptClass* cls;
    } m_u;
};

} // namespace corvel::script
