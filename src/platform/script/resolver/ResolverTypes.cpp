/*
 * Turns parsed type specs into TypeDesc values and folds `Low`/`High` of type names into
 * constants. A named type is looked up first in the scope, then in a fixed table of builtin names,
 * then among host types and host classes. Ordinal types carry first/last bounds stored as values
 * of their own kind. Subranges and array bounds are computed by resolving their expressions and
 * running them through the m_evaluate callback. Records and static arrays count their cells and
 * stop at CellBudget::kMaxTypeCells.
 */
#include "platform/script/resolver/Resolver.h"

#include "platform/script/value/CellBudget.h"
#include "platform/script/value/ValueError.h"

#include <limits>

namespace corvel::script {

namespace {

using K = TypeDesc::Kind;

// Bounds take the type's own kind: a Char-like String type keeps one-character strings, so 97
// becomes "a"; Boolean 0 and 1 become false and true; every other kind keeps the integer.
Value ordinalValue(K kind, qint64 v)
{
    if (kind == K::String)
        return Value(QString(QChar(char16_t(v))));
    if (kind == K::Boolean)
        return Value(v != 0);
    return Value(v);
}

void setRange(TypeDesc& t, qint64 first, qint64 last)
{
    t.first = ordinalValue(t.kind, first);
    t.last = ordinalValue(t.kind, last);
}

Ptr<TypeDesc> builtinType(const QString& key)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    struct Entry {
        K kind;
        qint64 first = 0;
        qint64 last = -1; // before first: not an ordinal type
    };
    // Keys are lowercase, so callers pass the lowered name. Char types are String kind with a
    // range, so `Low(Char)` yields a one-character string. uint64 stops at the qint64 maximum.
    static const QHash<QString, Entry> table = {
        { QStringLiteral("integer"), { K::Integer, -2147483648LL, 2147483647 } },
        { QStringLiteral("longint"), { K::Integer, -2147483648LL, 2147483647 } },
        { QStringLiteral("int64"), { K::Integer, kMin, kMax } },
        { QStringLiteral("nativeint"), { K::Integer, kMin, kMax } },
        { QStringLiteral("uint64"), { K::Integer, 0, kMax } },
        { QStringLiteral("cardinal"), { K::Integer, 0, 4294967295LL } },
        { QStringLiteral("longword"), { K::Integer, 0, 4294967295LL } },
        { QStringLiteral("word"), { K::Integer, 0, 65535 } },
        { QStringLiteral("byte"), { K::Integer, 0, 255 } },
        { QStringLiteral("smallint"), { K::Integer, -32768, 32767 } },
        { QStringLiteral("shortint"), { K::Integer, -128, 127 } },
        { QStringLiteral("double"), { K::Double } },
        { QStringLiteral("extended"), { K::Double } },
        { QStringLiteral("currency"), { K::Double } },
        { QStringLiteral("single"), { K::Double } },
        { QStringLiteral("real"), { K::Double } },
        { QStringLiteral("string"), { K::String } },
        { QStringLiteral("ansistring"), { K::String } },
        { QStringLiteral("widestring"), { K::String } },
        { QStringLiteral("unicodestring"), { K::String } },
        { QStringLiteral("shortstring"), { K::String } },
        { QStringLiteral("char"), { K::String, 0, 65535 } },
        { QStringLiteral("widechar"), { K::String, 0, 65535 } },
        { QStringLiteral("ansichar"), { K::String, 0, 255 } },
        { QStringLiteral("boolean"), { K::Boolean, 0, 1 } },
        { QStringLiteral("bytebool"), { K::Boolean, 0, 1 } },
        { QStringLiteral("wordbool"), { K::Boolean, 0, 1 } },
        { QStringLiteral("longbool"), { K::Boolean, 0, 1 } },
        { QStringLiteral("tdatetime"), { K::DateTime } },
        { QStringLiteral("tdate"), { K::DateTime } },
        { QStringLiteral("ttime"), { K::DateTime } },
        { QStringLiteral("variant"), { K::Variant } },
        { QStringLiteral("olevariant"), { K::Variant } },
        { QStringLiteral("pointer"), { K::Variant } },
        { QStringLiteral("tobject"), { K::Object } },
        { QStringLiteral("tvarrec"), { K::Variant } },
    };
    auto it = table.constFind(key);
    if (it == table.constEnd())
        return {};
    // Each call builds a new TypeDesc that carries the key as its name.
    auto t = makePtr<TypeDesc>(it->kind, key);
    // Non-ordinal entries such as double keep first 0 and last -1, so no range is set and first
    // stays empty; resolveTypeBound tests exactly that emptiness.
    if (it->last >= it->first)
        setRange(*t, it->first, it->last);
    return t;
}

} // namespace

