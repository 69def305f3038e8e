/*
 * Binds expressions by rewriting each node in place from a parsed name, member, call or address-of
 * into a bound form. The bound forms are a slot reference, literal, routine or native call, cast,
 * method call or routine reference. resolveExpr guards native stack depth, dispatches by kind
 * through resolveExprKinds, then runs annotateTypes to set integer flags. resolveTarget does the
 * same for assignment targets and rejects results that are not storage. Names are tried against
 * active with-entries, then the scope chain, then host variables, objects, constants, functions
 * and classes, and finally built-in type names as casts. A resolved callee replaces its Call node
 * and takes over its arguments.
 */
#include "platform/script/resolver/Resolver.h"

#include "platform/script/limits/NativeStack.h"
#include "platform/script/parser/Parser.h"

#include <algorithm>

namespace corvel::script {

namespace {

// Operators whose result is an integer when both operands are; any other operator, such as a
// comparison, makes the expression non-integer.
bool isIntOperator(BinOp op)
{
    switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
    case BinOp::IntDiv:
    case BinOp::Mod:
    case BinOp::Shl:
    case BinOp::Shr:
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
        return true;
    default:
        return false;
    }
}

// Returns -1 for a top-level routine, whose parent is the global level, else how many levels the
// caller sits below the callee's parent. From a level-2 routine's body, its own nested routine
// gives 0 and another level-2 routine of the same parent gives 1.
int hopsFor(int callerLevel, const Routine& callee)
{
    int parentLevel = callee.level - 1;
    return parentLevel == 0 ? -1 : callerLevel - parentLevel;
}

} // namespace

// Works bottom-up: it reads flags the kids already carry, so it must run after they are resolved.
// Example: `i + 1`, with i an Integer local that is not a var parameter, gets intOperands, intExpr
// and flatInt; `i < 1` gets intOperands and intCompare but not intExpr.
void Resolver::annotateTypes(Expr& e)
{
    auto isInt = [](const Ptr<TypeDesc>& t) { return t && t->kind == TypeDesc::Kind::Integer; };
    switch (e.kind) {
    case ExprKind::Literal:
        e.intExpr = e.value.isInt();
        break;
    case ExprKind::Local:
    case ExprKind::Global:
    case ExprKind::Outer:
        e.intExpr = isInt(e.type);
        break;
    case ExprKind::RoutineCall:
        e.intExpr = isInt(e.routine->resultType);
        break;
    case ExprKind::Cast:
        e.intExpr = isInt(e.type);
        break;
    case ExprKind::Unary:
        e.intExpr = e.kids[0]->intExpr;
        break;
    case ExprKind::Binary:
        e.intOperands = e.kids[0]->intExpr && e.kids[1]->intExpr;
        e.intExpr = e.intOperands && isIntOperator(e.binOp);
        // Relies on the comparison operators lying between Eq and Ge in BinOp.
        e.intCompare = e.intOperands && e.binOp >= BinOp::Eq && e.binOp <= BinOp::Ge;
        e.flatInt = e.intExpr && std::all_of(e.kids.begin(), e.kids.end(), [](const ExprPtr& k) {
            return k->kind == ExprKind::Literal || (k->kind == ExprKind::Local && !k->varParam);
        });
        break;
    case ExprKind::Chain:
        e.intOperands
            = std::all_of(e.kids.begin(), e.kids.end(), [](const ExprPtr& k) { return k->intExpr; });
        e.intExpr = e.intOperands && std::all_of(e.ops.begin(), e.ops.end(), isIntOperator);
        break;
    default:
        break;
    }
}

void Resolver::resolveExpr(ExprPtr& e, Scope& scope)
{
    // Checked before any recursion, so a deeply nested tree becomes a script error rather than
    // exhausting the native stack.
    if (NativeStack::low())
        fail(QStringLiteral("Nested too deeply (more than %1 levels)").arg(Parser::kMaxNesting), e->line,
            e->column);
    // Annotation follows binding, since it reads the kinds and types the binding assigns.
    resolveExprKinds(e, scope);
    annotateTypes(*e);
}

