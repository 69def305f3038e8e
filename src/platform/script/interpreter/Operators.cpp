/*
 * Implements the script's operators on variant values. `binary` sends a comparison with an array
 * operand to set comparison and any other comparison to `compare`. Remaining operators go by
 * operator and operand types to arithmetic, integer, logical or set helpers, while `negate` and
 * `logicalNot` cover unary cases. `compare` yields -1, 0, 1, or 2 for an unordered pair, and it
 * also decides set membership through `contains`. Integer Add, Sub, Mul and negation wrap through
 * unsigned arithmetic, and bad operand pairs raise a ValueError.
 */
#include "platform/script/interpreter/Operators.h"

#include "platform/script/interpreter/EngineContext.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/ValueError.h"

#include <cmath>

namespace corvel::script::Operators {

// Declared ahead because `contains`, in the anonymous namespace below, tests membership with it
// before its definition.
int compare(const Value& a, const Value& b);

namespace {

// Bool and Empty count as numbers so they can take part in arithmetic; `binary` admits strings
// separately.
bool isNumeric(const Value& v)
{
    switch (v.type()) {
    case ValueType::Int:
    case ValueType::Double:
    case ValueType::DateTime:
    case ValueType::Bool:
    case ValueType::Empty:
        return true;
    default:
        return false;
    }
}

// A pair of these stays in 64-bit integer arithmetic for Add, Sub and Mul instead of going through
// double.
bool isIntegral(const Value& v)
{
    return v.type() == ValueType::Int || v.type() == ValueType::Bool || v.type() == ValueType::Empty;
}

// Adding as unsigned wraps modulo 2^64 instead of overflowing a signed value, so the maximum
// qint64 plus 1 gives the minimum qint64; the two helpers below work the same way.
qint64 wrapAdd(qint64 a, qint64 b)
{
    return qint64(quint64(a) + quint64(b));
}
qint64 wrapSub(qint64 a, qint64 b)
{
    return qint64(quint64(a) - quint64(b));
}
qint64 wrapMul(qint64 a, qint64 b)
{
    return qint64(quint64(a) * quint64(b));
}

[[noreturn]] void invalid(const Value& a, const Value& b)
{
    throwValueError(ValueError::Kind::Invalid,
        QStringLiteral("Invalid variant operation (%1, %2)").arg(a.typeName(), b.typeName()));
}

// Bool is mapped to 1 or 0 here; other types go through `toInt`.
qint64 integerOf(const Value& v)
{
    if (v.type() == ValueType::Bool)
        return v.asBool() ? 1 : 0;
    return v.toInt();
}

// Divide always takes the real path, even for two integers. If either side is DateTime, Add and
// Sub keep a DateTime result, but DateTime minus DateTime gives a plain double span and Mul never
// keeps DateTime.
Value arithmetic(BinOp op, const Value& a, const Value& b)
{
    if (isIntegral(a) && isIntegral(b) && op != BinOp::Divide) {
        qint64 x = integerOf(a), y = integerOf(b);
        switch (op) {
        case BinOp::Add:
            return Value(wrapAdd(x, y));
        case BinOp::Sub:
            return Value(wrapSub(x, y));
        case BinOp::Mul:
            return Value(wrapMul(x, y));
        default:
            break;
        }
    }
    double x = a.toDouble(), y = b.toDouble();
    bool dated = a.type() == ValueType::DateTime || b.type() == ValueType::DateTime;
    switch (op) {
    case BinOp::Add:
        return dated ? Value::dateTime(x + y) : Value(x + y);
    case BinOp::Sub:
        if (a.type() == ValueType::DateTime && b.type() == ValueType::DateTime)
            return Value(x - y);
        return dated ? Value::dateTime(x - y) : Value(x - y);
    case BinOp::Mul:
        return Value(x * y);
    case BinOp::Divide:
        // Real division: the floating point unit's faults, not the integer one's.
        if (y == 0 && !std::isnan(x)) {
            // With a zero divisor, 0/0 raises InvalidOp and 5/0 raises ZeroDivide; a NaN numerator
            // skips both and divides to NaN.
            if (x == 0)
                throwValueError(
                    ValueError::Kind::InvalidOp, QStringLiteral("Invalid floating point operation"));
            throwValueError(ValueError::Kind::ZeroDivide, QStringLiteral("Floating point division by zero"));
        }
        return Value(x / y);
    default:
        return Value();
    }
}

// Operands are read through `integerOf` with no type check here. A divisor of -1 is handled apart
// because the minimum qint64 divided by -1 overflows; wrapped negation returns that minimum
// itself, and mod -1 is 0.
Value integerOp(BinOp op, const Value& a, const Value& b)
{
    qint64 x = integerOf(a), y = integerOf(b);
    switch (op) {
    case BinOp::IntDiv:
    case BinOp::Mod:
        if (y == 0)
            throwValueError(ValueError::Kind::DivByZero, QStringLiteral("Division by zero"));
        if (y == -1)
            return op == BinOp::IntDiv ? Value(wrapSub(0, x)) : Value(qint64(0));
        return op == BinOp::IntDiv ? Value(x / y) : Value(x % y);
    case BinOp::Shl:
        // Shifting by 64 or more, or by a negative count, is undefined in C++, so such counts give
        // 0.
        return Value(y >= 64 || y < 0 ? qint64(0) : qint64(quint64(x) << y));
    case BinOp::Shr:
        // The shift is done on the unsigned value, so it fills with zeros: -1 shr 60 gives 15.
        return Value(y >= 64 || y < 0 ? qint64(0) : qint64(quint64(x) >> y));
    default:
        return Value();
    }
}

// One Bool operand makes this boolean logic through `toBool`; otherwise it is bitwise on `toInt`.
// The default branch is Xor, written as `x != y` for booleans.
Value logical(BinOp op, const Value& a, const Value& b)
{
    if (a.type() == ValueType::Bool || b.type() == ValueType::Bool) {
        bool x = a.toBool(), y = b.toBool();
        switch (op) {
        case BinOp::And:
            return Value(x && y);
        case BinOp::Or:
            return Value(x || y);
        default:
            return Value(x != y);
        }
    }
    qint64 x = a.toInt(), y = b.toInt();
    switch (op) {
    case BinOp::And:
        return Value(x & y);
    case BinOp::Or:
        return Value(x | y);
    default:
        return Value(x ^ y);
    }
}

// Membership uses `compare`, so Int 1 and Double 1.0 count as the same member; each test is a
// linear scan.
bool contains(const ArrayData& set, const Value& v)
{
    for (const Value& item : set.items)
        if (compare(item, v) == 0)
            return true;
    return false;
}

// Sets are held as arrays of their members: + joins, - removes, * keeps the common members.
Value setOperation(BinOp op, const ArrayData& a, const ArrayData& b)
{
    auto out = makePtr<ArrayData>();
    for (const Value& item : a.items) {
        bool inB = contains(b, item);
        // Checking `out` before each push keeps the result free of repeats even when the inputs
        // hold any, e.g. [1,1,2] - [2] gives [1].
        if (op == BinOp::Add || (op == BinOp::Sub && !inB) || (op == BinOp::Mul && inB))
            if (!contains(*out, item))
                out->items.push_back(item);
    }
    // For a union, members of `b` not already taken from `a` are appended after them.
    if (op == BinOp::Add)
        for (const Value& item : b.items)
            if (!contains(*out, item))
                out->items.push_back(item);
    out->orderAsSet();
    return Value::array(out);
}

// Every member of `part` is in `whole`; an empty value is the empty set.
bool within(const Value& part, const Value& whole)
{
    // A part that is not an array is Empty or Nil by the time this runs, and stands for the empty
    // set.
    if (part.type() != ValueType::Array)
        return true;
    if (whole.type() != ValueType::Array)
        return part.asArray()->items.empty();
    for (const Value& item : part.asArray()->items)
        if (!contains(*whole.asArray(), item))
            return false;
    return true;
}

// Sets compare by their members: `<=` is "is contained in", `>=` "contains". Two dynamic arrays
// are equal when they are the same array; an empty one equals nil.
Value setComparison(BinOp op, const Value& a, const Value& b)
{
    const bool isArray[] = { a.type() == ValueType::Array, b.type() == ValueType::Array };
    // Only arrays, Empty and Nil take part in set comparison; any other operand raises an error.
    if ((!isArray[0] && !a.isEmpty() && !a.isNil()) || (!isArray[1] && !b.isEmpty() && !b.isNil()))
        invalid(a, b);
    // Two dynamic arrays are equal only when they share the same ArrayData, whatever their
    // contents.
    if (isArray[0] && isArray[1] && a.asArray()->dynamic && b.asArray()->dynamic
        && (op == BinOp::Eq || op == BinOp::Ne))
        return Value((a.asArray() == b.asArray()) == (op == BinOp::Eq));
    // Equality is inclusion both ways, so [1,2] = [2,1] is true and [1] <= [1,2] is true; Lt and
    // Gt reach the default branch and raise an error.
    switch (op) {
    case BinOp::Eq:
        return Value(within(a, b) && within(b, a));
    case BinOp::Ne:
        return Value(!(within(a, b) && within(b, a)));
    case BinOp::Le:
        return Value(within(a, b));
    case BinOp::Ge:
        return Value(within(b, a));
    default:
        invalid(a, b);
    }
}

} // namespace

int compare(const Value& a, const Value& b)
{
    // A Null against anything but Null gives 2, so `=`, `<`, `>`, `<=` and `>=` are all false with
    // one Null side and `<>` is true.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull() ? 0 : 2;
    if (a.isString() && b.isString()) {
        // QString::compare is case sensitive by default; its result is folded to -1, 0 or 1.
        int c = a.asString().compare(b.asString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // An empty string equals Empty; a non-empty one sorts after it.
    if (a.isString() && b.isEmpty())
        return a.asString().isEmpty() ? 0 : 1;
    if (b.isString() && a.isEmpty())
        return b.asString().isEmpty() ? 0 : -1;
    if (a.type() == ValueType::Object || b.type() == ValueType::Object || a.type() == ValueType::ClassRef
        || b.type() == ValueType::ClassRef) {
        // Objects and class references compare by identity only, giving 0 or 2; Empty maps to a
        // null pointer.
        auto ptr = [](const Value& v) -> const void* {
            if (v.type() == ValueType::Object)
                return v.asObject();
            if (v.type() == ValueType::ClassRef)
                return v.asClass();
            return nullptr;
        };
        if (!(a.type() == ValueType::Object || a.type() == ValueType::ClassRef || a.isEmpty())
            || !(b.type() == ValueType::Object || b.type() == ValueType::ClassRef || b.isEmpty()))
            invalid(a, b);
        return ptr(a) == ptr(b) ? 0 : 2;
    }
    // Two Ints are compared exactly, without going through double, which loses precision past
    // 2^53.
    if (a.type() == ValueType::Int && b.type() == ValueType::Int)
        return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
    if (a.type() == ValueType::Bool && b.type() == ValueType::Bool)
        return int(a.asBool()) - int(b.asBool());
    // Arrays and records have no order here; array comparisons from `binary` were already sent to
    // set comparison.
    if (a.type() == ValueType::Array || b.type() == ValueType::Array || a.type() == ValueType::Record
        || b.type() == ValueType::Record)
        invalid(a, b);
    // A Bool against another type compares truth values, so true and 5 give 0.
    if (a.type() == ValueType::Bool || b.type() == ValueType::Bool) {
        bool x = a.toBool(), y = b.toBool();
        return int(x) - int(y);
    }
    double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool equal(const Value& a, const Value& b)
{
    return compare(a, b) == 0;
}

Value binary(BinOp op, const Value& a, const Value& b)
{
    // Comparisons are handled first, so a Null operand yields a Bool result, while other operators
    // below return Null.
    if ((a.type() == ValueType::Array || b.type() == ValueType::Array) && op >= BinOp::Eq && op <= BinOp::Ge)
        return setComparison(op, a, b);
    switch (op) {
    case BinOp::Eq:
        return Value(compare(a, b) == 0);
    case BinOp::Ne:
        return Value(compare(a, b) != 0);
    case BinOp::Lt:
        // Testing for exactly -1 or 1 keeps the unordered result 2 false for every ordering
        // operator.
        return Value(compare(a, b) == -1);
    case BinOp::Gt:
        return Value(compare(a, b) == 1);
    case BinOp::Le: {
        int c = compare(a, b);
        return Value(c == -1 || c == 0);
    }
    case BinOp::Ge: {
        int c = compare(a, b);
        return Value(c == 1 || c == 0);
    }
    default:
        break;
    }
    if (a.isNull() || b.isNull())
        return Value::null();
    if (a.type() == ValueType::Array && b.type() == ValueType::Array
        && (op == BinOp::Add || op == BinOp::Sub || op == BinOp::Mul))
        return setOperation(op, *a.asArray(), *b.asArray());
    switch (op) {
    case BinOp::Add:
        if (a.isString() && (b.isString() || b.isEmpty())) {
            if (b.isString())
                EngineContext::makingText(qint64(a.asString().size()) + b.asString().size());
            return Value(a.asString() + (b.isString() ? b.asString() : QString()));
        }
        if (b.isString() && a.isEmpty())
            return b;
        // Other additions fall through to the numeric check.
        [[fallthrough]];
    case BinOp::Sub:
    case BinOp::Mul:
    case BinOp::Divide:
        // Strings pass this check, so "1" + 2 is not a concatenation; `arithmetic` reads the
        // string as a double and gives 3.0.
        if (!(isNumeric(a) || a.isString()) || !(isNumeric(b) || b.isString()))
            invalid(a, b);
        return arithmetic(op, a, b);
    case BinOp::IntDiv:
    case BinOp::Mod:
    case BinOp::Shl:
    case BinOp::Shr:
        return integerOp(op, a, b);
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
        return logical(op, a, b);
    default:
        invalid(a, b);
    }
}

Value negate(const Value& v)
{
    switch (v.type()) {
    case ValueType::Int:
        // Negating through unsigned wraps, so the minimum qint64 negates to itself.
        return Value(qint64(0 - quint64(v.asInt())));
    case ValueType::Double:
        return Value(-v.asDouble());
    case ValueType::DateTime:
        return Value::dateTime(-v.asDouble());
    case ValueType::Null:
        return v;
    case ValueType::String:
        // A whole number written without '.' becomes an Int: "5" gives -5 and "1e3" gives -1000,
        // while "5.0" gives the Double -5.0.
        if (auto d = v.toDouble(); d == std::floor(d) && v.asString().indexOf(QLatin1Char('.')) < 0)
            return Value(qint64(-d));
        else
            return Value(-d);
    default:
        return Value(-v.toDouble());
    }
}

Value logicalNot(const Value& v)
{
    // An Int takes a bitwise complement, so `not 5` is -6; Null stays Null and every other type is
    // negated as a boolean.
    if (v.type() == ValueType::Int)
        return Value(~v.asInt());
    if (v.isNull())
        return v;
    return Value(!v.toBool());
}

} // namespace corvel::script::Operators
