/*
 * Implements calls and member access for the tree-walking interpreter. A script routine call fills
 * parameter cells in a FrameStorage (enter), then enterBody runs the body under the depth and
 * native-stack limits and attaches a source position to anything thrown. Routines with var
 * parameters go through callWithReferences instead, which binds Refs to the caller's storage or to
 * temporaries that are assigned back after the body. Native functions and object methods get their
 * arguments in an ArgPack built by fillArgs, where by-reference positions are pointers and copies
 * are written back after the call. Member access dispatches on the value's type (object, class
 * reference, record) and caches per call site what it found on an object's class.
 */
#include "platform/script/interpreter/Interpreter.h"

#include "platform/script/api/ScriptError.h"
#include "platform/script/interpreter/ArgPack.h"
#include "platform/script/interpreter/FrameStorage.h"
#include "platform/script/interpreter/RoutineRefObject.h"
#include "platform/script/limits/NativeStack.h"
#include "platform/script/value/RecordData.h"

namespace corvel::script {

namespace {

// A cap on script call depth; enterBody also raises the same error when the native stack passes
// m_ctx.stackLimit.
constexpr int kMaxDepth = 2000;

// Decrements on every exit, including a raise, so the depth is right again when an outer try
// catches the error.
struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

// Members every object answers even when its class declares no such method or property;
// invokeObjectMember handles them last.
bool isBuiltinMember(const QString& key)
{
    return key == QLatin1String("free") || key == QLatin1String("destroy")
        || key == QLatin1String("classname");
}

} // namespace

[[gnu::always_inline]] inline void Interpreter::enterBody(const Routine* r, Value* cells, Frame* link)
{
    // depth is raised before the test, and on failure it is lowered by hand because the guard that
    // would undo it is built only afterwards.
    if (++m_ctx.depth > kMaxDepth || NativeStack::here() < m_ctx.stackLimit) {
        --m_ctx.depth;
        runtimeError(m_ctx.classes.stackOverflow, QStringLiteral("Stack overflow"));
    }
    DepthGuard guard { m_ctx.depth };
    Frame frame { cells, link, r, nullptr };
    try {
        // The call itself counts as a step, so deep recursion with no loops can still be stopped.
        step(frame);
        execList(r->block->body, frame);
    } catch (const ScriptStop&) {
        throw locatedStop(frame);
    } catch (...) {
        rethrowLocated(frame);
    }
}

// An out-of-line entry to the always-inlined enterBody, used by callWithReferences.
void Interpreter::runBody(const Routine* r, Value* cells, Frame* link)
{
    enterBody(r, cells, link);
}

// Fills the parameters of a call without `var` parameters and runs it; the result stays in
// its cell.
[[gnu::always_inline]] inline void Interpreter::enter(
    const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops, Value* cells)
{
    // Parameters without an argument take their default value. Only params.size() arguments are
    // evaluated here, in order and in the caller's frame, before the body starts.
    const size_t n = r->params.size();
    for (size_t i = 0; i < n; ++i) {
        const Routine::Param& p = r->params[i];
        if (i >= args.size()) {
            cells[p.slot] = p.defaultValue;
            continue;
        }
        const Expr* a = args[i].get();
        // An integer parameter given an integer expression is stored with setInt and no Value
        // temporary. Typed parameters are coerced, and untyped ones take the value as is.
        if (p.integer && a->intExpr)
            cells[p.slot].setInt(leafInt(a, caller));
        else if (p.type)
            cells[p.slot] = p.type->coerce(eval(a, caller));
        else
            cells[p.slot] = eval(a, caller);
    }
    // A negative hops means the callee gets no enclosing frame. Otherwise the walk starts at the
    // caller: hops 0 links to the caller itself, hops 1 to the caller's own link.
    Frame* link = nullptr;
    if (hops >= 0) {
        link = &caller;
        for (int i = 0; i < hops; ++i)
            link = link->link;
    }
    enterBody(r, cells, link);
}

Value Interpreter::callRoutine(const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops)
{
    if (r->hasVarParams)
        return callWithReferences(r, args, caller, hops);
    FrameStorage storage(*r);
    enter(r, args, caller, hops, storage.cells());
    // The result is moved out before the storage is destroyed at return; a routine without a
    // result slot yields an empty Value.
    return r->resultSlot >= 0 ? std::move(storage.cells()[r->resultSlot]) : Value();
}

// A call in an integer expression: the result is read from its cell, not handed back as a Value.
qint64 Interpreter::callRoutineInt(
    const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops)
{
    if (r->hasVarParams) [[unlikely]] {
        Value v = callWithReferences(r, args, caller, hops);
        // A result that is not an int is converted with toInt.
        return v.isInt() ? v.asInt() : v.toInt();
    }
    FrameStorage storage(*r);
    enter(r, args, caller, hops, storage.cells());
    const Value& v = storage.cells()[r->resultSlot];
    return v.isInt() ? v.asInt() : v.toInt();
}

Value Interpreter::callWithReferences(
    const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops)
{
    FrameStorage storage(*r);
    Value* cells = storage.cells();
    // Allocated only when the first by-reference argument has no address, with one entry per
    // parameter index.
    std::unique_ptr<Value[]> temps;
    // keep[i] holds the container of an element passed by reference, so the pointer stored in the
    // Ref stays valid during the body.
    std::vector<Ptr<RefCounted>> keep(r->params.size()); // containers of elements passed by reference
    // One bit per argument index below 64, set when that argument was copied into temps and must
    // be assigned back.
    quint64 writeBack = 0;
    const size_t n = r->params.size();
    for (size_t i = 0; i < n; ++i) {
        const Routine::Param& p = r->params[i];
        if (i >= args.size()) {
            cells[p.slot] = p.defaultValue;
            continue;
        }
        const Expr* a = args[i].get();
        if (p.byReference()) {
            // An argument with no address is evaluated into temps[i], and the parameter refers to
            // that copy. After the body, assign stores the copy back to the argument expression.
            Value* target = address(a, caller, &keep[i]);
            if (!target) {
                if (!temps)
                    temps.reset(new Value[n]);
                temps[i] = eval(a, caller);
                target = &temps[i];
                if (i < 64)
                    writeBack |= quint64(1) << i;
            }
            cells[p.slot] = Value::ref(target);
        } else if (p.type) {
            cells[p.slot] = p.type->coerce(eval(a, caller));
        } else {
            cells[p.slot] = eval(a, caller);
        }
    }
    Frame* link = nullptr;
    if (hops >= 0) {
        link = &caller;
        for (int i = 0; i < hops; ++i)
            link = link->link;
    }
    runBody(r, cells, link);
    // The result is taken before the write-backs, which run in index order only if the body
    // returns normally; a raise propagates past them.
    Value result = r->resultSlot >= 0 ? std::move(cells[r->resultSlot]) : Value();
    for (size_t i = 0; writeBack && i < n; ++i)
        if (writeBack & (quint64(1) << i))
            assign(args[i].get(), temps[i], caller);
    return result;
}

namespace {

// Bit i of varArgs marks argument i as passed by reference, for the first 32 arguments only. For
// example, varArgs 0b10 passes the second argument by address. address and eval arrive as
// callables so that each caller binds its own frame.
void fillArgs(ArgPack& pack, const std::vector<ExprPtr>& args, quint32 varArgs,
    const std::function<Value*(const Expr*, Ptr<RefCounted>*)>& address,
    const std::function<Value(const Expr*)>& eval)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const Expr* a = args[i].get();
        if (i < 32 && (varArgs & (1u << i))) {
            // pack.keep(i) keeps an element's container alive while the native code holds the
            // pointer.
            if (Value* p = address(a, &pack.keep(i))) {
                pack.point(i, p);
                continue;
            }
            // With no address, the argument is copied into the pack, the pointer is aimed at the
            // copy, and the copy is marked for assignment back after the call.
            pack.value(i) = eval(a);
            pack.point(i, &pack.value(i));
            pack.markWriteBack(i);
        } else {
            pack.value(i) = eval(a);
            pack.point(i, &pack.value(i));
        }
    }
}

} // namespace