void Resolver::resolveExprKinds(ExprPtr& e, Scope& scope)
{
    switch (e->kind) {
    case ExprKind::Name:
        resolveName(e, scope, false);
        return;
    case ExprKind::Member:
        // Only the base is bound; the member name is not looked up here.
        resolveExpr(e->base, scope);
        return;
    case ExprKind::Index:
        resolveExpr(e->base, scope);
        for (ExprPtr& k : e->kids)
            resolveExpr(k, scope);
        return;
    case ExprKind::Call:
        resolveCall(e, scope);
        return;
    case ExprKind::Binary:
    case ExprKind::Chain:
    case ExprKind::Unary:
    case ExprKind::SetCtor:
    case ExprKind::Range:
        for (ExprPtr& k : e->kids)
            resolveExpr(k, scope);
        return;
    case ExprKind::AddressOf:
        resolveAddressOf(e, scope);
        return;
    case ExprKind::Is:
    case ExprKind::As: {
        resolveExpr(e->kids[0], scope);
        // A null handler keeps lookupClass from failing, so the miss is reported with this
        // expression's name; the class reference is kept in the node's value.
        const ScriptClass* c = lookupClass(e->key, scope, nullptr);
        if (!c)
            fail(QStringLiteral("Unknown identifier: %1").arg(e->name), e->line, e->column);
        e->value = Value::classRef(c);
        return;
    }
    default:
        return;
    }
}

// A plain name is bound as a target so that assigning to a function's name reaches its result
// slot; any result that is not storage is rejected, with a separate message for a constant.
void Resolver::resolveTarget(ExprPtr& e, Scope& scope)
{
    switch (e->kind) {
    case ExprKind::Name:
        resolveName(e, scope, true);
        break;
    case ExprKind::Member:
    case ExprKind::Index:
        resolveExpr(e, scope);
        break;
    default:
        fail(QStringLiteral("Left side cannot be assigned to"), e->line, e->column);
    }
    annotateTypes(*e);
    switch (e->kind) {
    case ExprKind::Local:
    case ExprKind::Outer:
    case ExprKind::Global:
    case ExprKind::HostVar:
    case ExprKind::Member:
    case ExprKind::Index:
    case ExprKind::WithName:
        return;
    case ExprKind::Literal:
        // fail does not return, so this case never falls into the next.
        fail(QStringLiteral("Cannot assign to a constant"), e->line, e->column);
    default:
        fail(QStringLiteral("Left side cannot be assigned to"), e->line, e->column);
    }
}

