/*
 * Declares a tree-walking interpreter that executes a resolved program tree against the globals
 * held in Program and the runtime state in EngineContext. Statements run through exec and its
 * noinline helpers and answer a Flow, and expressions evaluate to Value. The hot shapes are inline
 * here: integer comparisons, integer operands, integer assignment and cell lookup. Each one falls
 * back to a noinline slow path (condSlow, intSlow, evalOther, evalInt) when the tree node is not
 * of the fast shape. A Frame is created per routine activation and passed by reference; nested
 * routines reach outer variables by following its link chain.
 */
#pragma once

#include "platform/script/interpreter/EngineContext.h"
#include "platform/script/interpreter/Program.h"
#include "platform/script/interpreter/ScriptRaise.h"

#include <QList>

namespace corvel::script {

class ArgPack;
class RoutineRefObject;

// One routine activation. It does not own its cells: enterBody builds a Frame around cells
// supplied by FrameStorage, and `current` stays null until a statement has started.
struct Frame {
    Value* cells = nullptr;
    Frame* link = nullptr; // frame of the enclosing routine
    const Routine* routine = nullptr;
    const Stmt* current = nullptr; // the statement running, for error positions
};

// execList stops at the first statement whose result is not Normal and hands that result up
// unchanged, so Break, Continue and Exit cross nested statement lists.
enum class Flow { Normal, Break, Continue, Exit };

// Walks the resolved tree. Statements answer a Flow instead of throwing for control flow;
// script exceptions travel as ScriptRaise. One interpreter serves one top-level run; a host
// event during a run starts another on the same program and globals.
class Interpreter {
public:
    // Both are kept as references, so the context and program must outlive the interpreter.
    Interpreter(EngineContext& context, Program& program);

    void runMain(); // raises ScriptError
    Value call(const Routine& routine, const QList<Value>& args); // raises ScriptError
    Value evalConstant(const Expr& e);
    // The message of an allocation that failed, as scripts see it.
    static QString outOfMemoryText() { return QStringLiteral("Out of memory"); }

private:
    void buildGlobals();
    Flow exec(const Stmt* s, Frame& f);
    // One step of a loop or a call: every few thousand, or when the stop ticker says so, the
    // host's watch may stop the run.
    void step(const Frame& f)
    {
        // countStep decides when a check is due; checkStop is kept out of line so that this
        // per-iteration test stays small enough to inline.
        if (m_ctx.countStep()) [[unlikely]]
            checkStop(f);
    }
    [[gnu::noinline]] void checkStop(const Frame& f);
    // The stop in progress, located at the statement `f` runs unless it already is.
    const ScriptStop& locatedStop(const Frame& f);
    Flow execList(const std::vector<StmtPtr>& list, Frame& f)
    {
        for (const StmtPtr& s : list) {
            Flow r = exec(s.get(), f);
            if (r != Flow::Normal)
                return r;
        }
        return Flow::Normal;
    }
    [[gnu::noinline]] void execAssign(const Stmt* s, Frame& f);
    // The target must be a Local or a Global that is not a var parameter, because the cell is
    // written directly with setInt and no Ref is followed; the value is evaluated before the cell
    // is picked.
    void intAssign(const Stmt* s, Frame& f)
    {
        const Expr* t = s->target.get();
        qint64 v = evalInt(s->expr.get(), f);
        (t->kind == ExprKind::Local ? f.cells[t->slot] : m_program.globals[size_t(t->slot)]).setInt(v);
    }
    [[gnu::noinline]] void execCall(const Stmt* s, Frame& f);
    [[gnu::noinline]] Flow execIfChain(const Stmt* s, Frame& f);
    [[gnu::noinline]] Flow execFor(const Stmt* s, Frame& f);
    Flow execCharFor(const Stmt* s, Frame& f, const Value& from, const Value& to);
    [[gnu::noinline]] Flow execForIn(const Stmt* s, Frame& f);
    [[gnu::noinline]] Flow execCase(const Stmt* s, Frame& f);
    [[gnu::noinline]] Flow execTryExcept(const Stmt* s, Frame& f);
    [[gnu::noinline]] Flow execTryFinally(const Stmt* s, Frame& f);
    [[gnu::noinline]] Flow execWith(const Stmt* s, Frame& f);
    [[gnu::noinline]] void execAppend(const Stmt* s, Frame& f);
    [[noreturn]] void execRaise(const Stmt* s, Frame& f);