Value Resolver::constantValue(ExprPtr& e, Scope& scope)
{
    // The expression is resolved first so that its names are turned into the nodes the m_evaluate
    // callback then computes.
    resolveExpr(e, scope);
    return m_evaluate(*e);
}

qint64 Resolver::ordinalOf(const Value& v, const Expr& at)
{
    // A one-character string counts by its UTF-16 code unit, e.g. 'A' gives 65, which lets
    // 'a'..'z' serve as bounds. A ValueError from toInt is reported at the position of the
    // expression.
    if (v.isString() && v.asString().size() == 1)
        return v.asString()[0].unicode();
    try {
        return v.toInt();
    } catch (const ValueError& error) {
        fail(error.message, at.line, at.column);
    }
}

qint64 Resolver::constantInt(ExprPtr& e, Scope& scope)
{
    Value v = constantValue(e, scope);
    return ordinalOf(v, *e);
}

Ptr<TypeDesc> Resolver::builtinOrHostType(const QString& key, const QString& name)
{
    // Builtin names come first, then host types; a host class becomes an Object type that keeps
    // the spelling the script used.
    if (auto t = builtinType(key))
        return t;
    if (auto t = m_host.findType(key))
        return t;
    if (const ScriptClass* c = m_host.findClass(key)) {
        auto t = makePtr<TypeDesc>(K::Object, name);
        t->scriptClass = c;
        return t;
    }
    return {};
}

Ptr<TypeDesc> Resolver::buildType(const TypeSpec* typeSpec, Scope& scope)
{
    if (!typeSpec)
        return {};
    switch (typeSpec->kind) {
    case TypeSpec::Kind::Named: {
        if (typeSpec->name.isEmpty())
            return {};
        QString key = typeSpec->name.toLower();
        int level;
        // A type declared in scope shadows a builtin of the same name, while a symbol of any other
        // kind falls through to the builtins.
        if (const Symbol* s = scope.find(key, level); s && s->kind == Symbol::Kind::Type)
            return s->type;
        if (auto t = builtinOrHostType(key, typeSpec->name))
            return t;
        fail(QStringLiteral("Unknown type: %1").arg(typeSpec->name), typeSpec->line, typeSpec->column);
    }
    case TypeSpec::Kind::String:
        return makePtr<TypeDesc>(K::String);
    case TypeSpec::Kind::Subrange:
        return subrangeType(*typeSpec, scope);
    case TypeSpec::Kind::Set: {
        auto t = makePtr<TypeDesc>(K::Set);
        // The element may be null when the spec carries no element type.
        t->element = buildType(typeSpec->element.get(), scope);
        return t;
    }
    case TypeSpec::Kind::Enum: {
        // Members become Const symbols 0..n-1 in the declaring scope: (Red, Green, Blue) gives Red
        // = 0 and Blue = 2, and the type's range is 0..2. A repeated name is overwritten by
        // QHash::insert.
        const int n = int(typeSpec->fieldNames.size());
        for (int i = 0; i < n; ++i) {
            Symbol s;
            s.kind = Symbol::Kind::Const;
            s.value = Value(qint64(i));
            scope.names.insert(typeSpec->fieldNames[i].toLower(), s);
        }
        auto t = makePtr<TypeDesc>(K::Integer);
        setRange(*t, 0, n - 1);
        return t;
    }
    case TypeSpec::Kind::Record:
        return recordType(*typeSpec, scope);
    case TypeSpec::Kind::Array:
        return arrayType(*typeSpec, scope);
    }
    return {};
}

// `1..10` is an integer type, `'a'..'z'` a Char type.
Ptr<TypeDesc> Resolver::subrangeType(const TypeSpec& typeSpec, Scope& scope)
{
    // The const_cast is needed because constantValue resolves through an ExprPtr&, and resolving
    // may replace the bound nodes.
    auto& bounds = const_cast<TypeSpec&>(typeSpec).bounds;
    Value low = constantValue(bounds[0], scope);
    Value high = constantValue(bounds[1], scope);
    auto isChar = [](const Value& v) { return v.isString() && v.asString().size() == 1; };
    // Both bounds must be single characters to give a Char type; 'a'..200 becomes an Integer range
    // 97..200.
    auto t = makePtr<TypeDesc>(isChar(low) && isChar(high) ? K::String : K::Integer);
    setRange(*t, ordinalOf(low, *bounds[0]), ordinalOf(high, *bounds[1]));
    return t;
}

