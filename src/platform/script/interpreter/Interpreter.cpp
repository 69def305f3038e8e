/*
 * Runs a compiled program's tree. exec dispatches statements and returns a Flow (Normal, Break,
 * Continue, Exit) that loops and try blocks pass on, while errors travel as C++ exceptions. Every
 * failure in the tree is turned by currentAsRaise into a ScriptRaise holding a script exception
 * object, located at the statement in f.current, so except handlers can test its class. Watch
 * stops travel as ScriptStop, which except blocks pass through and finally blocks still run for.
 * runMain, call and evalConstant turn whatever escapes into a ScriptError for the host.
 */
#include "platform/script/interpreter/Interpreter.h"

#include "platform/script/api/ScriptError.h"
#include "platform/script/api/StringListObject.h"
#include "platform/script/interpreter/FrameStorage.h"
#include "platform/script/interpreter/Operators.h"
#include "platform/script/stdlib/ExceptionObject.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/ValueError.h"

#include <algorithm>

namespace corvel::script {

Interpreter::Interpreter(EngineContext& context, Program& program)
    : m_ctx(context)
    , m_program(program)
{
}

// ---- top-level runs

// Global records and static arrays come to life when the program first runs; globals of one
// type share their default until they write to it.
void Interpreter::buildGlobals()
{
    // Globals are built once per program; later runs and calls find the values the globals hold at
    // that point.
    if (m_program.globalsBuilt)
        return;
    const TypeDesc* last = nullptr;
    Value built;
    // Only consecutive entries of one type reuse a built default; a new one is built whenever the
    // type changes. For example, three globals of record type T in a row build T once.
    for (const auto& [slot, type] : m_program.builtGlobals) {
        if (type.get() != last) {
            built = type->defaultValue();
            last = type.get();
        }
        m_program.globals[size_t(slot)] = built;
    }
    m_program.globalsBuilt = true;
}

void Interpreter::runMain()
{
    Frame frame;
    try {
        // The inner handlers attach the statement position where the error stood; the outer one
        // turns the located error into a ScriptError for the host.
        try {
            buildGlobals();
            execList(m_program.ast->body, frame);
        } catch (const ScriptStop&) {
            throw locatedStop(frame);
        } catch (...) {
            rethrowLocated(frame);
        }
    } catch (...) {
        throwAsScriptError();
    }
}

Value Interpreter::call(const Routine& r, const QList<Value>& args)
{
    try {
        // Too many arguments, or fewer than minArgs, are refused; missing optional ones take the
        // parameter's default. The message counts every parameter, optional ones included, as
        // expected.
        if (args.size() < r.minArgs || args.size() > int(r.params.size()))
            throw ScriptError(QStringLiteral("Wrong number of arguments for %1: %2 given, %3 expected")
                                  .arg(r.name)
                                  .arg(args.size())
                                  .arg(r.params.size()),
                r.name, r.line, r.column);
        buildGlobals();
        FrameStorage storage(r);
        Value* cells = storage.cells();
        // By-reference parameters point into temps, which must outlive runBody; writes to them
        // reach only these copies, never the caller's list.
        std::vector<Value> temps(r.params.size());
        for (size_t i = 0; i < r.params.size(); ++i) {
            const Routine::Param& p = r.params[i];
            Value v = int(i) < args.size() ? args[int(i)] : p.defaultValue;
            if (p.byReference()) {
                temps[i] = std::move(v);
                cells[p.slot] = Value::ref(&temps[i]);
            } else {
                // A typed value parameter is converted through its declared type before the body
                // sees it.
                cells[p.slot] = p.type ? p.type->coerce(std::move(v)) : std::move(v);
            }
        }
        runBody(&r, cells, nullptr);
        // A routine without a result slot answers an empty Value.
        return r.resultSlot >= 0 ? std::move(cells[r.resultSlot]) : Value();
    } catch (const ScriptError&) {
        throw;
    } catch (...) {
        throwAsScriptError();
    }
}

Value Interpreter::evalConstant(const Expr& e)
{
    Frame frame;
    try {
        return eval(&e, frame);
    } catch (const ScriptError&) {
        throw;
    } catch (...) {
        // Any script exception becomes a compile error at the expression, keeping the message when
        // the object is an ExceptionObject.
        ScriptRaise r = currentAsRaise();
        auto* ex = dynamic_cast<ExceptionObject*>(r.exception.get());
        throw ScriptError(
            ex ? ex->message : QStringLiteral("Constant expression expected"), QString(), e.line, e.column);
    }
}

// ---- errors

void Interpreter::runtimeError(const ScriptClass* cls, const QString& message)
{
    ScriptRaise r;
    // A null class means the base exception class.
    r.exception = Ptr<ScriptObject>(new ExceptionObject(cls ? cls : m_ctx.classes.exception, message));
    throw r;
}

// Valid only inside a catch block: it rethrows the active exception and maps its kind to a
// ScriptRaise. A ValueError picks the matching exception class, and bad_alloc gives the
// out-of-memory class. A ScriptError keeps its own position, and other errors keep their message
// text.
ScriptRaise Interpreter::currentAsRaise()
{
    auto make = [this](const ScriptClass* cls, const QString& message) {
        ScriptRaise r;
        r.exception = Ptr<ScriptObject>(new ExceptionObject(cls ? cls : m_ctx.classes.exception, message));
        return r;
    };
    try {
        throw;
    } catch (ScriptRaise& r) {
        return r;
    } catch (const ValueError& e) {
        const ScriptClass* cls = m_ctx.classes.exception;
        switch (e.kind) {
        case ValueError::Kind::Convert:
            cls = m_ctx.classes.convertError;
            break;
        case ValueError::Kind::DivByZero:
            cls = m_ctx.classes.divByZero;
            break;
        case ValueError::Kind::ZeroDivide:
            cls = m_ctx.classes.zeroDivide;
            break;
        case ValueError::Kind::InvalidOp:
            cls = m_ctx.classes.invalidOp;
            break;
        case ValueError::Kind::Range:
            cls = m_ctx.classes.rangeError;
            break;
        case ValueError::Kind::Invalid:
            cls = m_ctx.classes.variantError;
            break;
        case ValueError::Kind::Access:
            cls = m_ctx.classes.accessViolation;
            break;
        case ValueError::Kind::Memory:
            cls = m_ctx.classes.outOfMemory;
            break;
        }
        return make(cls, e.message);
    } catch (const std::bad_alloc&) {
        return make(m_ctx.classes.outOfMemory, outOfMemoryText());
    } catch (const ScriptError& e) {
        ScriptRaise r = make(nullptr, e.message());
        r.located = true;
        r.routine = e.routine();
        r.line = e.line();
        r.column = e.column();
        return r;
    } catch (const CorvelError& e) {
        return make(nullptr, e.message());
    } catch (const std::exception& e) {
        return make(nullptr, QString::fromUtf8(e.what()));
    }
}

// Only the first location sticks, so an exception passing out through callers keeps the statement
// where it was raised. With no current statement, the routine's own position is used.
void Interpreter::locate(ScriptRaise& r, const Frame& f)
{
    if (r.located)
        return;
    r.located = true;
    r.routine = f.routine ? f.routine->name : QString();
    if (f.current) {
        r.line = f.current->line;
        r.column = f.current->column;
    } else if (f.routine) {
        r.line = f.routine->line;
        r.column = f.routine->column;
    }
}

void Interpreter::rethrowLocated(const Frame& f)
{
    ScriptRaise r = currentAsRaise();
    locate(r, f);
    throw r;
}

// Also valid only inside a catch. A stop becomes an error carrying its reason. A raised object
// that is not an ExceptionObject becomes "Exception <class name>".
void Interpreter::throwAsScriptError()
{
    try {
        throw;
    } catch (const ScriptError&) {
        throw;
    } catch (const ScriptStop& stop) {
        throw ScriptError(stop.reason, stop.routine, stop.line, stop.column);
    } catch (...) {
        ScriptRaise r = currentAsRaise();
        auto* ex = dynamic_cast<ExceptionObject*>(r.exception.get());
        QString message
            = ex ? ex->message : QStringLiteral("Exception %1").arg(r.exception->scriptClass()->name());
        throw ScriptError(message, r.routine, r.line, r.column);
    }
}

void Interpreter::checkStop(const Frame& f)
{
    try {
        m_ctx.checkWatch();
    } catch (const ScriptStop&) {
        throw locatedStop(f);
    }
}

const ScriptStop& Interpreter::locatedStop(const Frame& f)
{
    // The stop is located once, at the frame where it is first seen; outer frames leave it as it
    // is.
    if (!m_ctx.stop.located) {
        ScriptRaise where;
        locate(where, f);
        m_ctx.stop.routine = where.routine;
        m_ctx.stop.line = where.line;
        m_ctx.stop.column = where.column;
        m_ctx.stop.located = true;
    }
    return m_ctx.stop;
}

// ---- statements

Flow Interpreter::exec(const Stmt* s, Frame& f)
{
    // f.current is what locate reports, so it is set before anything in the statement can raise.
    f.current = s;
    switch (s->kind) {
    case StmtKind::Empty:
        return Flow::Normal;
    case StmtKind::Compound:
        return execList(s->body, f);
    case StmtKind::Assign: {
        if (s->intAssign)
            intAssign(s, f);
        else
            execAssign(s, f);
        return Flow::Normal;
    }
    case StmtKind::Append:
        execAppend(s, f);
        return Flow::Normal;
    case StmtKind::Call:
        execCall(s, f);
        return Flow::Normal;
    case StmtKind::If: {
        const Stmt* branch = evalCond(s->expr.get(), f) ? s->thenStmt.get() : s->elseStmt.get();
        if (!branch)
            return Flow::Normal;
        if (branch->intAssign) { // spares a dispatch in `if ... then x := ... else x := ...`
            f.current = branch;
            intAssign(branch, f);
            return Flow::Normal;
        }
        if (branch->kind == StmtKind::If) [[unlikely]]
            return execIfChain(branch, f);
        return exec(branch, f);
    }
    case StmtKind::Case:
        return execCase(s, f);
    case StmtKind::For:
        return execFor(s, f);
    case StmtKind::ForIn:
        return execForIn(s, f);
    case StmtKind::While:
        // The step is counted before each test, so even an empty body reaches the watch. A
        // Continue from the body just starts the next turn.
        for (;;) {
            f.current = s;
            step(f);
            if (!evalCond(s->expr.get(), f))
                return Flow::Normal;
            Flow r = exec(s->elseStmt.get(), f);
            if (r == Flow::Break)
                return Flow::Normal;
            if (r == Flow::Exit)
                return r;
        }
    // The body runs before the first test, and the loop ends when the condition turns true.
    case StmtKind::Repeat:
        for (;;) {
            Flow r = execList(s->body, f);
            if (r == Flow::Break)
                return Flow::Normal;
            if (r == Flow::Exit)
                return r;
            f.current = s;
            step(f);
            if (evalCond(s->expr.get(), f))
                return Flow::Normal;
        }
    case StmtKind::TryExcept:
        return execTryExcept(s, f);
    case StmtKind::TryFinally:
        return execTryFinally(s, f);
    case StmtKind::Raise:
        execRaise(s, f);
    case StmtKind::Exit:
        if (s->expr)
            execAssign(s, f);
        return Flow::Exit;
    case StmtKind::Break:
        return Flow::Break;
    case StmtKind::Continue:
        return Flow::Continue;
    case StmtKind::With:
        return execWith(s, f);
    }
    return Flow::Normal;
}

// An else-if chain, link by link in a loop rather than a native frame per link.
Flow Interpreter::execIfChain(const Stmt* s, Frame& f)
{
    const Stmt* branch = s;
    while (branch && branch->kind == StmtKind::If) {
        f.current = branch;
        branch = evalCond(branch->expr.get(), f) ? branch->thenStmt.get() : branch->elseStmt.get();
    }
    return branch ? exec(branch, f) : Flow::Normal;
}

void Interpreter::execCall(const Stmt* s, Frame& f)
{
    eval(s->expr.get(), f);
}

void Interpreter::execAssign(const Stmt* s, Frame& f)
{
    const Expr* t = s->target.get();
    // A plain local or global is written directly, coerced to its declared type; var parameters
    // and other designators go through assign.
    if ((t->kind == ExprKind::Local || t->kind == ExprKind::Global) && !t->varParam) {
        Value v = eval(s->expr.get(), f);
        Value& dst = t->kind == ExprKind::Local ? f.cells[t->slot] : m_program.globals[size_t(t->slot)];
        dst = t->type ? t->type->coerce(std::move(v)) : std::move(v);
    } else {
        assign(t, eval(s->expr.get(), f), f);
    }
}

namespace {

bool isChar(const Value& v)
{
    return v.isString() && v.asString().size() == 1;
}

} // namespace

Flow Interpreter::execFor(const Stmt* s, Frame& f)
{
    Value first = eval(s->expr.get(), f);
    Value last = eval(s->expr2.get(), f);
    // If either bound is a one-character string the loop counts characters; a mixed pair then
    // fails in execCharFor.
    if (isChar(first) || isChar(last))
        return execCharFor(s, f, first, last);
    // The bounds are read once, so changing them inside the body does not change the number of
    // turns.
    qint64 from = first.toInt();
    qint64 to = last.toInt();
    Value& var = slot(s->target.get(), f);
    const Stmt* body = s->elseStmt.get();
    if (body->intAssign && !s->downto) {
        // The common `for i := a to b do x := <integer expression>` without a statement dispatch.
        const Expr* t = body->target.get();
        const Expr* e = body->expr.get();
        Value& dst = t->kind == ExprKind::Local ? f.cells[t->slot] : m_program.globals[size_t(t->slot)];
        // Each outer turn runs a block of up to `left` turns. For example, with stepsLeft 10, i =
        // 1 and to = 100: turns = min(99, 9) + 1 = 10 and end = 10. After the block stepsLeft
        // falls to 0, so the watch is checked, and the next block starts at 11.
        for (qint64 i = from; i <= to;) {
            // Turns up to the next stop check, counted once rather than turn by turn.
            // The ticker may have zeroed the count: at least one turn, never an unbounded block.
            const int left = std::max(m_ctx.stepsLeft.load(std::memory_order_relaxed), 1);
            // The difference is taken unsigned so a span from a very negative i to a large `to`
            // cannot overflow; i <= to holds here.
            const qint64 turns = qint64(std::min(quint64(to) - quint64(i), quint64(left - 1))) + 1;
            const qint64 end = i + (turns - 1);
            for (;; ++i) {
                var.setInt(i);
                f.current = body;
                qint64 v = evalInt(e, f);
                dst.setInt(v);
                if (i == end)
                    break;
            }
            const int after = m_ctx.stepsLeft.load(std::memory_order_relaxed) - int(turns);
            m_ctx.stepsLeft.store(after, std::memory_order_relaxed);
            if (after <= 0)
                checkStop(f);
            // Testing end == to before moving on keeps i from overflowing when `to` is the largest
            // integer.
            if (end == to)
                break;
            i = end + 1;
        }
        return Flow::Normal;
    }
    if (s->downto) {
        for (qint64 i = from; i >= to; --i) {
            var.setInt(i);
            step(f);
            Flow r = exec(body, f);
            if (r == Flow::Break)
                break;
            if (r == Flow::Exit)
                return r;
        }
    } else {
        for (qint64 i = from; i <= to; ++i) {
            var.setInt(i);
            step(f);
            Flow r = exec(body, f);
            if (r == Flow::Break)
                break;
            if (r == Flow::Exit)
                return r;
        }
    }
    return Flow::Normal;
}

// `for c := 'a' to 'z'`: Char is a one-letter text, counted by its code.
Flow Interpreter::execCharFor(const Stmt* s, Frame& f, const Value& first, const Value& last)
{
    if (!isChar(first) || !isChar(last))
        runtimeError(nullptr,
            QStringLiteral("Incompatible types: 'Char' and '%1'")
                .arg(isChar(first) ? last.typeName() : first.typeName()));
    const int from = first.asString()[0].unicode();
    const int to = last.asString()[0].unicode();
    const int by = s->downto ? -1 : 1;
    const Stmt* body = s->elseStmt.get();
    // Each turn writes a new one-letter string to the loop variable; for example, 'a' to 'c' runs
    // through codes 97, 98 and 99.
    for (int c = from; s->downto ? c >= to : c <= to; c += by) {
        slot(s->target.get(), f) = Value(QString(QChar(char16_t(c))));
        step(f);
        Flow r = exec(body, f);
        if (r == Flow::Break)
            break;
        if (r == Flow::Exit)
            return r;
    }
    return Flow::Normal;
}

// The members of an array or a set, the characters of a text, the lines of a list; the
// collection is taken once, so changing it in the loop does not change the loop. A text or a
// list is walked in place (their copies share storage); an array's copy is charged to the
// memory budget.
Flow Interpreter::execForIn(const Stmt* s, Frame& f)
{
    const Value collection = eval(s->expr.get(), f);
    const Expr* var = s->target.get();
    auto walk = [&](qint64 count, auto&& item) {
        for (qint64 i = 0; i < count; ++i) {
            assign(var, item(i), f);
            step(f);
            Flow r = exec(s->elseStmt.get(), f);
            if (r == Flow::Break)
                break;
            if (r == Flow::Exit)
                return r;
        }
        return Flow::Normal;
    };
    switch (collection.type()) {
    case ValueType::Array: {
        // The copy keeps later changes to the original out of the loop; a literal set is first put
        // in set order.
        ArrayData copy(*collection.asArray());
        if (s->expr->kind == ExprKind::SetCtor) // `for x in [...]` walks a set
            copy.orderAsSet();
        return walk(qint64(copy.items.size()), [&](qint64 i) { return std::move(copy.items[size_t(i)]); });
    }
    case ValueType::String: {
        const QString text = collection.asString();
        return walk(text.size(), [&](qint64 i) { return Value(QString(text[i])); });
    }
    case ValueType::Object:
        if (auto* list = dynamic_cast<StringListObject*>(collection.asObject())) {
            const QStringList lines = list->items;
            return walk(lines.size(), [&](qint64 i) { return Value(lines[i]); });
        }
        [[fallthrough]];
    default:
        runtimeError(nullptr,
            QStringLiteral("for ... in needs an array, a set, a text or a list, not %1")
                .arg(collection.typeName()));
    }
}

Flow Interpreter::execCase(const Stmt* s, Frame& f)
{
    Value selector = eval(s->expr.get(), f);
    for (const CaseBranch& b : s->branches) {
        for (const ExprPtr& label : b.labels) {
            bool hit;
            if (label->kind == ExprKind::Range) {
                // A range label hits when compare puts the selector at or above low and at or
                // below high; any other compare result counts as a miss.
                int low = Operators::compare(selector, eval(label->kids[0].get(), f));
                int high = Operators::compare(selector, eval(label->kids[1].get(), f));
                hit = (low == 0 || low == 1) && (high == 0 || high == -1);
            } else {
                hit = Operators::equal(selector, eval(label.get(), f));
            }
            if (hit)
                return exec(b.body.get(), f);
        }
    }
    // No label matched: the else statements run, or nothing when there are none.
    return execList(s->other, f);
}

namespace {

// Pops the handled exception when the handler ends, normally or by an exception, so a bare raise
// sees the innermost one being handled.
struct HandlingGuard {
    std::vector<ScriptRaise>& stack;
    ~HandlingGuard() { stack.pop_back(); }
};

} // namespace

Flow Interpreter::execTryExcept(const Stmt* s, Frame& f)
{
    ScriptRaise caught;
    try {
        return execList(s->body, f);
    } catch (const ScriptStop&) {
        throw;
    } catch (...) {
        caught = currentAsRaise();
    }
    locate(caught, f);
    const ScriptClass* cls = caught.exception->scriptClass();
    // Handlers are tried in order, and the first whose class the exception inherits from wins; if
    // it names a variable, that variable is bound to the exception object.
    for (const Handler& h : s->handlers) {
        if (!cls->inheritsFrom(h.scriptClass))
            continue;
        if (h.var)
            slot(h.var.get(), f) = Value(caught.exception);
        m_handling.push_back(caught);
        HandlingGuard guard { m_handling };
        return exec(h.body.get(), f);
    }
    if (s->hasElse) {
        m_handling.push_back(caught);
        HandlingGuard guard { m_handling };
        return execList(s->other, f);
    }
    // With no matching handler and no else, the exception, now located, goes on to outer code.
    throw caught;
}

Flow Interpreter::execTryFinally(const Stmt* s, Frame& f)
{
    Flow r;
    try {
        r = execList(s->body, f);
    } catch (const ScriptStop&) {
        const ScriptStop stop = locatedStop(f); // before the finally block moves the statement
        execList(s->other, f);
        throw stop;
    } catch (...) {
        // The finally block runs with this error pending; if the finally block raises, its
        // exception replaces this one.
        ScriptRaise pending = currentAsRaise();
        locate(pending, f);
        execList(s->other, f);
        throw pending;
    }
    Flow finallyFlow = execList(s->other, f);
    // A Break, Continue or Exit from the finally block overrides the try block's flow.
    return finallyFlow != Flow::Normal ? finallyFlow : r;
}

void Interpreter::execRaise(const Stmt* s, Frame& f)
{
    // A bare raise throws again the exception of the innermost handler that is running.
    if (!s->expr) {
        if (m_handling.empty())
            runtimeError(
                nullptr, QStringLiteral("Re-raising an exception only allowed in exception handler"));
        throw m_handling.back();
    }
    Value v = eval(s->expr.get(), f);
    if (v.type() != ValueType::Object || !v.asObject())
        runtimeError(nullptr, QStringLiteral("Exception object expected"));
    ScriptRaise r;
    r.exception = v.toObject();
    throw r;
}

Flow Interpreter::execWith(const Stmt* s, Frame& f)
{
    // Each container that a with-value points into is pinned for the body and unpinned by the
    // destructor on any way out.
    struct Pins { // containers of the with-values' storage
        std::vector<Ptr<RefCounted>> held;
        ~Pins()
        {
            for (const Ptr<RefCounted>& p : held)
                if (p)
                    p->unpin();
        }
    } pins;
    pins.held.reserve(s->parts.size());
    for (size_t i = 0; i < s->parts.size(); ++i) {
        Ptr<RefCounted> keep;
        Value* p = address(s->parts[i].get(), f, &keep);
        if (keep) {
            keep->pin();
            pins.held.push_back(std::move(keep));
        }
        // An addressable with-value is bound by reference, so member writes reach the original;
        // otherwise the evaluated copy is stored in the hidden slot.
        slot(s->cells[i].get(), f) = p ? Value::ref(p) : eval(s->parts[i].get(), f);
    }
    return exec(s->elseStmt.get(), f);
}

void Interpreter::execAppend(const Stmt* s, Frame& f)
{
    const size_t n = s->parts.size();
    Value single;
    std::vector<Value> many;
    // All parts are evaluated before the target slot is fetched.
    if (n == 1) {
        single = eval(s->parts[0].get(), f);
    } else {
        many.reserve(n);
        for (const ExprPtr& p : s->parts)
            many.push_back(eval(p.get(), f));
    }
    Value& target = slot(s->target.get(), f);
    if (n == 1 && target.isInt() && single.isInt()) {
        // Integers add with wraparound through unsigned arithmetic; for example, the largest
        // integer plus 1 gives the smallest.
        target.setInt(qint64(quint64(target.asInt()) + quint64(single.asInt())));
        return;
    }
    auto part = [&](size_t i) -> Value& { return n == 1 ? single : many[i]; };
    // When every part is a string they are appended in place. The budget is checked before each
    // part, using the length the text will reach.
    if (target.isString()) {
        bool allStrings = true;
        for (size_t i = 0; i < n && allStrings; ++i)
            allStrings = part(i).isString();
        if (allStrings) {
            QString& text = target.stringRef();
            for (size_t i = 0; i < n; ++i) {
                EngineContext::makingText(qint64(text.size()) + part(i).asString().size());
                text.append(part(i).asString());
            }
            return;
        }
    }
    // Otherwise the sum is built left to right with the general + and then coerced to the target's
    // declared type.
    Value acc = target;
    for (size_t i = 0; i < n; ++i)
        acc = Operators::binary(BinOp::Add, acc, part(i));
    const Expr* t = s->target.get();
    target = t->type ? t->type->coerce(std::move(acc)) : std::move(acc);
}

} // namespace corvel::script
