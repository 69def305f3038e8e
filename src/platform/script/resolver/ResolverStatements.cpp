/*
 * Walks statement trees, resolving their expressions and assignment targets in the given scope and
 * rewriting some nodes in place. m_loops counts the loop bodies currently being walked, which lets
 * Break and Continue be checked. resolveAssign turns `s := s + a + b` on an untyped or String
 * variable into an Append statement whose parts are the addends. A handler that names an exception
 * variable gets its own child scope and a fresh slot. Exit with a value is bound to the result
 * slot of the enclosing function.
 */
#include "platform/script/resolver/Resolver.h"

#include "platform/script/limits/NativeStack.h"
#include "platform/script/parser/Parser.h"

#include <algorithm>

namespace corvel::script {

namespace {

// HostVar is not among these kinds, so a host variable can neither control a for loop nor become
// an append target.
bool isVarKind(ExprKind k)
{
    return k == ExprKind::Local || k == ExprKind::Global || k == ExprKind::Outer;
}

// target := target + a + b ...: true when the sum starts with the target's own name.
bool isAppendToSelf(const Expr& target, const Expr& value)
{
    // Only a plain, still unresolved Name qualifies, so member and indexed targets never become
    // appends.
    if (target.kind != ExprKind::Name)
        return false;
    // `s := s + t` matches because the left operand is the name s; `s := t + s` does not.
    if (value.kind == ExprKind::Binary && value.binOp == BinOp::Add)
        return value.kids[0]->kind == ExprKind::Name && value.kids[0]->key == target.key;
    if (value.kind != ExprKind::Chain)
        return false;
    // A chain such as `s := s + a + b` has ops [Add, Add]; any other operator, as in `s + a - b`,
    // rules it out.
    bool allAdd = std::all_of(value.ops.begin(), value.ops.end(), [](BinOp op) { return op == BinOp::Add; });
    return allAdd && value.kids[0]->kind == ExprKind::Name && value.kids[0]->key == target.key;
}

// Takes the operands of the sum after the first, left to right.
void collectAddends(ExprPtr sum, std::vector<ExprPtr>& out)
{
    // Starts at 1 to skip the target's own name: kids [s, a, b] give out [a, b]. The sum is taken
    // by value, so the moved-from kids are dropped with it.
    for (size_t i = 1; i < sum->kids.size(); ++i)
        out.push_back(std::move(sum->kids[i]));
}

} // namespace

void Resolver::resolveStmts(std::vector<StmtPtr>& list, Scope& scope)
{
    for (StmtPtr& s : list)
        resolveStmt(s, scope);
}

void Resolver::resolveStmt(StmtPtr& s, Scope& scope)
{
    // Absent children, such as a missing else, come in as null and are simply skipped.
    if (!s)
        return;
    // Checked before any recursion into children, so deep nesting reports an error at this
    // statement instead of exhausting the native stack.
    if (NativeStack::low())
        fail(QStringLiteral("Nested too deeply (more than %1 levels)").arg(Parser::kMaxNesting), s->line,
            s->column);
    switch (s->kind) {
    case StmtKind::Empty:
        return;
    case StmtKind::Break:
    case StmtKind::Continue:
        if (m_loops == 0)
            fail(QStringLiteral("%1 outside a loop").arg(s->kind == StmtKind::Break ? "Break" : "Continue"),
                s->line, s->column);
        return;
    case StmtKind::Compound:
        resolveStmts(s->body, scope);
        return;
    case StmtKind::Assign:
        resolveAssign(*s, scope);
        return;
    // Append nodes are only created by resolveAssign, which resolves their parts at that point, so
    // there is nothing left to do here.
    case StmtKind::Append:
        return;
    case StmtKind::Call:
        resolveExpr(s->expr, scope);
        return;
    case StmtKind::If: // an else-if chain in a loop, as it was read
        // Walking else-if links in a loop keeps a long chain from adding one native stack frame
        // per link.
        for (Stmt* link = s.get();; link = link->elseStmt.get()) {
            resolveExpr(link->expr, scope);
            resolveStmt(link->thenStmt, scope);
            // The last else, whether null or any non-If statement, is resolved normally.
            if (!link->elseStmt || link->elseStmt->kind != StmtKind::If) {
                resolveStmt(link->elseStmt, scope);
                return;
            }
        }
    case StmtKind::Case:
        resolveExpr(s->expr, scope);
        for (CaseBranch& b : s->branches) {
            for (ExprPtr& l : b.labels)
                resolveExpr(l, scope);
            resolveStmt(b.body, scope);
        }
        resolveStmts(s->other, scope);
        return;
    case StmtKind::For:
        resolveLoopVariable(s->target, scope);
        if (!isVarKind(s->target->kind))
            fail(QStringLiteral("For loop control variable must be a variable"), s->line, s->column);
        resolveExpr(s->expr, scope);
        resolveExpr(s->expr2, scope);
        // Only the body, held in elseStmt, is counted as inside the loop, so a Break inside the
        // bound expressions is refused.
        ++m_loops;
        resolveStmt(s->elseStmt, scope);
        --m_loops;
        return;
    case StmtKind::ForIn:
        resolveLoopVariable(s->target, scope);
        if (!isVarKind(s->target->kind))
            fail(QStringLiteral("For loop control variable must be a variable"), s->line, s->column);
        resolveExpr(s->expr, scope);
        ++m_loops;
        resolveStmt(s->elseStmt, scope);
        --m_loops;
        return;
    case StmtKind::While:
        resolveExpr(s->expr, scope);
        ++m_loops;
        resolveStmt(s->elseStmt, scope);
        --m_loops;
        return;
    case StmtKind::Repeat:
        // The until condition is resolved after the count drops back, so it does not count as
        // inside the loop.
        ++m_loops;
        resolveStmts(s->body, scope);
        --m_loops;
        resolveExpr(s->expr, scope);
        return;
    case StmtKind::TryExcept:
        resolveTryExcept(*s, scope);
        return;
    case StmtKind::TryFinally:
        resolveStmts(s->body, scope);
        resolveStmts(s->other, scope);
        return;
    case StmtKind::Raise:
        if (s->expr)
            resolveExpr(s->expr, scope);
        return;
    case StmtKind::Exit:
        if (s->expr) {
            // At the level of the globals scope.routine is null, so Exit with a value is refused
            // there just as in a procedure.
            if (!scope.routine || !scope.routine->isFunction)
                fail(QStringLiteral("Exit with a value outside a function"), s->line, s->column);
            resolveExpr(s->expr, scope);
            // The Exit's target becomes a reference to the function's result slot, typed with the
            // result type, so the value lands where the function's result is kept.
            s->target = slotRef(scope.routine->resultSlot, scope, s->line, s->column);
            s->target->type = scope.routine->resultType;
        }
        return;
    case StmtKind::With:
        resolveWith(*s, scope);
        return;
    }
}

void Resolver::resolveAssign(Stmt& s, Scope& scope)
{
    // Computed before resolveTarget, since isAppendToSelf only matches a target that is still an
    // ExprKind::Name.
    bool append = isAppendToSelf(*s.target, *s.expr); // inside `with` only when the target is a variable
    resolveTarget(s.target, scope);
    const Expr& t = *s.target;
    // Only untyped or String variables qualify, so `i := i + 1` on an Integer stays an ordinary
    // assignment.
    if (append && isVarKind(t.kind) && (!t.type || t.type->kind == TypeDesc::Kind::String)) {
        s.kind = StmtKind::Append;
        collectAddends(std::move(s.expr), s.parts);
        for (ExprPtr& p : s.parts)
            resolveExpr(p, scope);
        return;
    }
    // `Boton1.OnClick := MiClick`: a procedure named alone is a handler, not a call.
    if (!resolveHandlerValue(s.expr, scope))
        resolveExpr(s.expr, scope);
    // Outer variables and var parameters are left out, so intAssign holds only for a Local or
    // Global whose both sides are marked intExpr.
    s.intAssign = t.intExpr && s.expr->intExpr && !t.varParam
        && (t.kind == ExprKind::Local || t.kind == ExprKind::Global);
}

void Resolver::resolveTryExcept(Stmt& s, Scope& scope)
{
    resolveStmts(s.body, scope);
    for (Handler& h : s.handlers) {
        // The class is looked up through its lowercase key for every handler, whether or not it
        // names a variable.
        h.scriptClass = lookupClass(h.className.toLower(), scope, &h);
        if (h.varName.isEmpty()) {
            resolveStmt(h.body, scope);
            continue;
        }
        // The inner scope lives on in m_scopes; it shares the routine and level of its parent, and
        // its slot is allocated through the outer scope.
        m_scopes.push_back(std::make_unique<Scope>());
        Scope& inner = *m_scopes.back();
        inner.parent = &scope;
        inner.routine = scope.routine;
        inner.level = scope.level;
        Symbol sym;
        sym.kind = Symbol::Kind::Var;
        sym.slot = allocateSlot(scope, Value());
        // The name is stored lowercase like every key, and h.var gives the handler a reference to
        // the new slot.
        inner.names.insert(h.varName.toLower(), sym);
        h.var = slotRef(sym.slot, scope, h.line, h.column);
        resolveStmt(h.body, inner);
    }
    resolveStmts(s.other, scope);
}

} // namespace corvel::script