// Finds what a plain name stands for, outside any `with`. Returns false when nothing has it.
bool Resolver::resolveNamed(ExprPtr& e, Scope& scope, bool asTarget, bool isCall)
{
    Expr& x = *e;
    int level = 0;
    // Scope symbols win over every host entry; the host is then tried in a fixed order: variables,
    // objects, constants, functions, classes.
    if (const Symbol* s = scope.find(x.key, level)) {
        switch (s->kind) {
        case Symbol::Kind::Var:
            makeVarRef(x, *s, level, scope);
            return true;
        case Symbol::Kind::Const:
            x.kind = ExprKind::Literal;
            x.value = s->value;
            return true;
        case Symbol::Kind::Type:
            if (s->type->scriptClass) {
                x.kind = ExprKind::Literal;
                x.value = Value::classRef(s->type->scriptClass);
                return true;
            }
            // A non-class type name is valid only when called, as a cast.
            if (isCall) {
                x.kind = ExprKind::Cast;
                x.type = s->type;
                return true;
            }
            fail(QStringLiteral("Type name %1 used as a value").arg(x.name), x.line, x.column);
        case Symbol::Kind::Routine: {
            Routine* r = s->routine;
            if (asTarget) {
                // Assigning to the name of the running function (or an enclosing one) sets its result.
                for (const Scope* sc = &scope; sc; sc = sc->parent) {
                    if (sc->routine == r && r->isFunction) {
                        Symbol result;
                        result.slot = r->resultSlot;
                        result.type = r->resultType;
                        // r->level is the function's own scope level, so this becomes Local inside
                        // the function and Outer from a routine nested in it.
                        makeVarRef(x, result, r->level, scope);
                        return true;
                    }
                }
                fail(QStringLiteral("Left side cannot be assigned to"), x.line, x.column);
            }
            x.kind = ExprKind::RoutineCall;
            x.routine = r;
            x.hops = hopsFor(scope.level, *r);
            // A routine named without parentheses is a call with no arguments, so it must allow
            // zero.
            if (!isCall)
                checkArgs(r->name, 0, r->minArgs, int(r->params.size()), x);
            return true;
        }
        }
    }
    if (const HostVariable* v = m_host.findVariable(x.key)) {
        x.kind = ExprKind::HostVar;
        x.hostVar = v;
        return true;
    }
    if (int slot = m_host.findObject(x.key); slot >= 0) {
        x.kind = ExprKind::HostObject;
        x.slot = slot;
        return true;
    }
    if (const Value* c = m_host.findConstant(x.key)) {
        x.kind = ExprKind::Literal;
        x.value = *c;
        return true;
    }
    if (const NativeFunction* f = m_host.findFunction(x.key)) {
        x.kind = ExprKind::NativeCall;
        x.native = f;
        if (!isCall)
            checkArgs(f->name, 0, f->minArgs, f->maxArgs, x);
        return true;
    }
    if (const ScriptClass* c = m_host.findClass(x.key)) {
        x.kind = ExprKind::Literal;
        x.value = Value::classRef(c);
        return true;
    }
    // Built-in type names need no declaration to be used as casts; a host type with the same key
    // takes precedence.
    if (isCall) {
        Ptr<TypeDesc> t;
        TypeSpec named;
        named.name = x.name;
        if (auto b = m_host.findType(x.key))
            t = b;
        else if (x.key == QLatin1String("string") || x.key == QLatin1String("integer")
            || x.key == QLatin1String("int64") || x.key == QLatin1String("double")
            || x.key == QLatin1String("boolean") || x.key == QLatin1String("char")
            || x.key == QLatin1String("tdatetime") || x.key == QLatin1String("variant")
            || x.key == QLatin1String("extended") || x.key == QLatin1String("cardinal")
            || x.key == QLatin1String("currency") || x.key == QLatin1String("word")
            || x.key == QLatin1String("byte") || x.key == QLatin1String("longint"))
            t = buildType(&named, scope);
        if (t) {
            x.kind = ExprKind::Cast;
            x.type = t;
            return true;
        }
    }
    return false;
}

// Turns a plain routine name into a RoutineRef, with procedureOnly refusing functions. Any other
// name returns false untouched, but a nested routine fails, since only level-1 routines can be
// referred to.
bool Resolver::resolveRoutineRef(ExprPtr& e, Scope& scope, bool procedureOnly)
{
    if (e->kind != ExprKind::Name)
        return false;
    int level = 0;
    const Symbol* s = scope.find(e->key, level);
    if (!s || s->kind != Symbol::Kind::Routine || (procedureOnly && s->routine->isFunction))
        return false;
    if (s->routine->level != 1)
        fail(QStringLiteral("Only routines of the script's outer level can be used as values: %1")
                 .arg(e->name),
            e->line, e->column);
    e->kind = ExprKind::RoutineRef;
    e->routine = s->routine;
    return true;
}

void Resolver::resolveAddressOf(ExprPtr& e, Scope& scope)
{
    // The AddressOf node is replaced by its operand: @Routine becomes a RoutineRef, and anything
    // else is read as an ordinary expression.
    ExprPtr inner = std::move(e->kids[0]);
    if (!resolveRoutineRef(inner, scope, false))
        resolveExpr(inner, scope); // @variable reads the variable: there are no pointers
    e = std::move(inner);
}