Value Interpreter::callNative(const NativeFunction* fn, const std::vector<ExprPtr>& args, Frame& f)
{
    // Without by-reference positions, every argument is evaluated in order and passed as a pointer
    // to its copy in the pack.
    ArgPack pack(args.size());
    if (fn->varArgs) {
        fillArgs(
            pack, args, fn->varArgs,
            [&](const Expr* e, Ptr<RefCounted>* keep) { return address(e, f, keep); },
            [&](const Expr* e) { return eval(e, f); });
    } else {
        for (size_t i = 0; i < args.size(); ++i) {
            pack.value(i) = eval(args[i].get(), f);
            pack.point(i, &pack.value(i));
        }
    }
    CallArgs callArgs = pack.arguments();
    Value result = fn->fn(callArgs);
    // Write-backs run after the native returns, so it sees and changes only the copies.
    for (size_t i : pack.writeBacks())
        assign(args[i].get(), pack.value(i), f);
    // A native without a result yields an empty Value whatever it returned.
    return fn->hasResult ? result : Value();
}

// The cache on the call site is keyed by class, and a hit skips both finds. field is reset because
// hasMember stores a record field index in the same cache and clears owner, so the next object
// lookup here refills the entry.
void Interpreter::lookupMember(const ScriptClass* cls, const Expr* site)
{
    if (site->cache.owner == cls)
        return;
    site->cache.owner = cls;
    site->cache.method = cls->findMethod(site->key);
    site->cache.property = cls->findProperty(site->key);
    site->cache.field = -1;
}

