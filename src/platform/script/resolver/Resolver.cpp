/*
 * Resolves a parsed program in passes. resolve() creates the global scope and declares its
 * constants, types, variables and routines. It then resolves routine bodies depth-first, then the
 * main statement list, and finally rejects forward declarations that were never defined. Each
 * declared variable gets a slot: at level 0 a global slot, deeper a frame slot of the enclosing
 * routine placed after its parameters and result. Each routine body gets a fresh Scope chained to
 * its parent and kept alive in m_scopes. The routine name used in errors, the with-stack and the
 * loop count are saved and restored around every body.
 */
#include "platform/script/resolver/Resolver.h"

#include "platform/script/api/ScriptError.h"
#include "platform/script/value/ValueError.h"

#include <algorithm>

namespace corvel::script {

Resolver::Resolver(Program& program, const HostRegistry& host, ConstantEvaluator evaluate)
    : m_program(program)
    , m_host(host)
    , m_evaluate(std::move(evaluate))
{
}

void Resolver::fail(const QString& message, int line, int column)
{
    // Never returns: the thrown ScriptError carries m_routineName, so an error names the routine
    // whose declarations or body were being resolved, and no routine while the main body is.
    throw ScriptError(message, m_routineName, line, column);
}

void Resolver::resolve()
{
    // Scopes are held through unique_ptr, so growing m_scopes never moves a Scope and the m_global
    // and parent pointers stay valid.
    m_scopes.push_back(std::make_unique<Scope>());
    m_global = m_scopes.back().get();
    declareBlock(*m_program.ast, *m_global);
    // All names of a block are declared before any body is resolved, so a routine body can use
    // names declared after it in the same block.
    resolveRoutineBodies(*m_program.ast, *m_global);
    // Errors in the main body's statements carry no routine name.
    m_routineName.clear();
    resolveStmts(m_program.ast->body, *m_global);
    // Checked only after every body is resolved; a forward declaration never completed is reported
    // at its own position.
    for (const auto& r : m_program.routines)
        if (!r->defined)
            fail(QStringLiteral("Unsatisfied forward declaration: %1").arg(r->name), r->line, r->column);
}

// Returns a global slot at level 0, else the next frame slot of the scope's routine. slotDefaults
// grows with frameSize, so slotDefaults[i] is the default of slot i: in a function with two
// parameters, the first local gets slot 3. A non-null built type is recorded against the slot so
// the record or static array is made when the variable comes to life.
int Resolver::allocateSlot(Scope& scope, const Value& initial, const Ptr<TypeDesc>& built)
{
    if (scope.level == 0) {
        m_program.globals.push_back(initial);
        // The new global's slot is its index, e.g. 2 when two globals already exist.
        const int slot = int(m_program.globals.size()) - 1;
        if (built)
            m_program.builtGlobals.push_back({ slot, built });
        return slot;
    }
    scope.routine->slotDefaults.push_back(initial);
    if (built)
        scope.routine->builtSlots.push_back({ scope.routine->frameSize, built, {} });
    return scope.routine->frameSize++;
}

// Turns a ValueError from coercion into a script error at the expression's position; fail does not
// return, so nothing is needed after the catch.
Value Resolver::coerceConstant(const TypeDesc& type, Value v, const Expr& at)
{
    try {
        return type.coerce(std::move(v));
    } catch (const ValueError& error) {
        fail(error.message, at.line, at.column);
    }
}

void Resolver::declareBlock(Block& block, Scope& scope)
{
    // Declarations are handled in source order, so a constant or initializer can only use names
    // declared before it.
    for (Decl& d : block.decls) {
        switch (d.kind) {
        case Decl::Kind::Const: {
            // The expression is bound before m_evaluate folds it into the constant's value; a
            // declared non-variant type then coerces that value, and a failed coercion is reported
            // at the expression.
            resolveExpr(d.value, scope);
            Symbol s;
            s.kind = Symbol::Kind::Const;
            s.value = m_evaluate(*d.value);
            if (auto t = buildType(d.type.get(), scope); t && !t->isVariant())
                s.value = coerceConstant(*t, std::move(s.value), *d.value);
            // Only the first name is used, and keys are lower-cased, so lookup ignores case.
            scope.names.insert(d.names[0].toLower(), s);
            break;
        }
        case Decl::Kind::Type: {
            Symbol s;
            s.kind = Symbol::Kind::Type;
            s.type = buildType(d.type.get(), scope);
            // A declaration with nothing to build becomes Variant, and the declared spelling is
            // kept as the type's name.
            if (!s.type)
                s.type = makePtr<TypeDesc>(TypeDesc::Kind::Variant);
            s.type->name = d.names[0];
            scope.names.insert(d.names[0].toLower(), s);
            break;
        }
        case Decl::Kind::Var: {
            Ptr<TypeDesc> type = buildType(d.type.get(), scope);
            // Records and static arrays are built when the variable comes to life, not here.
            const bool lazy = !d.value && type && type->isComposite();
            // Without an initializer the slot starts from the type's default; lazy composites and
            // untyped variables start empty.
            Value initial = type && !lazy ? type->defaultValue() : Value();
            // The initializer is evaluated once and the same value is given to every name in the
            // list.
            if (d.value) {
                resolveExpr(d.value, scope);
                initial = m_evaluate(*d.value);
                if (type && !type->isVariant())
                    initial = coerceConstant(*type, std::move(initial), *d.value);
            }
            for (const QString& name : d.names) {
                QString key = name.toLower();
                // Checked against this scope only, so a name may shadow an outer one; a name
                // repeated in one list fails on its second occurrence.
                if (scope.names.contains(key))
                    fail(QStringLiteral("Identifier redeclared: %1").arg(name), d.line, d.column);
                Symbol s;
                s.kind = Symbol::Kind::Var;
                // A set keeps its type so that what it is given is put in ordinal order.
                const bool typed = type && (!type->isVariant() || type->kind == TypeDesc::Kind::Set);
                s.type = typed ? type : Ptr<TypeDesc>();
                // Only lazy composites pass their type, so only they are recorded for building.
                s.slot = allocateSlot(scope, initial, lazy ? type : Ptr<TypeDesc>());
                scope.names.insert(key, s);
            }
            break;
        }
        case Decl::Kind::Routine:
            declareRoutine(*d.routine, scope);
            break;
        }
    }
}

// A name already in this scope is accepted only as the body of an earlier forward declaration of a
// routine. In that case the existing Routine gains the body and keeps the parameters and result
// built from the forward declaration. Anything else under that name, a second body, or a second
// forward declaration is a redeclaration.
Routine* Resolver::declareRoutine(RoutineDecl& decl, Scope& scope)
{
    QString key = decl.name.toLower();
    auto existing = scope.names.constFind(key);
    if (existing != scope.names.constEnd()) {
        Routine* r = existing->kind == Symbol::Kind::Routine ? existing->routine : nullptr;
        if (!r || r->defined || decl.isForward)
            fail(QStringLiteral("Identifier redeclared: %1").arg(decl.name), decl.line, decl.column);
        r->decl = &decl;
        r->block = decl.block.get();
        r->defined = true;
        return r;
    }
    auto owned = std::make_unique<Routine>();
    Routine* r = owned.get();
    r->name = decl.name;
    r->key = key;
    r->isFunction = decl.isFunction;
    // Top-level routines are level 1; each nesting adds one.
    r->level = scope.level + 1;
    r->line = decl.line;
    r->column = decl.column;
    for (ParamDecl& p : decl.params) {
        Routine::Param param;
        param.name = p.name;
        param.mode = p.mode;
        param.type = buildType(p.type, scope);
        // Variant parameter and result types are stored as null, meaning untyped.
        if (param.type && param.type->isVariant())
            param.type = {};
        // A value parameter declared as an array without bounds is marked as an open array.
        if (param.type && p.mode == ParamMode::Value && p.type->kind == TypeSpec::Kind::Array
            && p.type->bounds.empty())
            param.type->openArray = true;
        param.integer = param.type && param.type->kind == TypeDesc::Kind::Integer && !param.byReference();
        // Parameters take frame slots 0 to n-1 in declaration order.
        param.slot = int(r->params.size());
        if (p.defaultValue) {
            resolveExpr(p.defaultValue, scope);
            param.hasDefault = true;
            param.defaultValue = m_evaluate(*p.defaultValue);
        } else {
            // minArgs ends one past the last parameter without a default: for (a, b = 1, c) it is
            // 1 after a and 3 after c, so only a trailing run of defaults can be omitted.
            r->minArgs = int(r->params.size()) + 1;
        }
        r->slotDefaults.push_back(Value());
        r->hasVarParams = r->hasVarParams || param.byReference();
        r->params.push_back(std::move(param));
    }
    r->frameSize = int(r->params.size());
    if (r->isFunction) {
        r->resultType = buildType(decl.resultType.get(), scope);
        if (r->resultType && r->resultType->isVariant())
            r->resultType = {};
        if (r->resultType && r->resultType->isComposite())
            r->builtSlots.push_back({ r->frameSize, r->resultType, {} });
        // The result slot follows the parameters; a composite result is recorded for building like
        // lazy variables, and any other result starts from its type's default.
        r->resultSlot = r->frameSize++;
        r->slotDefaults.push_back(
            r->resultType && !r->resultType->isComposite() ? r->resultType->defaultValue() : Value());
    }
    if (!decl.isForward) {
        r->decl = &decl;
        r->block = decl.block.get();
        r->defined = true;
    }
    m_program.routines.push_back(std::move(owned));
    if (scope.level == 0)
        m_program.topLevel.insert(key, r);
    Symbol s;
    s.kind = Symbol::Kind::Routine;
    s.routine = r;
    scope.names.insert(key, s);
    return r;
}

void Resolver::resolveRoutineBodies(Block& block, Scope& scope)
{
    for (Decl& d : block.decls) {
        // Forward declarations have no body; their Routine is resolved when the defining
        // declaration is reached.
        if (d.kind != Decl::Kind::Routine || d.routine->isForward)
            continue;
        int level;
        // The lookup finds the Routine that declareBlock stored under this name, including one
        // first created by a forward declaration.
        const Symbol* s = scope.find(d.routine->name.toLower(), level);
        resolveRoutine(*s->routine, scope);
    }
}

// Parameters and the function result are bound first, so a local of the same name fails as a
// redeclaration. With-entries and the loop count are set aside during the body and restored after
// it, so none from outside reach into it.
void Resolver::resolveRoutine(Routine& r, Scope& parent)
{
    m_scopes.push_back(std::make_unique<Scope>());
    Scope& scope = *m_scopes.back();
    scope.parent = &parent;
    scope.routine = &r;
    scope.level = r.level;
    for (const Routine::Param& p : r.params) {
        Symbol s;
        s.kind = Symbol::Kind::Var;
        s.slot = p.slot;
        s.varParam = p.byReference();
        s.type = p.type;
        scope.names.insert(p.name.toLower(), s);
    }
    if (r.isFunction) {
        Symbol s;
        s.kind = Symbol::Kind::Var;
        s.slot = r.resultSlot;
        s.type = r.resultType;
        // Inside a function, `result` names the same slot that assigning to the function's name
        // reaches.
        scope.names.insert(QStringLiteral("result"), s);
    }
    QString saved = m_routineName;
    m_routineName = r.name;
    auto savedWith = std::move(m_with);
    m_with.clear();
    int savedLoops = std::exchange(m_loops, 0);
    declareBlock(*const_cast<Block*>(r.block), scope);
    resolveRoutineBodies(*const_cast<Block*>(r.block), scope);
    m_routineName = r.name;
    resolveStmts(const_cast<Block*>(r.block)->body, scope);
    // Records whether every slot default has a ValueType ordered before String.
    r.plainDefaults = std::all_of(r.slotDefaults.begin(), r.slotDefaults.end(),
        [](const Value& v) { return v.type() < ValueType::String; });
    m_with = std::move(savedWith);
    m_loops = savedLoops;
    m_routineName = saved;
}

// Level 0 is always Global and the current level Local; otherwise depth counts levels up, e.g. a
// level-3 routine reading a variable of a level-1 routine gets depth 2.
void Resolver::makeVarRef(Expr& e, const Symbol& sym, int symLevel, const Scope& scope)
{
    e.slot = sym.slot;
    e.varParam = sym.varParam;
    e.type = sym.type;
    if (symLevel == 0) {
        e.kind = ExprKind::Global;
    } else if (symLevel == scope.level) {
        e.kind = ExprKind::Local;
    } else {
        e.kind = ExprKind::Outer;
        e.depth = scope.level - symLevel;
    }
}

ExprPtr Resolver::slotRef(int slot, const Scope& scope, int line, int column)
{
    auto e = std::make_unique<Expr>(scope.level == 0 ? ExprKind::Global : ExprKind::Local, line, column);
    e->slot = slot;
    return e;
}

// A negative maxArgs means no upper limit.
void Resolver::checkArgs(const QString& name, size_t count, int minArgs, int maxArgs, const Expr& at)
{
    if (int(count) < minArgs)
        fail(QStringLiteral("Not enough actual parameters for %1").arg(name), at.line, at.column);
    if (maxArgs >= 0 && int(count) > maxArgs)
        fail(QStringLiteral("Too many actual parameters for %1").arg(name), at.line, at.column);
}

// A script type carrying a class takes precedence over a host class with the same key. With a null
// handler, a miss returns nullptr so the caller can report it.
const ScriptClass* Resolver::lookupClass(const QString& key, Scope& scope, const Handler* at)
{
    int level;
    if (const Symbol* s = scope.find(key, level); s && s->kind == Symbol::Kind::Type && s->type->scriptClass)
        return s->type->scriptClass;
    if (const ScriptClass* c = m_host.findClass(key))
        return c;
    if (at)
        fail(QStringLiteral("Unknown identifier: %1").arg(at->className), at->line, at->column);
    return nullptr;
}

} // namespace corvel::script