void Resolver::resolveName(ExprPtr& e, Scope& scope, bool asTarget)
{
    WithCandidates candidates;
    // With-entries are consulted first; what withCandidates reports is passed on to
    // resolveNameInWith.
    bool certain = !m_with.empty() && withCandidates(e->key, candidates);
    if (!candidates.empty()) {
        resolveNameInWith(e, scope, asTarget, candidates, certain);
        return;
    }
    if (!resolveNamed(e, scope, asTarget, false))
        fail(QStringLiteral("Unknown identifier: %1").arg(e->name), e->line, e->column);
}

void Resolver::resolveCall(ExprPtr& e, Scope& scope)
{
    // When resolveTypeBound settles the call, nothing else is done here.
    if (resolveTypeBound(e, scope))
        return;
    // Arguments are bound before the callee, so their errors come first.
    for (ExprPtr& k : e->kids)
        resolveExpr(k, scope);
    Expr& call = *e;
    // `obj.M(args)` becomes a MethodCall whose base is the object and whose name, key and position
    // come from the member; the method is not looked up here.
    if (call.base->kind == ExprKind::Member) {
        ExprPtr member = std::move(call.base);
        resolveExpr(member->base, scope);
        call.kind = ExprKind::MethodCall;
        call.name = member->name;
        call.key = member->key;
        call.line = member->line;
        call.column = member->column;
        call.base = std::move(member->base);
        return;
    }
    if (call.base->kind != ExprKind::Name) {
        // The callee is bound first, so errors inside it are reported before this one.
        resolveExpr(call.base, scope);
        fail(QStringLiteral("Expression is not callable"), call.line, call.column);
    }
    WithCandidates candidates;
    bool certain = !m_with.empty() && withCandidates(call.base->key, candidates);
    if (!candidates.empty()) {
        resolveCallInWith(e, scope, candidates, certain);
        return;
    }
    // The resolved callee replaces the Call node, taking its arguments and position; parens is set
    // only on this path, unlike a routine named without parentheses.
    ExprPtr target = std::move(call.base);
    if (!resolveNamed(target, scope, false, true))
        fail(QStringLiteral("Unknown identifier: %1").arg(target->name), call.line, call.column);
    checkCallee(target, call);
    target->kids = std::move(call.kids);
    target->parens = true;
    target->line = call.line;
    target->column = call.column;
    e = std::move(target);
}

// Checks a callee found by name against the call; a variable holding a handler (`h(Sender)`)
// becomes a CallValue around it.
void Resolver::checkCallee(ExprPtr& target, const Expr& call)
{
    // Routine and native calls check the argument count against their limits; a cast takes exactly
    // one value.
    switch (target->kind) {
    case ExprKind::RoutineCall:
        checkArgs(target->routine->name, call.kids.size(), target->routine->minArgs,
            int(target->routine->params.size()), call);
        return;
    case ExprKind::NativeCall:
        checkArgs(
            target->native->name, call.kids.size(), target->native->minArgs, target->native->maxArgs, call);
        return;
    case ExprKind::Cast:
        if (call.kids.size() != 1)
            fail(QStringLiteral("A type cast takes one value"), call.line, call.column);
        return;
    case ExprKind::Local:
    case ExprKind::Outer:
    case ExprKind::Global:
    // A variable or host variable is called through its value, so it is wrapped in a CallValue
    // node.
    case ExprKind::HostVar: {
        auto node = std::make_unique<Expr>(ExprKind::CallValue, call.line, call.column);
        node->base = std::move(target);
        target = std::move(node);
        return;
    }
    case ExprKind::Literal:
        // A class reference given one value is an object cast whose null type leaves the value
        // unchanged; any other count, or another kind of literal, is not callable.
        if (target->value.type() == ValueType::ClassRef && call.kids.size() == 1) {
            target->kind = ExprKind::Cast; // object cast: the value passes unchanged
            target->type = {};
            return;
        }
        [[fallthrough]];
    default:
        fail(QStringLiteral("%1 is not a routine").arg(target->name), call.line, call.column);
    }
}

} // namespace corvel::script