bool Interpreter::hasMember(const Value& self, const Expr* site)
{
    // One level of Ref is followed so that a var parameter holding an object is tested as that
    // object.
    const Value& v = self.type() == ValueType::Ref ? *self.asRef() : self;
    switch (v.type()) {
    case ValueType::Object:
        if (!v.asObject())
            return false;
        lookupMember(v.asObject()->scriptClass(), site);
        // The built-in names count as present so that a with-block resolves them to the object
        // rather than to an outer name.
        return site->cache.method || site->cache.property || isBuiltinMember(site->key);
    case ValueType::ClassRef:
        return v.asClass()->findClassMethod(site->key) != nullptr;
    case ValueType::Record:
        // owner is cleared so that a later object lookup at this site cannot take the record entry
        // as a cache hit.
        site->cache.field = v.asRecord()->type->fieldIndex(site->key);
        site->cache.owner = nullptr;
        return site->cache.field >= 0;
    default:
        return false;
    }
}

// Argument `from` goes to pack position 0. A null list packs nothing, and each value is evaluated
// in order.
void Interpreter::packValues(ArgPack& pack, const std::vector<ExprPtr>* args, size_t from, Frame& f)
{
    if (!args)
        return;
    for (size_t i = from; i < args->size(); ++i) {
        pack.value(i - from) = eval((*args)[i].get(), f);
        pack.point(i - from, &pack.value(i - from));
    }
}

Value Interpreter::invokeMember(
    const Value& selfIn, const Expr* site, const std::vector<ExprPtr>* args, Frame& f)
{
    const Value& self = selfIn.type() == ValueType::Ref ? *selfIn.asRef() : selfIn;
    switch (self.type()) {
    case ValueType::Object:
        // A nil object pointer breaks out to the nil-reference error below.
        if (self.asObject())
            return invokeObjectMember(*self.asObject(), site, args, f);
        break;
    case ValueType::ClassRef:
        return invokeClassMethod(*self.asClass(), site, args, f);
    case ValueType::Record: {
        RecordData* r = self.asRecord();
        int i = r->type->fieldIndex(site->key);
        if (i < 0)
            runtimeError(nullptr, QStringLiteral("Unknown record field: %1").arg(site->name));
        // Arguments after a record field index into the field's value.
        if (args && !args->empty())
            return indexValue(r->fields[size_t(i)], *args, 0, f);
        return r->fields[size_t(i)];
    }
    // Empty and Null report a nil reference; any other non-member type reports that an object,
    // record or class is required.
    case ValueType::Empty:
    case ValueType::Null:
        break;
    default:
        runtimeError(nullptr, QStringLiteral("Object, record or class required for %1").arg(site->name));
    }
    runtimeError(m_ctx.classes.accessViolation,
        QStringLiteral("Invalid object reference (nil) using %1").arg(site->name));
}

