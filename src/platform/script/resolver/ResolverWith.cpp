#include "platform/script/resolver/Resolver.h"

#include "platform/script/api/ScriptError.h"

// Inside `with A, B do`, a name means a member of B, else of A, else what it means outside.
// Members of records, of declared classes and of `with TClass do` are known here; a member of
// any other with-value (host objects, variants, call results) is looked for when running, by a
// WithName node that falls back to the outer meaning. The outer meaning may not compile at all
// (`Delete` without arguments when the with-value has its own `Delete`): its error then waits
// in the node and is raised only if running reaches it.

namespace corvel::script {

namespace {

bool classHasMember(const ScriptClass& cls, const QString& key)
{
    return cls.findMethod(key) || cls.findProperty(key) || key == QLatin1String("free")
        || key == QLatin1String("destroy") || key == QLatin1String("classname");
}

bool isAssignable(ExprKind k)
{
    return k == ExprKind::Local || k == ExprKind::Outer || k == ExprKind::Global || k == ExprKind::HostVar;
}

} // namespace

void Resolver::resolveWith(Stmt& s, Scope& scope)
{
    size_t depth = m_with.size();
    for (ExprPtr& part : s.parts) {
        resolveExpr(part, scope);
        int slot = allocateSlot(scope, Value());
        s.cells.push_back(slotRef(slot, scope, part->line, part->column));
        WithEntry w { slot, {}, nullptr };
        if (part->kind == ExprKind::Literal && part->value.type() == ValueType::ClassRef) {
            w.classRef = part->value.asClass();
        } else if (Ptr<TypeDesc> t = staticType(*part)) {
            if (t->kind == TypeDesc::Kind::Record || (t->kind == TypeDesc::Kind::Object && t->scriptClass))
                w.type = t;
        }
        m_with.push_back(std::move(w));
    }
    resolveStmt(s.elseStmt, scope);
    m_with.resize(depth);
}

// The declared type of a variable, an element of a typed array or a field of a typed record.
Ptr<TypeDesc> Resolver::staticType(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Local:
    case ExprKind::Outer:
    case ExprKind::Global:
        return e.type;
    case ExprKind::Index: {
        Ptr<TypeDesc> t = staticType(*e.base);
        for (size_t i = 0; i < e.kids.size() && t; ++i) {
            bool array = t->kind == TypeDesc::Kind::StaticArray || t->kind == TypeDesc::Kind::DynArray;
            t = array ? t->element : Ptr<TypeDesc>();
        }
        return t;
    }
    case ExprKind::Member: {
        Ptr<TypeDesc> t = staticType(*e.base);
        int i = t && t->kind == TypeDesc::Kind::Record ? t->fieldIndex(e.key) : -1;
        return i >= 0 ? t->fieldTypes[size_t(i)] : Ptr<TypeDesc>();
    }
    default:
        return {};
    }
}

// The with-values that may have a member `key`, innermost first. True when the last of them
// surely has it: then the name's outer meaning is out of reach.
bool Resolver::withCandidates(const QString& key, WithCandidates& out) const
{
    for (auto it = m_with.rbegin(); it != m_with.rend(); ++it) {
        const WithEntry& w = *it;
        if (w.classRef) {
            if (!w.classRef->findClassMethod(key))
                continue;
            out.push_back(&w);
            return true;
        }
        if (w.type && w.type->kind == TypeDesc::Kind::Record) {
            if (w.type->fieldIndex(key) < 0)
                continue;
            out.push_back(&w);
            return true;
        }
        out.push_back(&w);
        // A declared class without the member proves nothing: the object may be of a subclass.
        if (w.type && classHasMember(*w.type->scriptClass, key))
            return true;
    }
    return false;
}

ExprPtr Resolver::wrapWith(const WithCandidates& candidates, ExprPtr fallback, const QString& error,
    const Expr& site, const Scope& scope)
{
    bool outermost = true;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        auto node = std::make_unique<Expr>(ExprKind::WithName, site.line, site.column);
        node->name = site.name;
        node->key = site.key;
        node->base = slotRef((*it)->slot, scope, site.line, site.column);
        node->fallback = std::move(fallback);
        if (std::exchange(outermost, false))
            node->error = error;
        fallback = std::move(node);
    }
    return fallback;
}

void Resolver::resolveNameInWith(
    ExprPtr& e, Scope& scope, bool asTarget, const WithCandidates& candidates, bool certain)
{
    Expr site(ExprKind::Name, e->line, e->column);
    site.name = e->name;
    site.key = e->key;
    ExprPtr fallback;
    QString error;
    if (!certain) {
        try {
            if (!resolveNamed(e, scope, asTarget, false))
                error = QStringLiteral("Unknown identifier: %1").arg(site.name);
            else if (asTarget && !isAssignable(e->kind))
                error = e->kind == ExprKind::Literal ? QStringLiteral("Cannot assign to a constant")
                                                     : QStringLiteral("Left side cannot be assigned to");
            else
                fallback = std::move(e);
        } catch (const ScriptError& err) {
            error = err.message();
        }
    }
    e = wrapWith(candidates, std::move(fallback), error, site, scope);
}

void Resolver::resolveCallInWith(ExprPtr& e, Scope& scope, const WithCandidates& candidates, bool certain)
{
    Expr& call = *e;
    Expr site(ExprKind::Name, call.line, call.column);
    site.name = call.base->name;
    site.key = call.base->key;
    ExprPtr fallback;
    QString error;
    if (!certain) {
        ExprPtr target = std::move(call.base);
        try {
            if (resolveNamed(target, scope, false, true)) {
                checkCallee(target, call);
                fallback = std::move(target);
            } else {
                error = QStringLiteral("Unknown identifier: %1").arg(site.name);
            }
        } catch (const ScriptError& err) {
            error = err.message();
        }
    }
    ExprPtr node = wrapWith(candidates, std::move(fallback), error, site, scope);
    node->kids = std::move(call.kids); // the outermost node holds the arguments for every meaning
    node->parens = true;
    e = std::move(node);
}

// `OnClick := MiClick` inside `with`: a member MiClick wins over the script's procedure.
bool Resolver::resolveHandlerValue(ExprPtr& e, Scope& scope)
{
    if (e->kind != ExprKind::Name)
        return false;
    WithCandidates candidates;
    bool certain = !m_with.empty() && withCandidates(e->key, candidates);
    if (candidates.empty())
        return resolveRoutineRef(e, scope, true);
    int level = 0;
    const Symbol* s = scope.find(e->key, level);
    if (certain || !s || s->kind != Symbol::Kind::Routine || s->routine->isFunction)
        return false;
    Expr site(ExprKind::Name, e->line, e->column);
    site.name = e->name;
    site.key = e->key;
    ExprPtr fallback;
    QString error;
    try {
        resolveRoutineRef(e, scope, true);
        fallback = std::move(e);
    } catch (const ScriptError& err) {
        error = err.message();
    }
    e = wrapWith(candidates, std::move(fallback), error, site, scope);
    return true;
}

// A for loop's control variable is a variable of the routine: a with-value's member that only
// may exist does not hide it, and one that surely exists is refused.
void Resolver::resolveLoopVariable(ExprPtr& e, Scope& scope)
{
    WithCandidates candidates;
    bool member = e->kind == ExprKind::Name && !m_with.empty() && withCandidates(e->key, candidates);
    if (e->kind != ExprKind::Name || m_with.empty() || member) {
        resolveTarget(e, scope);
        return;
    }
    auto saved = std::exchange(m_with, {});
    resolveTarget(e, scope);
    m_with = std::move(saved);
}

} // namespace corvel::script
