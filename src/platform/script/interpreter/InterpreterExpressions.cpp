/*
 * Evaluates expression trees for the script interpreter and carries out assignments to them. eval
 * handles the commonest node kinds and passes the rest to evalOther. evalInt and the int helpers
 * compute integer results without building Values, but only where the tree's intExpr, intOperands,
 * intCompare or resultSlot marks allow it; otherwise they fall back to eval and convert. Reads
 * through brackets go through indexValue. Writes go through assign, which asks address for a
 * pointer into variable, array or record storage and runs makeUnique on shared arrays and records
 * before changing them, so other holders keep their contents.
 */
#include "platform/script/interpreter/Interpreter.h"

#include "platform/script/interpreter/ArgPack.h"
#include "platform/script/interpreter/Operators.h"
#include "platform/script/interpreter/RoutineRefObject.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/RecordData.h"
#include "platform/script/value/ValueError.h"

namespace corvel::script {

Value Interpreter::eval(const Expr* e, Frame& f)
{
    // Only these five kinds are handled here; evalOther repeats them as cases that fall through to
    // its error.
    switch (e->kind) {
    case ExprKind::Literal:
        return e->value;
    case ExprKind::Local: {
        const Value& v = f.cells[e->slot];
        // A var parameter's cell holds a Ref to the caller's storage, so the value is read through
        // it; other locals are copied straight out of their cell.
        return e->varParam ? *v.asRef() : v;
    }
    case ExprKind::Global:
        return m_program.globals[size_t(e->slot)];
    case ExprKind::Binary:
        return evalBinary(e, f);
    case ExprKind::RoutineCall:
        return callRoutine(e->routine, e->kids, f, e->hops);
    default:
        return evalOther(e, f);
    }
}

Value Interpreter::evalOther(const Expr* e, Frame& f)
{
    switch (e->kind) {
    case ExprKind::Outer:
        return slot(e, f);
    case ExprKind::Chain:
        return evalChain(e, f);
    case ExprKind::Unary: {
        // Unary operators always evaluate their single operand first.
        Value v = eval(e->kids[0].get(), f);
        switch (e->unOp) {
        case UnOp::Neg:
            return Operators::negate(v);
        case UnOp::Not:
            return Operators::logicalNot(v);
        case UnOp::Plus:
            return v;
        }
        // Reached only for an unOp value outside the three enumerators, which then acts like Plus.
        return v;
    }
    case ExprKind::NativeCall:
        return callNative(e->native, e->kids, f);
    case ExprKind::HostVar:
        // A host variable without a getter reads as an empty Value rather than raising an error.
        return e->hostVar->get ? e->hostVar->get() : Value();
    case ExprKind::HostObject:
        return m_ctx.host.objects[size_t(e->slot)];
    case ExprKind::Member: {
        // Member and MethodCall both go through invokeMember: a null argument list means a
        // property read, and MethodCall passes its kids as the call's arguments.
        Value self = eval(e->base.get(), f);
        return invokeMember(self, e, nullptr, f);
    }
    case ExprKind::MethodCall: {
        Value self = eval(e->base.get(), f);
        return invokeMember(self, e, &e->kids, f);
    }
    case ExprKind::Index:
        return evalIndex(e, f);
    case ExprKind::Cast:
        return cast(e, eval(e->kids[0].get(), f));
    case ExprKind::SetCtor:
        return setConstructor(e, f);
    case ExprKind::WithName:
        return evalWithName(e, f, e);
    case ExprKind::Is: {
        Value v = eval(e->kids[0].get(), f);
        // False for a non-object or a nil object; otherwise true when the object's script class
        // inherits from the class held in e->value.
        return Value(v.type() == ValueType::Object && v.asObject()
            && v.asObject()->scriptClass()->inheritsFrom(e->value.asClass()));
    }
    case ExprKind::As: {
        Value v = eval(e->kids[0].get(), f);
        // Non-objects and nil pass through unchecked, and only a mismatching object raises the
        // error; the value itself is returned as it came.
        if (v.type() == ValueType::Object && v.asObject()
            && !v.asObject()->scriptClass()->inheritsFrom(e->value.asClass()))
            runtimeError(nullptr, QStringLiteral("Invalid class typecast"));
        return v;
    }
    case ExprKind::CallValue:
        return callValue(e->base.get(), e->kids, f);
    case ExprKind::RoutineRef:
        // Each evaluation builds a new RoutineRefObject that pairs the routine with the current
        // program's self.
        return Value(
            Ptr<ScriptObject>(new RoutineRefObject(m_ctx.classes.routineRef, m_program.self, e->routine)));
    case ExprKind::Literal: // eval's own cases: never passed here
    case ExprKind::Local:
    case ExprKind::Global:
    case ExprKind::Binary:
    case ExprKind::RoutineCall:
    case ExprKind::Range:
    case ExprKind::Name:
    case ExprKind::Call:
    case ExprKind::AddressOf:
        break;
    }
    runtimeError(nullptr, QStringLiteral("Expression cannot be evaluated"));
}

// Literals and variables are read in place without copying a Value; the other kinds use an integer
// path only when their flags allow it.
qint64 Interpreter::evalInt(const Expr* e, Frame& f)
{
    const Value* v;
    switch (e->kind) {
    case ExprKind::Literal:
        return e->value.asInt();
    case ExprKind::Local:
        v = &f.cells[e->slot];
        // A var parameter is read through its Ref, as in eval.
        if (e->varParam)
            v = v->asRef();
        break;
    case ExprKind::Global:
        v = &m_program.globals[size_t(e->slot)];
        break;
    case ExprKind::Binary:
        if (e->intOperands)
            return intBinary(e, f);
        return intSlow(e, f);
    case ExprKind::Chain:
        if (e->intExpr)
            return intChain(e, f);
        return intSlow(e, f);
    case ExprKind::RoutineCall:
        // A routine with resultSlot of 0 or more can return its result as an integer through
        // callRoutineInt; any other routine goes through eval.
        if (e->routine->resultSlot >= 0)
            return callRoutineInt(e->routine, e->kids, f, e->hops);
        return intSlow(e, f);
    default:
        return intSlow(e, f);
    }
    // A variable holding a non-integer, such as a Double or a String, is converted with toInt.
    return v->isInt() ? v->asInt() : v->toInt();
}

qint64 Interpreter::intBinary(const Expr* e, Frame& f)
{
    // Both operands are read with leafInt. quickInt writes its answer into out and returns true
    // for the operators it covers; when it returns false, intOperator computes the result the
    // general way.
    qint64 x = leafInt(e->kids[0].get(), f);
    qint64 y = leafInt(e->kids[1].get(), f);
    qint64 out;
    return quickInt(e->binOp, x, y, out) ? out : intOperator(e->binOp, x, y);
}

bool Interpreter::condSlow(const Expr* e, Frame& f)
{
    Value v = eval(e, f);
    // A Bool is read directly; any other type is converted with toBool.
    return v.type() == ValueType::Bool ? v.asBool() : v.toBool();
}

qint64 Interpreter::intSlow(const Expr* e, Frame& f)
{
    Value v = eval(e, f);
    return v.isInt() ? v.asInt() : v.toInt();
}

qint64 Interpreter::intOperator(BinOp op, qint64 x, qint64 y)
{
    // Boxes both integers and applies the generic operator table, then converts the result with
    // toInt, whatever type the operator produced.
    return Operators::binary(op, Value(x), Value(y)).toInt();
}

Value Interpreter::evalBinary(const Expr* e, Frame& f)
{
    // The flags are tested in order: an integer expression gives a boxed integer, and an integer
    // comparison gives a boxed bool from evalCond.
    if (e->intExpr)
        return Value(intBinary(e, f));
    if (e->intCompare)
        return Value(evalCond(e, f));
    // For 'in', the right side is passed as an expression, so inSet can test a set constructor
    // element by element without building the array.
    if (e->binOp == BinOp::In) {
        Value v = eval(e->kids[0].get(), f);
        return Value(inSet(v, e->kids[1].get(), f));
    }
    // The generic path always evaluates both operands, left before right, with no short-circuit.
    Value a = eval(e->kids[0].get(), f);
    Value b = eval(e->kids[1].get(), f);
    return applyBinary(e->binOp, a, b);
}

Value Interpreter::applyBinary(BinOp op, const Value& a, const Value& b)
{
    if (a.type() == ValueType::Int && b.type() == ValueType::Int) {
        qint64 x = a.asInt(), y = b.asInt();
        switch (op) {
        case BinOp::Add:
            // Add, Sub and Mul work through quint64 so that overflow wraps instead of being
            // undefined; for example, max Int64 + 1 gives min Int64.
            return Value(qint64(quint64(x) + quint64(y)));
        case BinOp::Sub:
            return Value(qint64(quint64(x) - quint64(y)));
        case BinOp::Mul:
            return Value(qint64(quint64(x) * quint64(y)));
        case BinOp::Mod:
            // Only a positive divisor is handled here. Zero and negative divisors go to
            // Operators::binary, which keeps this path clear of division by zero and of min Int64
            // / -1.
            if (y > 0)
                return Value(x % y);
            break;
        case BinOp::IntDiv:
            if (y > 0)
                return Value(x / y);
            break;
        case BinOp::Eq:
            return Value(x == y);
        case BinOp::Ne:
            return Value(x != y);
        case BinOp::Lt:
            return Value(x < y);
        case BinOp::Gt:
            return Value(x > y);
        case BinOp::Le:
            return Value(x <= y);
        case BinOp::Ge:
            return Value(x >= y);
        default:
            break;
        }
    }
    // Every other operator and every other pair of types goes to the generic operator table.
    return Operators::binary(op, a, b);
}

// One precedence level left to right, as the nested binary operations it stands for.
Value Interpreter::evalChain(const Expr* e, Frame& f)
{
    if (e->intExpr)
        return Value(intChain(e, f));
    // A left fold: kids[i] is combined with the running result through ops[i-1]. For 10 - 3 - 2,
    // acc goes 10, then 7, then 5.
    Value acc = eval(e->kids[0].get(), f);
    for (size_t i = 1; i < e->kids.size(); ++i) {
        const BinOp op = e->ops[i - 1];
        // For 'in', kids[i] is the set, and the result so far is the value tested.
        if (op == BinOp::In) {
            acc = Value(inSet(acc, e->kids[i].get(), f));
            continue;
        }
        Value b = eval(e->kids[i].get(), f);
        acc = applyBinary(op, acc, b);
    }
    return acc;
}

qint64 Interpreter::intChain(const Expr* e, Frame& f)
{
    // The same left fold on integers, with every operand read by leafInt. Add, Sub and Mul wrap as
    // in applyBinary; every other operator goes through intOperator.
    qint64 acc = leafInt(e->kids[0].get(), f);
    for (size_t i = 1; i < e->kids.size(); ++i) {
        qint64 y = leafInt(e->kids[i].get(), f);
        // ops has one entry fewer than kids: ops[i-1] joins kids[i-1] and kids[i].
        switch (e->ops[i - 1]) {
        case BinOp::Add:
            acc = qint64(quint64(acc) + quint64(y));
            break;
        case BinOp::Sub:
            acc = qint64(quint64(acc) - quint64(y));
            break;
        case BinOp::Mul:
            acc = qint64(quint64(acc) * quint64(y));
            break;
        default:
            acc = intOperator(e->ops[i - 1], acc, y);
            break;
        }
    }
    return acc;
}

bool Interpreter::inSet(const Value& v, const Expr* set, Frame& f)
{
    // A set constructor is tested element by element and never built as an array.
    if (set->kind == ExprKind::SetCtor) {
        bool found = false; // every element is evaluated, as the operands of and/or are
        for (const ExprPtr& item : set->kids) {
            if (item->kind == ExprKind::Range) {
                Value lo = eval(item->kids[0].get(), f), hi = eval(item->kids[1].get(), f);
                // A range matches when comparing v with lo gives 0 or more and comparing it with
                // hi gives 0 or less; a result of 2 from either compare counts as no match. For
                // example, 5 in [1..9] gives 1 and -1, so it matches.
                int a = Operators::compare(v, lo), b = Operators::compare(v, hi);
                found = found || (a != 2 && b != 2 && a >= 0 && b <= 0);
            } else {
                found = found || Operators::equal(v, eval(item.get(), f));
            }
        }
        return found;
    }
    Value s = eval(set, f);
    // An array set is searched in order with Operators::equal, and the search stops at the first
    // match.
    if (s.type() == ValueType::Array) {
        for (const Value& item : s.asArray()->items)
            if (Operators::equal(v, item))
                return true;
        return false;
    }
    // A string on the right means substring containment, so 'b' in 'abc' is true; an empty or
    // non-string left side never matches.
    if (s.isString())
        return v.isString() && !v.asString().isEmpty() && s.asString().contains(v.asString());
    if (s.isEmpty())
        return false; // a set never assigned
    runtimeError(nullptr, QStringLiteral("Set expected after 'in'"));
}

Value Interpreter::setConstructor(const Expr* e, Frame& f)
{
    // The set is a flat array of its elements in source order, with ranges expanded; duplicates
    // are kept.
    auto a = makePtr<ArrayData>();
    for (const ExprPtr& item : e->kids) {
        if (item->kind == ExprKind::Range) {
            Value lo = eval(item->kids[0].get(), f), hi = eval(item->kids[1].get(), f);
            // When both ends of a range are one-character strings, the range expands to every
            // character between them, so 'a'..'c' gives 'a', 'b', 'c'; if hi is below lo, nothing
            // is added.
            if (lo.isString() && hi.isString() && lo.asString().size() == 1 && hi.asString().size() == 1) {
                for (char16_t c = lo.asString()[0].unicode(); c <= hi.asString()[0].unicode(); ++c)
                    a->items.emplace_back(QString(QChar(c)));
            } else {
                // Any other range is taken as integers. The width is measured in quint64, so even
                // min..max Int64 is measured without overflow. 0..99999 passes with a difference
                // of 99999, while 0..100000 raises the error before any element is added.
                const qint64 first = lo.toInt(), last = hi.toInt();
                if (last >= first && quint64(last) - quint64(first) >= 100000)
                    runtimeError(nullptr, QStringLiteral("Set range too large"));
                for (qint64 i = first; i <= last; ++i) {
                    a->items.emplace_back(i);
                    if (i == last)
                        break; // the last may be the highest Int64
                }
            }
        } else {
            a->items.push_back(eval(item.get(), f));
        }
    }
    return Value::array(a);
}

Value Interpreter::cast(const Expr* e, Value v)
{
    const TypeDesc* t = e->type.get();
    if (!t)
        return v;
    // The name is lowered once so the 'char' suffix test below ignores case.
    QString name = t->name.toLower();
    switch (t->kind) {
    case TypeDesc::Kind::Integer:
        // For Integer, a Bool gives 1 or 0. A single non-digit character gives its UTF-16 code, so
        // 'A' gives 65, while '7' goes through toInt.
        if (v.type() == ValueType::Bool)
            return Value(qint64(v.asBool() ? 1 : 0));
        if (v.isString() && v.asString().size() == 1 && !v.asString()[0].isDigit())
            return Value(qint64(v.asString()[0].unicode()));
        return Value(v.toInt());
    case TypeDesc::Kind::String:
        // A String-kind type whose name ends in 'char' turns a number into the character with that
        // code, so 65 gives 'A'; the code is cut to 16 bits.
        if (name.endsWith(QLatin1String("char")) && v.isNumber())
            return Value(QString(QChar(char16_t(v.toInt()))));
        // Null becomes an empty string rather than whatever toString would give for it.
        if (v.isNull())
            return Value(QString());
        return Value(v.toString());
    case TypeDesc::Kind::Double:
        return Value(v.toDouble());
    case TypeDesc::Kind::Boolean:
        return Value(v.toBool());
    case TypeDesc::Kind::DateTime:
        return Value::dateTime(v.toDateTime());
    default:
        return v;
    }
}

Value Interpreter::evalIndex(const Expr* e, Frame& f)
{
    const Expr* base = e->base.get();
    // A member base is split apart, so that an object's indexed property can receive the brackets
    // as its arguments.
    if (base->kind == ExprKind::Member) {
        Value self = eval(base->base.get(), f);
        if (self.type() == ValueType::Object && self.asObject()) {
            // `List.Strings[i]`, `List.Values['k']`: an indexed property takes the brackets.
            return invokeMember(self, base, &e->kids, f);
        }
        // For a base that is not an object, the member's value is read in full and then indexed
        // like any other container.
        Value container = invokeMember(self, base, nullptr, f);
        return indexValue(container, e->kids, 0, f);
    }
    return indexValue(eval(base, f), e->kids, 0, f);
}

Value Interpreter::indexValue(
    const Value& container, const std::vector<ExprPtr>& index, size_t from, Frame& f)
{
    // c points into the container's storage, so no element is copied until the final return. For
    // A[i, j], the walk takes element i of A and then element j of that element.
    const Value* c = &container;
    Value held; // a character taken out of a text
    while (from < index.size()) {
        switch (c->type()) {
        case ValueType::Array: {
            qint64 i = eval(index[from].get(), f).toInt();
            c = c->asArray()->at(i);
            ++from;
            continue;
        }
        case ValueType::String: {
            qint64 i = eval(index[from].get(), f).toInt();
            const QString& s = c->asString();
            // Strings are indexed from 1: 'abc'[1] is 'a', and both 0 and 4 raise the range error.
            if (i < 1 || i > s.size())
                runtimeError(m_ctx.classes.rangeError, QStringLiteral("Index out of range (%1)").arg(i));
            // The character is kept in held so that c can point at it while any further indexes
            // are applied.
            Value ch { QString(s[int(i - 1)]) };
            held = std::move(ch);
            c = &held;
            ++from;
            continue;
        }
        case ValueType::Object:
            if (c->asObject()) {
                const ScriptProperty* p = c->asObject()->scriptClass()->defaultProperty();
                // An object with a default property takes all the remaining indexes at once as
                // that property's arguments, and its result ends the walk.
                if (p) {
                    ArgPack pack(index.size() - from);
                    packValues(pack, &index, from, f);
                    CallArgs args = pack.arguments();
                    return p->get(*c->asObject(), args);
                }
            }
            break;
        case ValueType::Ref:
            // A Ref is followed without using up an index.
            c = c->asRef();
            continue;
        default:
            break;
        }
        runtimeError(nullptr, QStringLiteral("Array type required"));
    }
    return *c;
}

// Gives a value its own storage before a write; a dynamic array is a reference and keeps its.
void Interpreter::makeUnique(Value& v)
{
    // When unpinnedCount is above 1, the array or record is copied and v is pointed at the copy; a
    // count of 1 leaves v writing into the data in place.
    if (v.type() == ValueType::Array && v.asArray()->unpinnedCount() > 1 && !v.asArray()->dynamic) {
        auto copy = makePtr<ArrayData>(*v.asArray());
        v = Value::array(copy);
    } else if (v.type() == ValueType::Record && v.asRecord()->unpinnedCount() > 1) {
        auto copy = makePtr<RecordData>(*v.asRecord());
        v = Value::record(copy);
    }
}

// Storage of an element is only reached after every index is evaluated, so a call inside an
// index cannot move the storage away; `keep` holds the container of the element while the
// caller uses the address.
Value* Interpreter::address(const Expr* e, Frame& f, Ptr<RefCounted>* keep)
{
    switch (e->kind) {
    case ExprKind::Local:
    case ExprKind::Global:
    case ExprKind::Outer:
        return &slot(e, f);
    case ExprKind::Index: {
        // An indexed property has no storage to point at, so nullptr sends the caller to the
        // setter path.
        if (e->base->kind == ExprKind::Member)
            return nullptr;
        std::vector<qint64> index;
        index.reserve(e->kids.size());
        for (const ExprPtr& k : e->kids)
            index.push_back(eval(k.get(), f).toInt());
        Value* base = address(e->base.get(), f, keep);
        // Level i follows index[i] into the nested arrays; a null base stops the loop.
        for (size_t i = 0; base && i < index.size(); ++i) {
            if (base->type() == ValueType::Ref)
                base = base->asRef();
            // Any value other than an array at some level, a string included, gives nullptr, and
            // assign then writes through a value it reads.
            if (base->type() != ValueType::Array)
                return nullptr;
            // Each level is made unique before it is stepped into, so a write through the returned
            // pointer cannot reach other holders; keep ends up holding the innermost array.
            makeUnique(*base);
            if (keep)
                *keep = Ptr<RefCounted>(base->asArray());
            base = base->asArray()->at(index[i]);
        }
        return base;
    }
    case ExprKind::Member: {
        Value* base = address(e->base.get(), f, keep);
        if (base && base->type() == ValueType::Ref)
            base = base->asRef();
        if (!base || base->type() != ValueType::Record)
            return nullptr;
        makeUnique(*base);
        if (keep)
            *keep = Ptr<RefCounted>(base->asRecord());
        // Fields are looked up by key, and the error message names the field by its written name.
        int i = base->asRecord()->type->fieldIndex(e->key);
        if (i < 0)
            runtimeError(nullptr, QStringLiteral("Unknown record field: %1").arg(e->name));
        return &base->asRecord()->fields[size_t(i)];
    }
    case ExprKind::WithName: { // `with R, Dir do`, `Inc(Numero)`: a field of a with-record in place
        Value* held = &slot(e->base.get(), f);
        if (held->type() == ValueType::Ref)
            held = held->asRef();
        // When the with-value lacks the member, the address of the fallback expression is used if
        // there is one.
        if (!hasMember(*held, e))
            return e->fallback ? address(e->fallback.get(), f, keep) : nullptr;
        if (held->type() != ValueType::Record)
            return nullptr;
        makeUnique(*held);
        if (keep)
            *keep = Ptr<RefCounted>(held->asRecord());
        // The field position comes from e->cache.field rather than from a lookup by key.
        return &held->asRecord()->fields[size_t(e->cache.field)];
    }
    default:
        return nullptr;
    }
}

void Interpreter::assign(const Expr* target, Value v, Frame& f)
{
    switch (target->kind) {
    case ExprKind::Local:
    case ExprKind::Global:
    case ExprKind::Outer: {
        Value& dst = slot(target, f);
        // A target with a declared type coerces the value to it; an untyped slot takes v as it is.
        dst = target->type ? target->type->coerce(std::move(v)) : std::move(v);
        return;
    }
    case ExprKind::HostVar:
        // A host variable without a setter is read-only, and assigning to it raises an error
        // naming the variable.
        if (!target->hostVar->set)
            runtimeError(
                nullptr, QStringLiteral("Cannot assign to read-only variable %1").arg(target->hostVar->name));
        target->hostVar->set(v);
        return;
    case ExprKind::Member: {
        // A record that address can reach is changed in place after makeUnique.
        Value* base = address(target->base.get(), f);
        if (base && base->type() == ValueType::Ref)
            base = base->asRef();
        if (base && base->type() == ValueType::Record) {
            makeUnique(*base);
            RecordData* r = base->asRecord();
            int i = r->type->fieldIndex(target->key);
            if (i < 0)
                runtimeError(nullptr, QStringLiteral("Unknown record field: %1").arg(target->name));
            const auto& ft = r->type->fieldTypes[size_t(i)];
            // The field's declared type coerces the value unless it is a variant or is missing.
            r->fields[size_t(i)] = ft && !ft->isVariant() ? ft->coerce(std::move(v)) : std::move(v);
            return;
        }
        // Objects, and any base without an address, have the member set through setMember on the
        // base's value.
        Value self = base ? *base : eval(target->base.get(), f);
        setMember(self, target, std::move(v), nullptr, f);
        return;
    }
    case ExprKind::Index: {
        const Expr* base = target->base.get();
        // This is the same split as in evalIndex: an object's indexed property receives the
        // brackets through setMember.
        if (base->kind == ExprKind::Member) {
            Value self = eval(base->base.get(), f);
            if (self.type() == ValueType::Object && self.asObject()) {
                setMember(self, base, std::move(v), &target->kids, f);
                return;
            }
            Value container = invokeMember(self, base, nullptr, f);
            std::vector<Value> index = evalAll(target->kids, f);
            assignIndexed(container, index, 0, std::move(v));
            return;
        }
        std::vector<Value> index = evalAll(target->kids, f);
        // The indexes are evaluated before the base address is taken, in the order that address
        // itself uses.
        if (Value* p = address(base, f)) {
            assignIndexed(*p, index, 0, std::move(v));
            return;
        }
        // Without an address, for example on a host variable, the base is read and changed. Unless
        // it is an object, the changed value is then stored back through assign, which calls the
        // setter of a host variable.
        Value container = eval(base, f);
        assignIndexed(container, index, 0, std::move(v));
        if (container.type() != ValueType::Object)
            assign(base, std::move(container), f); // a host variable holding a string or an array
        return;
    }
    case ExprKind::WithName: {
        Value& w = slot(target->base.get(), f);
        Value* held = w.type() == ValueType::Ref ? w.asRef() : &w;
        // When the with-value has the member, a record gets the cached field written without
        // coercion; any other value goes through setMember.
        if (hasMember(*held, target)) {
            if (held->type() == ValueType::Record) {
                makeUnique(*held);
                RecordData* r = held->asRecord();
                r->fields[size_t(target->cache.field)] = std::move(v);
                return;
            }
            setMember(*held, target, std::move(v), nullptr, f);
            return;
        }
        // Otherwise the name is assigned as the fallback expression it stands for.
        if (target->fallback) {
            assign(target->fallback.get(), std::move(v), f);
            return;
        }
        // With neither a member nor a fallback, a prepared error message is raised if there is
        // one.
        if (!target->error.isEmpty())
            runtimeError(nullptr, target->error);
        setMember(
            *held, target, std::move(v), nullptr, f); // a member known to exist: a nil value is the fault
        return;
    }
    default:
        // Literals, calls, operators and the other kinds cannot be written to.
        runtimeError(nullptr, QStringLiteral("Left side cannot be assigned to"));
    }
}

std::vector<Value> Interpreter::evalAll(const std::vector<ExprPtr>& list, Frame& f)
{
    std::vector<Value> values;
    values.reserve(list.size());
    // Values are evaluated left to right, so side effects inside index expressions happen in
    // source order.
    for (const ExprPtr& e : list)
        values.push_back(eval(e.get(), f));
    return values;
}

void Interpreter::assignIndexed(Value& container, std::vector<Value>& index, size_t from, Value v)
{
    Value* c = &container;
    for (;;) {
        // A Ref is followed before the container type is examined at each level.
        if (c->type() == ValueType::Ref)
            c = c->asRef();
        switch (c->type()) {
        case ValueType::Array: {
            // Every array level is made unique before it is written into or stepped through.
            makeUnique(*c);
            ArrayData* a = c->asArray();
            Value* item = a->at(index[from].toInt());
            // Any index but the last steps into the element; the last one is the write.
            if (from + 1 < index.size()) {
                c = item;
                ++from;
                continue;
            }
            *item = a->element && !a->element->isVariant() ? a->element->coerce(std::move(v)) : std::move(v);
            return;
        }
        case ValueType::String: {
            // A string element is replaced in place through stringRef and indexed from 1. The new
            // value must convert to exactly one character, so s[1] := 'x' works and s[1] := 'xy'
            // raises an error.
            qint64 i = index[from].toInt();
            QString& s = c->stringRef();
            if (i < 1 || i > s.size())
                runtimeError(m_ctx.classes.rangeError, QStringLiteral("Index out of range (%1)").arg(i));
            QString ch = v.toString();
            if (ch.size() != 1)
                runtimeError(nullptr, QStringLiteral("A character is required"));
            s[int(i - 1)] = ch[0];
            return;
        }
        case ValueType::Object:
            if (c->asObject()) {
                if (const ScriptProperty* p = c->asObject()->scriptClass()->defaultProperty()) {
                    if (!p->set)
                        runtimeError(nullptr, QStringLiteral("Property %1 is read only").arg(p->name));
                    // The remaining indexes are passed by address to the default property's setter
                    // as its arguments, which is why index is taken as non-const.
                    std::vector<Value*> pointers;
                    for (size_t i = from; i < index.size(); ++i)
                        pointers.push_back(&index[i]);
                    CallArgs args(pointers.data(), int(pointers.size()));
                    p->set(*c->asObject(), args, v);
                    return;
                }
            }
            break;
        default:
            break;
        }
        // Any other container, or an object without a default property, ends here.
        runtimeError(nullptr, QStringLiteral("Array type required"));
    }
}

} // namespace corvel::script