Value Interpreter::invokeObjectMember(
    ScriptObject& obj, const Expr* site, const std::vector<ExprPtr>* args, Frame& f)
{
    const size_t n = args ? args->size() : 0;
    const ScriptClass* cls = obj.scriptClass();
    lookupMember(cls, site);
    // Once an object is freed, only free and destroy may still be used on it.
    if (obj.isFreed() && site->key != QLatin1String("free") && site->key != QLatin1String("destroy"))
        runtimeError(m_ctx.classes.accessViolation,
            QStringLiteral("Object already freed: %1.%2").arg(cls->name(), site->name));
    const ScriptProperty* prop = site->cache.property;
    const ScriptMethod* method = site->cache.method;
    // A property whose index count equals the argument count is read with those arguments as
    // indexes, for example Items[i] with indexCount 1 and one argument.
    if (prop && int(n) == prop->indexCount) {
        ArgPack pack(n);
        packValues(pack, args, 0, f);
        CallArgs index = pack.arguments();
        return prop->get(obj, index);
    }
    // This branch is reached only when n differs from the property's zero index count, so n > 0
    // and args is non-null. The held value is either called as a routine reference or indexed.
    if (prop && prop->indexCount == 0 && !method) {
        CallArgs none(nullptr, 0);
        Value held = prop->get(obj, none);
        if (auto* handler
            = held.type() == ValueType::Object ? dynamic_cast<RoutineRefObject*>(held.asObject()) : nullptr)
            return callHandler(*handler, *args, f); // `Boton1.OnClick(Boton1)`
        return indexValue(held, *args, 0, f); // `List.Items[i]` on a property holding a list
    }
    if (method) {
        // A negative argCount accepts any number of arguments.
        if (method->argCount >= 0 && int(n) != method->argCount)
            runtimeError(nullptr,
                QStringLiteral("Wrong number of arguments for %1.%2").arg(cls->name(), method->name));
        ArgPack pack(n);
        if (args)
            fillArgs(
                pack, *args, method->varArgs,
                [&](const Expr* e, Ptr<RefCounted>* keep) { return address(e, f, keep); },
                [&](const Expr* e) { return eval(e, f); });
        CallArgs callArgs = pack.arguments();
        Ptr<ScriptObject> keep(&obj); // the method may drop the last other reference
        Value result = method->fn(obj, callArgs);
        // Values copied for by-reference positions are assigned back only after the method has
        // returned.
        for (size_t i : pack.writeBacks())
            assign((*args)[i].get(), pack.value(i), f);
        return result;
    }
    // The built-ins are reached only when the class defines no method under that key and no
    // property applied.
    if (site->key == QLatin1String("free") || site->key == QLatin1String("destroy")) {
        obj.free();
        return Value();
    }
    if (site->key == QLatin1String("classname"))
        return Value(cls->name());
    runtimeError(nullptr,
        QStringLiteral("Method or property '%1' not found in class %2").arg(site->name, cls->name()));
}

// Class methods receive plain values only, with no by-reference positions or write-back.
Value Interpreter::invokeClassMethod(
    const ScriptClass& cls, const Expr* site, const std::vector<ExprPtr>* args, Frame& f)
{
    const size_t n = args ? args->size() : 0;
    if (const ScriptClassMethod* cm = cls.findClassMethod(site->key)) {
        if (cm->argCount >= 0 && int(n) != cm->argCount)
            runtimeError(
                nullptr, QStringLiteral("Wrong number of arguments for %1.%2").arg(cls.name(), cm->name));
        ArgPack pack(n);
        packValues(pack, args, 0, f);
        CallArgs callArgs = pack.arguments();
        return cm->fn(cls, callArgs);
    }
    if (site->key == QLatin1String("classname"))
        return Value(cls.name());
    runtimeError(nullptr, QStringLiteral("Method '%1' not found in class %2").arg(site->name, cls.name()));
}

Value Interpreter::callHandler(const RoutineRefObject& handler, const std::vector<ExprPtr>& args, Frame& f)
{
    // The handler holds its program weakly. An expired program, or a program other than this one,
    // is reported as a missing routine.
    std::shared_ptr<Program> p = handler.program.lock();
    if (p.get() != &m_program)
        runtimeError(nullptr, QStringLiteral("routine not found: %1").arg(handler.name));
    const Routine& r = *handler.routine;
    // The argument count must lie between minArgs and the parameter count; enter fills missing
    // parameters from their defaults.
    if (int(args.size()) < r.minArgs || args.size() > r.params.size())
        runtimeError(nullptr, QStringLiteral("Wrong number of arguments for %1").arg(r.name));
    // hops -1 gives the routine no enclosing frame.
    return callRoutine(&r, args, f, -1);
}