Ptr<TypeDesc> Resolver::recordType(const TypeSpec& typeSpec, Scope& scope)
{
    auto t = makePtr<TypeDesc>(K::Record);
    // A field with no type counts as one cell. The cap is checked after every field, so it stops
    // at the first field that crosses it.
    t->cells = 0;
    for (size_t i = 0; i < typeSpec.fieldTypes.size(); ++i) {
        t->fieldNames << typeSpec.fieldNames[int(i)];
        t->fieldKeys << typeSpec.fieldNames[int(i)].toLower();
        t->fieldTypes.push_back(buildType(typeSpec.fieldTypes[i].get(), scope));
        t->cells += t->fieldTypes.back() ? t->fieldTypes.back()->cells : 1;
        if (t->cells > CellBudget::kMaxTypeCells)
            fail(QStringLiteral("Record too large"), typeSpec.line, typeSpec.column);
    }
    return t;
}

// `array[1..2, 1..3] of T` is `array[1..2] of array[1..3] of T`. The cap is on the cells of
// the whole type, so no dimension or nesting escapes it.
Ptr<TypeDesc> Resolver::arrayType(const TypeSpec& typeSpec, Scope& scope)
{
    Ptr<TypeDesc> element = buildType(typeSpec.element.get(), scope);
    // With no bounds the array is dynamic and no cell count is set.
    if (typeSpec.bounds.empty()) {
        auto t = makePtr<TypeDesc>(K::DynArray);
        t->element = element;
        return t;
    }
    auto& bounds = const_cast<TypeSpec&>(typeSpec).bounds;
    // Pairs are consumed from the last one: for [1..2, 1..3] of a one-cell T, the loop builds 1..3
    // of T with 3 cells, then 1..2 of that with 2 * 3 = 6 cells.
    for (size_t i = bounds.size(); i >= 2; i -= 2) {
        auto t = makePtr<TypeDesc>(K::StaticArray);
        t->low = constantInt(bounds[i - 2], scope);
        t->high = constantInt(bounds[i - 1], scope);
        t->element = element;
        const qint64 each = element ? element->cells : 1;
        const qint64 count = t->count();
        // The count is checked alone first, and max(each, 1) keeps an element of zero cells from
        // letting any count through.
        if (count > CellBudget::kMaxTypeCells
            || count * std::max<qint64>(each, 1) > CellBudget::kMaxTypeCells)
            fail(QStringLiteral("Array too large"), typeSpec.line, typeSpec.column);
        t->cells = count * each;
        element = t;
    }
    return element;
}

// The type a plain name stands for, or null when the name means something else.
Ptr<TypeDesc> Resolver::typeNamed(const QString& key, const QString& name, Scope& scope)
{
    int level;
    // A symbol of any kind in scope decides the question, so a variable named like a builtin type
    // hides that type.
    if (const Symbol* s = scope.find(key, level))
        return s->kind == Symbol::Kind::Type ? s->type : Ptr<TypeDesc>();
    // Host variables, objects, constants and functions also give the name another meaning.
    if (m_host.findVariable(key) || m_host.findObject(key) >= 0 || m_host.findConstant(key)
        || m_host.findFunction(key))
        return {};
    return builtinOrHostType(key, name);
}

// `Low(T)` and `High(T)` of a type name are constants: the bounds of an ordinal type, of a
// set's members, or of a static array's index.
bool Resolver::resolveTypeBound(ExprPtr& e, Scope& scope)
{
    const Expr& call = *e;
    // Only `Low(X)` or `High(X)` with one plain name argument is folded; the keys are already
    // lowercase.
    if (call.base->kind != ExprKind::Name || call.kids.size() != 1 || call.kids[0]->kind != ExprKind::Name)
        return false;
    const QString& fn = call.base->key;
    const bool high = fn == QLatin1String("high");
    if (!high && fn != QLatin1String("low"))
        return false;
    int level;
    WithCandidates candidates;
    const Expr& arg = *call.kids[0];
    // If low or high is declared in scope, or any with-value might have a member called fn or
    // arg.key, the expression stays an ordinary call. The empty-candidates check also catches
    // members that only might exist.
    if (scope.find(fn, level) || withCandidates(fn, candidates) || withCandidates(arg.key, candidates)
        || !candidates.empty())
        return false;
    Ptr<TypeDesc> t = typeNamed(arg.key, arg.name, scope);
    if (!t)
        return false;
    Value bound;
    // A static array gives its integer index bounds.
    if (t->kind == K::StaticArray) {
        bound = Value(high ? t->high : t->low);
    } else {
        // A Set gives its element's range. Non-ordinal types such as Double have an empty first
        // and are refused.
        const TypeDesc* ordinal = t->kind == K::Set ? t->element.get() : t.get();
        if (!ordinal || ordinal->first.isEmpty())
            fail(QStringLiteral("Ordinal type required"), arg.line, arg.column);
        bound = high ? ordinal->last : ordinal->first;
    }
    // The call is replaced by a literal at the call's position, so the bound is a constant from
    // here on.
    auto literal = std::make_unique<Expr>(ExprKind::Literal, call.line, call.column);
    literal->value = std::move(bound);
    e = std::move(literal);
    return true;
}

} // namespace corvel::script