    Value eval(const Expr* e, Frame& f);
    Value evalBinary(const Expr* e, Frame& f);
    Value evalChain(const Expr* e, Frame& f);
    qint64 intChain(const Expr* e, Frame& f);
    Value applyBinary(BinOp op, const Value& a, const Value& b);
    qint64 evalInt(const Expr* e, Frame& f);
    // An operand known to be an integer (intExpr).
    qint64 leafInt(const Expr* k, Frame& f)
    {
        switch (k->kind) {
        case ExprKind::Literal:
            return k->value.asInt();
        case ExprKind::Local:
            if (const Value& v = f.cells[k->slot]; !k->varParam && v.isInt())
                return v.asInt();
            break;
        case ExprKind::Binary:
            if (k->flatInt) { // `n - 1`, `i mod 7`: integer locals and literals, without a call
                const Expr* a = k->kids[0].get();
                const Expr* b = k->kids[1].get();
                const Value& x = a->kind == ExprKind::Literal ? a->value : f.cells[a->slot];
                const Value& y = b->kind == ExprKind::Literal ? b->value : f.cells[b->slot];
                // quickInt declines `i mod 0` or a negative divisor, leaving the case to intBinary
                // or evalInt, which handle errors and signs.
                if (qint64 out; x.isInt() && y.isInt() && quickInt(k->binOp, x.asInt(), y.asInt(), out))
                    return out;
            }
            if (k->intOperands)
                return intBinary(k, f);
            break;
        case ExprKind::RoutineCall:
            // A call whose result feeds integer arithmetic reads the result cell directly through
            // callRoutineInt.
            return callRoutineInt(k->routine, k->kids, f, k->hops);
        default:
            break;
        }
        // Every case not settled above, including a failed fast test, is re-evaluated in full by
        // evalInt.
        return evalInt(k, f);
    }
    [[gnu::noinline]] Value evalOther(const Expr* e, Frame& f);
    [[gnu::noinline]] bool condSlow(const Expr* e, Frame& f);
    [[gnu::noinline]] qint64 intSlow(const Expr* e, Frame& f);
    [[gnu::noinline]] static qint64 intOperator(BinOp op, qint64 x, qint64 y);
    // The integer operations that need no error or special case; false for the others.
    static bool quickInt(BinOp op, qint64 x, qint64 y, qint64& out)
    {
        switch (op) {
        case BinOp::Add:
            out = qint64(quint64(x) + quint64(y));
            return true;
        case BinOp::Sub:
            out = qint64(quint64(x) - quint64(y));
            return true;
        case BinOp::Mul:
            out = qint64(quint64(x) * quint64(y));
            return true;
        case BinOp::Mod:
            out = y > 0 ? x % y : 0;
            return y > 0;
        case BinOp::IntDiv:
            out = y > 0 ? x / y : 0;
            return y > 0;
        case BinOp::And:
            out = x & y;
            return true;
        case BinOp::Or:
            out = x | y;
            return true;
        case BinOp::Xor:
            out = x ^ y;
            return true;
        default:
            return false;
        }
    }
    qint64 intBinary(const Expr* e, Frame& f);
    // intCompare marks a comparison whose two operands are integer expressions. Both sides go
    // through leafInt, so each may still fall back to a full evaluation.
    bool evalCond(const Expr* e, Frame& f)
    {
        if (e->intCompare) {
            qint64 x = leafInt(e->kids[0].get(), f); // left before right
            qint64 y = leafInt(e->kids[1].get(), f);
            switch (e->binOp) {
            case BinOp::Eq:
                return x == y;
            case BinOp::Ne:
                return x != y;
            case BinOp::Lt:
                return x < y;
            case BinOp::Gt:
                return x > y;
            case BinOp::Le:
                return x <= y;
            // Any operator other than the five above is treated as >=.
            default:
                return x >= y;
            }
        }
        return condSlow(e, f);
    }
    bool inSet(const Value& v, const Expr* set, Frame& f);
    Value evalIndex(const Expr* e, Frame& f);
    Value indexValue(const Value& container, const std::vector<ExprPtr>& index, size_t from, Frame& f);
    Value evalWithName(const Expr* e, Frame& f, const Expr* holder);
    Value cast(const Expr* e, Value v);
    Value setConstructor(const Expr* e, Frame& f);

