#include "platform/script/resolver/Resolver.h"

#include "platform/script/api/ScriptError.h"

#include <unordered_map>

namespace corvel::script {

namespace {

Ptr<TypeDesc> builtinType(const QString& key)
{
    using K = TypeDesc::Kind;
    static const QHash<QString, K> table = {
        { QStringLiteral("integer"), K::Integer },
        { QStringLiteral("int64"), K::Integer },
        { QStringLiteral("cardinal"), K::Integer },
        { QStringLiteral("word"), K::Integer },
        { QStringLiteral("byte"), K::Integer },
        { QStringLiteral("smallint"), K::Integer },
        { QStringLiteral("shortint"), K::Integer },
        { QStringLiteral("longint"), K::Integer },
        { QStringLiteral("longword"), K::Integer },
        { QStringLiteral("uint64"), K::Integer },
        { QStringLiteral("nativeint"), K::Integer },
        { QStringLiteral("double"), K::Double },
        { QStringLiteral("extended"), K::Double },
        { QStringLiteral("currency"), K::Double },
        { QStringLiteral("single"), K::Double },
        { QStringLiteral("real"), K::Double },
        { QStringLiteral("string"), K::String },
        { QStringLiteral("ansistring"), K::String },
        { QStringLiteral("widestring"), K::String },
        { QStringLiteral("unicodestring"), K::String },
        { QStringLiteral("shortstring"), K::String },
        { QStringLiteral("char"), K::String },
        { QStringLiteral("ansichar"), K::String },
        { QStringLiteral("widechar"), K::String },
        { QStringLiteral("boolean"), K::Boolean },
        { QStringLiteral("bytebool"), K::Boolean },
        { QStringLiteral("wordbool"), K::Boolean },
        { QStringLiteral("longbool"), K::Boolean },
        { QStringLiteral("tdatetime"), K::DateTime },
        { QStringLiteral("tdate"), K::DateTime },
        { QStringLiteral("ttime"), K::DateTime },
        { QStringLiteral("variant"), K::Variant },
        { QStringLiteral("olevariant"), K::Variant },
        { QStringLiteral("pointer"), K::Variant },
        { QStringLiteral("tobject"), K::Object },
        { QStringLiteral("tvarrec"), K::Variant },
    };
    auto it = table.constFind(key);
    if (it == table.constEnd())
        return {};
    return makePtr<TypeDesc>(it.value(), key);
}

} // namespace

Resolver::Resolver(Program& program, const HostRegistry& host, ConstantEvaluator evaluate)
    : m_program(program)
    , m_host(host)
    , m_evaluate(std::move(evaluate))
{
}

void Resolver::fail(const QString& message, int line, int column)
{
    throw ScriptError(message, m_routineName, line, column);
}

void Resolver::resolve()
{
    m_scopes.push_back(std::make_unique<Scope>());
    m_global = m_scopes.back().get();
    declareBlock(*m_program.ast, *m_global);
    resolveRoutineBodies(*m_program.ast, *m_global);
    m_routineName.clear();
    resolveStmts(m_program.ast->body, *m_global);
    for (const auto& r : m_program.routines)
        if (!r->defined)
            fail(QStringLiteral("Unsatisfied forward declaration: %1").arg(r->name), r->line, r->column);
}

int Resolver::allocateSlot(Scope& scope, const Value& initial)
{
    if (scope.level == 0) {
        m_program.globals.push_back(initial);
        return int(m_program.globals.size()) - 1;
    }
    scope.routine->slotDefaults.push_back(initial);
    return scope.routine->frameSize++;
}

qint64 Resolver::constantInt(ExprPtr& e, Scope& scope)
{
    resolveExpr(e, scope);
    Value v = m_evaluate(*e);
    if (v.isString() && v.asString().size() == 1)
        return v.asString()[0].unicode();
    return v.toInt();
}

Ptr<TypeDesc> Resolver::buildType(const TypeSpec* typeSpec, Scope& scope)
{
    if (!typeSpec)
        return {};
    using K = TypeDesc::Kind;
    switch (typeSpec->kind) {
    case TypeSpec::Kind::Named: {
        if (typeSpec->name.isEmpty())
            return {};
        QString key = typeSpec->name.toLower();
        int level;
        if (const Symbol* s = scope.find(key, level); s && s->kind == Symbol::Kind::Type)
            return s->type;
        if (auto t = builtinType(key))
            return t;
        if (auto t = m_host.findType(key))
            return t;
        if (const ScriptClass* c = m_host.findClass(key)) {
            auto t = makePtr<TypeDesc>(K::Object, typeSpec->name);
            t->scriptClass = c;
            return t;
        }
        fail(QStringLiteral("Unknown type: %1").arg(typeSpec->name), typeSpec->line, typeSpec->column);
    }
    case TypeSpec::Kind::String:
        return makePtr<TypeDesc>(K::String);
    case TypeSpec::Kind::Subrange:
        return makePtr<TypeDesc>(K::Integer);
    case TypeSpec::Kind::Set:
        return makePtr<TypeDesc>(K::Set);
    case TypeSpec::Kind::Enum: {
        for (int i = 0; i < typeSpec->fieldNames.size(); ++i) {
            Symbol s;
            s.kind = Symbol::Kind::Const;
            s.value = Value(qint64(i));
            scope.names.insert(typeSpec->fieldNames[i].toLower(), s);
        }
        return makePtr<TypeDesc>(K::Integer);
    }
    case TypeSpec::Kind::Record: {
        auto t = makePtr<TypeDesc>(K::Record);
        for (size_t i = 0; i < typeSpec->fieldTypes.size(); ++i) {
            t->fieldNames << typeSpec->fieldNames[int(i)];
            t->fieldKeys << typeSpec->fieldNames[int(i)].toLower();
            t->fieldTypes.push_back(buildType(typeSpec->fieldTypes[i].get(), scope));
        }
        return t;
    }
    case TypeSpec::Kind::Array: {
        Ptr<TypeDesc> element = buildType(typeSpec->element.get(), scope);
        if (typeSpec->bounds.empty()) {
            auto t = makePtr<TypeDesc>(K::DynArray);
            t->element = element;
            return t;
        }
        auto& bounds = const_cast<TypeSpec*>(typeSpec)->bounds;
        for (size_t i = bounds.size(); i >= 2; i -= 2) {
            auto t = makePtr<TypeDesc>(K::StaticArray);
            t->low = constantInt(bounds[i - 2], scope);
            t->high = constantInt(bounds[i - 1], scope);
            if (t->high - t->low > 10'000'000)
                fail(QStringLiteral("Array too large"), typeSpec->line, typeSpec->column);
            t->element = element;
            element = t;
        }
        return element;
    }
    }
    return {};
}

void Resolver::declareBlock(Block& block, Scope& scope)
{
    for (Decl& d : block.decls) {
        switch (d.kind) {
        case Decl::Kind::Const: {
            resolveExpr(d.value, scope);
            Symbol s;
            s.kind = Symbol::Kind::Const;
            s.value = m_evaluate(*d.value);
            if (auto t = buildType(d.type.get(), scope); t && !t->isVariant())
                s.value = t->coerce(s.value);
            scope.names.insert(d.names[0].toLower(), s);
            break;
        }
        case Decl::Kind::Type: {
            Symbol s;
            s.kind = Symbol::Kind::Type;
            s.type = buildType(d.type.get(), scope);
            if (!s.type)
                s.type = makePtr<TypeDesc>(TypeDesc::Kind::Variant);
            s.type->name = d.names[0];
            scope.names.insert(d.names[0].toLower(), s);
            break;
        }
        case Decl::Kind::Var: {
            Ptr<TypeDesc> type = buildType(d.type.get(), scope);
            Value initial = type ? type->defaultValue() : Value();
            if (d.value) {
                resolveExpr(d.value, scope);
                initial = m_evaluate(*d.value);
                if (type && !type->isVariant())
                    initial = type->coerce(initial);
            }
            for (const QString& name : d.names) {
                QString key = name.toLower();
                if (scope.names.contains(key))
                    fail(QStringLiteral("Identifier redeclared: %1").arg(name), d.line, d.column);
                Symbol s;
                s.kind = Symbol::Kind::Var;
                s.type = type && !type->isVariant() ? type : Ptr<TypeDesc>();
                s.slot = allocateSlot(scope, initial);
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
    r->level = scope.level + 1;
    r->line = decl.line;
    r->column = decl.column;
    for (ParamDecl& p : decl.params) {
        Routine::Param param;
        param.name = p.name;
        param.mode = p.mode;
        param.type = buildType(p.type, scope);
        if (param.type && param.type->isVariant())
            param.type = {};
        param.slot = int(r->params.size());
        if (p.defaultValue) {
            resolveExpr(p.defaultValue, scope);
            param.hasDefault = true;
            param.defaultValue = m_evaluate(*p.defaultValue);
        } else {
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
        r->resultSlot = r->frameSize++;
        r->slotDefaults.push_back(r->resultType ? r->resultType->defaultValue() : Value());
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
        if (d.kind != Decl::Kind::Routine || d.routine->isForward)
            continue;
        int level;
        const Symbol* s = scope.find(d.routine->name.toLower(), level);
        resolveRoutine(*s->routine, scope);
    }
}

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
    m_with = std::move(savedWith);
    m_loops = savedLoops;
    m_routineName = saved;
}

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

void Resolver::checkArgs(const QString& name, size_t count, int minArgs, int maxArgs, const Expr& at)
{
    if (int(count) < minArgs)
        fail(QStringLiteral("Not enough actual parameters for %1").arg(name), at.line, at.column);
    if (maxArgs >= 0 && int(count) > maxArgs)
        fail(QStringLiteral("Too many actual parameters for %1").arg(name), at.line, at.column);
}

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