void Interpreter::setMember(
    Value& selfIn, const Expr* site, Value v, const std::vector<ExprPtr>* index, Frame& f)
{
    Value& self = selfIn.type() == ValueType::Ref ? *selfIn.asRef() : selfIn;
    // A record member cannot be assigned here, and a nil or non-object value is reported as a nil
    // reference.
    if (self.type() != ValueType::Object || !self.asObject()) {
        if (self.type() == ValueType::Record)
            runtimeError(nullptr, QStringLiteral("Left side cannot be assigned to"));
        runtimeError(m_ctx.classes.accessViolation,
            QStringLiteral("Invalid object reference (nil) using %1").arg(site->name));
    }
    ScriptObject* obj = self.asObject();
    const ScriptClass* cls = obj->scriptClass();
    lookupMember(cls, site);
    if (obj->isFreed())
        runtimeError(m_ctx.classes.accessViolation,
            QStringLiteral("Object already freed: %1.%2").arg(cls->name(), site->name));
    const ScriptProperty* prop = site->cache.property;
    if (!prop)
        runtimeError(
            nullptr, QStringLiteral("Property '%1' not found in class %2").arg(site->name, cls->name()));
    const size_t n = index ? index->size() : 0;
    if (prop->indexCount == 0 && n > 0) { // `Memo.Lines[i] := ...`: the list's default property
        CallArgs none(nullptr, 0);
        // The property is read first, and the value it holds is written through its class's
        // default property with the given indexes.
        Value container = prop->get(*obj, none);
        if (container.type() == ValueType::Object && container.asObject()) {
            if (const ScriptProperty* p = container.asObject()->scriptClass()->defaultProperty();
                p && p->set) {
                ArgPack pack(n);
                packValues(pack, index, 0, f);
                CallArgs idx = pack.arguments();
                p->set(*container.asObject(), idx, v);
                return;
            }
        }
        runtimeError(nullptr, QStringLiteral("Property '%1' has no index").arg(site->name));
    }
    // For a directly indexed or plain property, a setter must exist and the number of indexes must
    // equal indexCount exactly.
    if (!prop->set)
        runtimeError(nullptr, QStringLiteral("Property %1.%2 is read only").arg(cls->name(), prop->name));
    if (int(n) != prop->indexCount)
        runtimeError(
            nullptr, QStringLiteral("Wrong number of indexes for %1.%2").arg(cls->name(), prop->name));
    ArgPack pack(n);
    packValues(pack, index, 0, f);
    CallArgs idx = pack.arguments();
    prop->set(*obj, idx, v);
}

// Resolves a name inside a with-block: e->base is the with-variable, and holder supplies the call
// arguments when written with parentheses. If the held value lacks the member, the fallback is
// tried instead. That fallback is either an outer with level, recursing with the same holder, or
// the name as resolved outside the with.
Value Interpreter::evalWithName(const Expr* e, Frame& f, const Expr* holder)
{
    // The slot is copied, and a Ref in the copy is followed once more.
    Value w = slot(e->base.get(), f);
    const Value& held = w.type() == ValueType::Ref ? *w.asRef() : w;
    const std::vector<ExprPtr>* args = holder->parens ? &holder->kids : nullptr;
    if (hasMember(held, e))
        return invokeMember(held, e, args, f);
    const Expr* fb = e->fallback.get();
    if (!fb) {
        // A stored resolution error is raised only after the held value has been found to lack the
        // member.
        if (!e->error.isEmpty())
            runtimeError(nullptr, e->error);
        return invokeMember(held, e, args, f); // a member known to exist: a nil value is the fault
    }
    if (fb->kind == ExprKind::WithName)
        return evalWithName(fb, f, holder);
    if (holder->parens) {
        switch (fb->kind) {
        case ExprKind::RoutineCall:
            return callRoutine(fb->routine, holder->kids, f, fb->hops);
        case ExprKind::NativeCall:
            return callNative(fb->native, holder->kids, f);
        case ExprKind::Cast:
            // A cast written with parentheses converts only its first argument.
            return cast(fb, eval(holder->kids[0].get(), f));
        case ExprKind::CallValue:
            return callValue(fb->base.get(), holder->kids, f);
        default:
            break;
        }
    }
    return eval(fb, f);
}

// The variable must hold a routine reference object; the call then goes through callHandler, which
// checks the program and the argument count.
Value Interpreter::callValue(const Expr* variable, const std::vector<ExprPtr>& args, Frame& f)
{
    Value held = eval(variable, f);
    auto* handler
        = held.type() == ValueType::Object ? dynamic_cast<RoutineRefObject*>(held.asObject()) : nullptr;
    if (!handler)
        runtimeError(nullptr, QStringLiteral("%1 does not hold a routine").arg(variable->name));
    return callHandler(*handler, args, f);
}

} // namespace corvel::script
