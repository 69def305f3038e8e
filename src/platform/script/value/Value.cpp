/*
 * Implements the conversions between script value kinds, the builders of handle-holding values,
 * checked array indexing, set ordering, and the defaults and assignment conversions of declared
 * types. TypeDesc::coerce picks the target kind and calls the matching to* conversion, which reads
 * string text through NumberText and DateText. Every failure ends in cannotConvert or
 * throwValueError, raising a ValueError the caller must catch or let through. Ref values forward
 * each conversion to their target.
 */
#include "platform/script/value/Value.h"

#include "platform/script/api/ScriptClass.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/DateText.h"
#include "platform/script/value/NumberText.h"
#include "platform/script/value/RecordData.h"
#include "platform/script/value/ValueError.h"

#include <algorithm>
#include <cmath>

namespace corvel::script {

namespace {

// Every failed conversion ends here with a Convert error naming the source kind from typeName,
// e.g. a Null turned into Boolean names "Null" and "Boolean".
[[noreturn]] void cannotConvert(const Value& v, const char* to)
{
    throwValueError(ValueError::Kind::Convert,
        QStringLiteral("Could not convert variant of type (%1) into type (%2)")
            .arg(v.typeName(), QLatin1String(to)));
}

// Elements of these types hold the same values: an array passes between them unconverted.
bool sameElements(const TypeDesc* a, const TypeDesc* b)
{
    if (a == b)
        return true;
    // A missing element type counts as Variant, so it matches only another missing or variant
    // type.
    if (!a || !b)
        return (!a || a->isVariant()) && (!b || b->isVariant());
    if (a->kind != b->kind)
        return false;
    switch (a->kind) {
    case TypeDesc::Kind::Record:
        // Two different record descriptors never match, even with the same fields; only the same
        // descriptor pointer, caught above, does.
        return false;
    case TypeDesc::Kind::StaticArray:
        return a->low == b->low && a->high == b->high && sameElements(a->element.get(), b->element.get());
    case TypeDesc::Kind::DynArray:
        return sameElements(a->element.get(), b->element.get());
    case TypeDesc::Kind::Object:
        return a->scriptClass == b->scriptClass;
    default:
        return true;
    }
}

qint64 roundHalfEven(double d)
{
    // The bounds stay inside qint64 (about 9.22e18), so the cast below cannot overflow; NaN and
    // infinities fail the same way.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        throwValueError(ValueError::Kind::Convert, QStringLiteral("Invalid floating point operation"));
    // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4, -2.5
    // gives -2.
    return qint64(std::nearbyint(d));
}

} // namespace

Value::Value(const Ptr<ScriptObject>& object)
    : m_type(ValueType::Object)
{
    // The value takes its own count on the object, given up when it is destroyed or overwritten.
    m_u.h = object.get();
    if (m_u.h)
        m_u.h->retain();
}

Value Value::array(const Ptr<ArrayData>& a)
{
    Value v;
    v.m_type = ValueType::Array;
    v.m_u.h = a.get();
    if (v.m_u.h)
        v.m_u.h->retain();
    return v;
}

Value Value::record(const Ptr<RecordData>& r)
{
    Value v;
    v.m_type = ValueType::Record;
    v.m_u.h = r.get();
    if (v.m_u.h)
        v.m_u.h->retain();
    return v;
}

ScriptObject* Value::asObject() const noexcept
{
    return static_cast<ScriptObject*>(m_u.h);
}
ArrayData* Value::asArray() const noexcept
{
    return static_cast<ArrayData*>(m_u.h);
}
RecordData* Value::asRecord() const noexcept
{
    return static_cast<RecordData*>(m_u.h);
}

QString Value::typeName() const
{
    switch (m_type) {
    case ValueType::Empty:
        return QStringLiteral("Empty");
    case ValueType::Null:
        return QStringLiteral("Null");
    case ValueType::Bool:
        return QStringLiteral("Boolean");
    case ValueType::Int:
        return QStringLiteral("Int64");
    case ValueType::Double:
        return QStringLiteral("Double");
    case ValueType::DateTime:
        return QStringLiteral("Date");
    case ValueType::String:
        return QStringLiteral("String");
    case ValueType::Object:
    case ValueType::ClassRef:
        return QStringLiteral("Object");
    case ValueType::Array:
        return QStringLiteral("Array");
    case ValueType::Record:
        return QStringLiteral("Record");
    case ValueType::Ref:
        return QStringLiteral("Reference");
    }
    return {};
}

bool Value::toBool() const
{
    switch (m_type) {
    case ValueType::Bool:
        return m_u.b;
    case ValueType::Int:
        return m_u.i != 0;
    case ValueType::Double:
    case ValueType::DateTime:
        return m_u.d != 0;
    case ValueType::Empty:
        return false;
    case ValueType::String: {
        // The texts "true" and "false" in any case are tested before numbers; other text counts as
        // true when it reads as a non-zero number, so "0.0" gives false and "yes" throws.
        if (m_u.s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (m_u.s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        if (auto d = NumberText::parseDouble(m_u.s))
            return *d != 0;
        cannotConvert(*this, "Boolean");
    }
    case ValueType::Ref:
        return m_u.ref->toBool();
    default:
        cannotConvert(*this, "Boolean");
    }
}

qint64 Value::toInt() const
{
    switch (m_type) {
    case ValueType::Int:
        return m_u.i;
    case ValueType::Bool:
        return m_u.b ? -1 : 0;
    case ValueType::Double:
    case ValueType::DateTime:
        return roundHalfEven(m_u.d);
    case ValueType::Empty:
        return 0;
    case ValueType::String: {
        // Integer text is tried first so "$10" gives 16 exactly; real text is then rounded half to
        // even, e.g. "2.5" gives 2, and one outside the qint64 range throws.
        if (auto i = NumberText::parseInt(m_u.s))
            return *i;
        if (auto d = NumberText::parseDouble(m_u.s); d && std::fabs(*d) < 9.2e18)
            return roundHalfEven(*d);
        cannotConvert(*this, "Int64");
    }
    case ValueType::Ref:
        return m_u.ref->toInt();
    default:
        cannotConvert(*this, "Int64");
    }
}

double Value::toDouble() const
{
    switch (m_type) {
    case ValueType::Int:
        return double(m_u.i);
    case ValueType::Bool:
        return m_u.b ? -1.0 : 0.0;
    case ValueType::Double:
    case ValueType::DateTime:
        return m_u.d;
    case ValueType::Empty:
        return 0;
    case ValueType::String: {
        // Real text first, then integer text for hex forms such as "$10", and last date-time text,
        // which gives a day count.
        if (auto d = NumberText::parseDouble(m_u.s))
            return *d;
        if (auto i = NumberText::parseInt(m_u.s))
            return double(*i);
        if (auto dt = DateText::parseDateTime(m_u.s))
            return *dt;
        cannotConvert(*this, "Double");
    }
    case ValueType::Ref:
        return m_u.ref->toDouble();
    default:
        cannotConvert(*this, "Double");
    }
}

double Value::toDateTime() const
{
    if (m_type == ValueType::String) {
        if (auto dt = DateText::parseDateTime(m_u.s))
            return *dt;
        if (auto d = NumberText::parseDouble(m_u.s))
            return *d;
        cannotConvert(*this, "Date");
    }
    return toDouble();
}

QString Value::toString() const
{
    switch (m_type) {
    case ValueType::String:
        return m_u.s;
    case ValueType::Int:
        return QString::number(m_u.i);
    case ValueType::Double:
        // Double text uses "." and an upper-case E exponent whatever the locale; a date-time at
        // midnight shows only its date.
        return NumberText::fromDouble(m_u.d);
    case ValueType::DateTime:
        return DateText::dateTimeToStr(m_u.d);
    case ValueType::Bool:
        return m_u.b ? QStringLiteral("True") : QStringLiteral("False");
    case ValueType::Empty:
        return QString();
    case ValueType::Ref:
        return m_u.ref->toString();
    default:
        cannotConvert(*this, "String");
    }
}

Ptr<ScriptObject> Value::toObject() const
{
    if (m_type == ValueType::Object)
        return Ptr<ScriptObject>(asObject());
    if (m_type == ValueType::Empty || m_type == ValueType::Null)
        return {};
    if (m_type == ValueType::Ref)
        return m_u.ref->toObject();
    cannotConvert(*this, "Object");
}

Value* ArrayData::at(qint64 index)
{
    // With low 1 and three items: index 3 gives 2 and is read, while index 4 gives 3 and index 0
    // wraps to 2^64-1, both out of range.
    const quint64 i = quint64(index) - quint64(low); // wraps for any index below low
    if (i >= items.size())
        throwValueError(ValueError::Kind::Range, QStringLiteral("Index out of range (%1)").arg(index));
    return &items[size_t(i)];
}

void ArrayData::orderAsSet()
{
    // Members are ordinals: characters (one-character texts) or integers.
    auto before = [](const Value& a, const Value& b) {
        // Integers sort before characters, then equal members are merged keeping the first, so [3,
        // 'b', 1, 3, 'a'] becomes [1, 3, 'a', 'b'].
        if (a.isString() != b.isString())
            return !a.isString();
        return a.isString() ? a.asString() < b.asString() : a.toInt() < b.toInt();
    };
    std::stable_sort(items.begin(), items.end(), before);
    items.erase(std::unique(items.begin(), items.end(),
                    [&](const Value& a, const Value& b) { return !before(a, b) && !before(b, a); }),
        items.end());
}

Value TypeDesc::defaultValue() const
{
    switch (kind) {
    case Kind::Integer:
        return Value(qint64(0));
    case Kind::Double:
        return Value(0.0);
    case Kind::String:
        return Value(QString());
    case Kind::Boolean:
        return Value(false);
    case Kind::DateTime:
        return Value::dateTime(0);
    case Kind::Object:
        return Value::nil();
    case Kind::Record: {
        auto r = makePtr<RecordData>();
        // The record keeps a counted reference to this descriptor; the const_cast is needed
        // because Ptr holds a non-const pointer.
        r->type = Ptr<TypeDesc>(const_cast<TypeDesc*>(this));
        // The cell budget is charged before the fields are built; a field with no type starts
        // Empty.
        r->reserveCells(qint64(fieldTypes.size()));
        r->fields.reserve(fieldTypes.size());
        for (const auto& t : fieldTypes)
            r->fields.push_back(t ? t->defaultValue() : Value());
        return Value::record(r);
    }
    case Kind::Set:
        return Value::array(makePtr<ArrayData>());
    case Kind::StaticArray:
    case Kind::DynArray: {
        auto a = makePtr<ArrayData>();
        a->element = element;
        // A dynamic array starts with no items; only static arrays set low and fill count() items.
        if (kind == Kind::DynArray) {
            a->dynamic = true;
            return Value::array(a);
        }
        a->low = low;
        const qint64 n = count();
        a->reserveCells(n);
        // The elements share one default, copied when first written.
        a->items.assign(size_t(n), element ? element->defaultValue() : Value());
        return Value::array(a);
    }
    default:
        return Value();
    }
}

Value TypeDesc::coerce(Value v) const
{
    switch (kind) {
    case Kind::Integer:
        // Scalar kinds pass through when already the right kind; otherwise the to* conversion runs
        // and may throw ValueError.
        return v.isInt() ? v : Value(v.toInt());
    case Kind::Double:
        return v.type() == ValueType::Double ? v : Value(v.toDouble());
    case Kind::String:
        return v.isString() ? v : Value(v.toString());
    case Kind::Boolean:
        return v.type() == ValueType::Bool ? v : Value(v.toBool());
    case Kind::DateTime:
        return v.type() == ValueType::DateTime ? v : Value::dateTime(v.toDateTime());
    case Kind::StaticArray:
    case Kind::DynArray: {
        if (kind == Kind::DynArray && v.isNil())
            return defaultValue(); // `arr := nil` empties the array
        // Values that are not arrays, such as Empty, are stored as they are.
        if (v.type() != ValueType::Array)
            return v;
        ArrayData* src = v.asArray();
        const bool fixed = kind == Kind::StaticArray;
        // A value parameter `array of T` gets a non-dynamic array, copied on write, so the
        // routine's changes stay its own.
        const bool dynamic = !fixed && !openArray;
        const qint64 start = fixed ? low : 0;
        // The source is reused only when it starts at the right bound and holds the same element
        // type, so it stays shared without a copy.
        if (src->low == start && sameElements(src->element.get(), element.get())) {
            if (src->dynamic == dynamic)
                return v;
            if (dynamic && src->refCount() == 1) { // a new array nobody else holds (Copy's result)
                src->dynamic = true;
                return v;
            }
        }
        auto a = makePtr<ArrayData>();
        a->low = start;
        a->element = element;
        a->dynamic = dynamic;
        // A static array takes exactly count() items: a longer source is cut and a shorter one
        // padded with element defaults, e.g. [1..3] of Integer from ('1', '2') gives [1, 2, 0]; a
        // dynamic array takes all source items.
        const qint64 n = fixed ? count() : qint64(src->items.size());
        a->reserveCells(n);
        a->items.reserve(size_t(n));
        for (const Value& item : src->items) {
            if (qint64(a->items.size()) == n)
                break;
            a->items.push_back(element && !element->isVariant() ? element->coerce(item) : item);
        }
        a->items.resize(size_t(n), element ? element->defaultValue() : Value());
        return Value::array(a);
    }
    case Kind::Set: {
        if (v.type() != ValueType::Array)
            return v;
        // The set is ordered on a fresh copy, so the source array is left unchanged.
        auto a = makePtr<ArrayData>(*v.asArray());
        a->orderAsSet();
        return Value::array(a);
    }
    default:
        return v;
    }
}

} // namespace corvel::script