    // Local reads the current frame, Global the program's globals, and any other kind walks
    // `depth` links up. For example, depth 2 reads f.link->link->cells[slot]. A var parameter's
    // cell holds a Ref, so the referenced Value is returned and writes reach the caller's
    // variable.
    Value& slot(const Expr* e, Frame& f)
    {
        Value* v;
        if (e->kind == ExprKind::Local) {
            v = &f.cells[e->slot];
        } else if (e->kind == ExprKind::Global) {
            v = &m_program.globals[size_t(e->slot)];
        } else {
            Frame* fr = &f;
            for (int i = 0; i < e->depth; ++i)
                fr = fr->link;
            v = &fr->cells[e->slot];
        }
        return e->varParam ? *v->asRef() : *v;
    }
    // Returns null for an argument with no storage of its own. When an element of a container is
    // addressed, `keep` receives a reference that keeps the container alive while the pointer is
    // in use.
    Value* address(const Expr* e, Frame& f, Ptr<RefCounted>* keep = nullptr);
    void assign(const Expr* target, Value v, Frame& f);
    std::vector<Value> evalAll(const std::vector<ExprPtr>& list, Frame& f);
    void assignIndexed(Value& container, std::vector<Value>& index, size_t from, Value v);
    static void makeUnique(Value& v);

    // calls
    Value callRoutine(const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops);
    [[gnu::noinline]] Value callWithReferences(
        const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops);
    qint64 callRoutineInt(const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops);
    void enter(const Routine* r, const std::vector<ExprPtr>& args, Frame& caller, int hops, Value* cells);
    void runBody(const Routine* r, Value* cells, Frame* link);
    void enterBody(const Routine* r, Value* cells, Frame* link);
    Value callNative(const NativeFunction* fn, const std::vector<ExprPtr>& args, Frame& f);
    Value invokeMember(const Value& self, const Expr* site, const std::vector<ExprPtr>* args, Frame& f);
    Value invokeObjectMember(ScriptObject& obj, const Expr* site, const std::vector<ExprPtr>* args, Frame& f);
    Value invokeClassMethod(
        const ScriptClass& cls, const Expr* site, const std::vector<ExprPtr>* args, Frame& f);
    Value callHandler(const RoutineRefObject& handler, const std::vector<ExprPtr>& args, Frame& f);
    Value callValue(const Expr* variable, const std::vector<ExprPtr>& args, Frame& f);
    void packValues(ArgPack& pack, const std::vector<ExprPtr>* args, size_t from, Frame& f);
    bool hasMember(const Value& self, const Expr* site);
    void setMember(Value& self, const Expr* site, Value v, const std::vector<ExprPtr>* index, Frame& f);
    void lookupMember(const ScriptClass* cls, const Expr* site);

    // errors
    [[noreturn]] void runtimeError(const ScriptClass* cls, const QString& message);
    ScriptRaise currentAsRaise();
    void locate(ScriptRaise& r, const Frame& f);
    [[noreturn]] void rethrowLocated(const Frame& f);
    [[noreturn]] void throwAsScriptError();

    // Supplies the call depth, native stack limit and built-in exception classes that the call
    // code checks.
    EngineContext& m_ctx;
    Program& m_program;
    std::vector<ScriptRaise> m_handling; // exceptions whose handler is running, for `raise;`
};

} // namespace corvel::script
