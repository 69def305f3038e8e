/*
 * Turns the token list into the tree of a program. parseProgram reads the optional header and then
 * parseDeclarations, which hands each section and routine to its own reader; parseRoutine comes
 * back into parseDeclarations through parseRoutineBody for nested routines. All readers share one
 * cursor, m_pos, which peek, advance, accept and expect move. Every mismatch ends in fail, which
 * throws ScriptError with the routine named in m_routine and the token's position. Type, routine
 * and initial-value readers hold a Nesting guard, so m_depth grows with the tree and enterNesting
 * stops the parse before native recursion runs too deep.
 */
#include "platform/script/parser/Parser.h"

#include "platform/script/api/ScriptError.h"
#include "platform/script/limits/NativeStack.h"

namespace corvel::script {

Parser::Parser(std::vector<Token> tokens)
    : m_tokens(std::move(tokens))
{
}

const Token& Parser::peek(int ahead) const
{
    // Looking past the end clamps to the last token, so lookahead near the end of text keeps
    // seeing that token; the list must hold at least one token.
    size_t p = std::min(m_pos + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[p];
}

const Token& Parser::advance()
{
    // Returns the token it stood on. The cursor stays on the last token instead of running off, so
    // repeated checks for the end of text keep seeing the final token.
    const Token& t = m_tokens[m_pos];
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return t;
}

bool Parser::accept(Tok kind)
{
    if (!check(kind))
        return false;
    advance();
    return true;
}

const Token& Parser::expect(Tok kind)
{
    // unexpected never returns, so reaching advance means the token matched.
    if (!check(kind))
        unexpected(describe(kind));
    return advance();
}

QString Parser::expectIdentifier()
{
    if (!check(Tok::Identifier))
        unexpected(QStringLiteral("identifier"));
    // Returns the text as written; matching elsewhere in the parser goes by `key` rather than
    // `text`.
    return advance().text;
}

bool Parser::checkWord(const char* word) const
{
    // Contextual words are ordinary identifiers matched by the token's key against the given
    // lower-case word, so they stay usable as names everywhere else.
    return peek().kind == Tok::Identifier && peek().key == QLatin1String(word);
}

void Parser::fail(const QString& message, const Token& at)
{
    // The message carries m_routine, so an error inside a routine body names that routine.
    throw ScriptError(message, m_routine, at.line, at.column);
}

void Parser::unexpected(const QString& wanted)
{
    const Token& t = peek();
    // Identifiers are shown by their own text in quotes, other tokens by describe(); for example,
    // wanting a semicolon at an identifier `foo` gives "<description of the semicolon> expected
    // but 'foo' found".
    QString found = t.kind == Tok::Identifier ? QStringLiteral("'%1'").arg(t.text) : describe(t.kind);
    fail(QStringLiteral("%1 expected but %2 found").arg(wanted, found), t);
}

void Parser::enterNesting()
{
    // The depth is raised before the test, so the 257th level fails. The same message is used when
    // NativeStack::low() returns true, even before kMaxNesting is reached.
    if (++m_depth > kMaxNesting || NativeStack::low())
        fail(QStringLiteral("Nested too deeply (more than %1 levels)").arg(kMaxNesting), peek());
}

// program := ['program' ident ';'] ['uses' ident {',' ident} ';'] declarations ['begin' stmts 'end'] ['.']
std::unique_ptr<Block> Parser::parseProgram()
{
    auto block = std::make_unique<Block>();
    // The program name is read and dropped; only its syntax is checked.
    if (accept(Tok::Program)) {
        expectIdentifier();
        expect(Tok::Semicolon);
    }
    parseDeclarations(*block, true);
    if (accept(Tok::Begin)) {
        block->hasBody = true;
        block->body = parseStatementList(Tok::End_);
        // endLine records the line of the closing `end` before that token is consumed.
        block->endLine = peek().line;
        expect(Tok::End_);
        accept(Tok::Dot);
    } else if (check(Tok::End_) && peek(1).kind == Tok::Dot) {
        advance();
        advance();
    }
    // Anything left after the body, such as a second `begin`, is reported against the wanted end
    // of text.
    if (!check(Tok::End))
        unexpected(QStringLiteral("end of text"));
    return block;
}

// declarations := { 'uses' ... | 'const' ... | 'var' ... | 'type' ... | routine }
void Parser::parseDeclarations(Block& block, bool topLevel)
{
    // Sections may come in any order and repeat. The loop ends at the first token that starts none
    // of them, and the caller decides whether that token is allowed.
    for (;;) {
        // `uses` is read only at program level, and its unit names are dropped. Inside a routine
        // it falls through, and the body's expect(Tok::Begin) reports it.
        if (topLevel && accept(Tok::Uses)) {
            do
                expectIdentifier();
            while (accept(Tok::Comma));
            expect(Tok::Semicolon);
        } else if (accept(Tok::Const)) {
            parseConstSection(block);
        } else if (accept(Tok::Var)) {
            parseVarSection(block);
        } else if (accept(Tok::Type)) {
            parseTypeSection(block);
        } else if (check(Tok::Procedure) || check(Tok::Function)) {
            // The Decl keeps the position of the `procedure` or `function` keyword.
            Decl d { Decl::Kind::Routine, {}, {}, {}, {}, peek().line, peek().column };
            d.routine = parseRoutine();
            block.decls.push_back(std::move(d));
        } else {
            return;
        }
    }
}

// const_section := { ident [':' type] '=' expression ';' }
void Parser::parseConstSection(Block& block)
{
    // Each constant declares one name. The loop ends at the first token that is not an identifier,
    // such as the next section's keyword or `begin`.
    while (check(Tok::Identifier)) {
        Decl d { Decl::Kind::Const, {}, {}, {}, {}, peek().line, peek().column };
        d.names << expectIdentifier();
        if (accept(Tok::Colon))
            d.type = parseType();
        expect(Tok::Equal);
        // The declared type is passed on so that a typed array constant may be written as a
        // parenthesized list.
        d.value = parseInitialValue(d.type.get());
        expect(Tok::Semicolon);
        block.decls.push_back(std::move(d));
    }
}

// initial := expression | '(' initial {',' initial} ')' for array types
ExprPtr Parser::parseInitialValue(const TypeSpec* type)
{
    Nesting nesting(*this);
    // Only an array type followed by '(' reads a list. Otherwise '(' starts an ordinary
    // parenthesized expression, so an untyped `(1 + 2)` stays arithmetic.
    if (!type || type->kind != TypeSpec::Kind::Array || !check(Tok::LParen))
        return parseExpression();
    // The list reuses a SetCtor node whose kids are the element values in order.
    auto list = std::make_unique<Expr>(ExprKind::SetCtor, peek().line, peek().column);
    expect(Tok::LParen);
    // Bounds hold two expressions per dimension, so more than two means more than one dimension.
    const TypeSpec* element = type->bounds.size() > 2 ? type : type->element.get();
    TypeSpec inner;
    // Example: array[1..2, 1..3] of Integer has four bounds. inner gets two null bounds, so each
    // row is read against a one-dimension array whose element is null, and its three values are
    // read as plain expressions: ((1,2,3),(4,5,6)). inner lives on this frame and is used only by
    // the recursive calls below.
    if (type->bounds.size() > 2) { // array[a..b, c..d]: the rows are arrays of the remaining bounds
        inner.kind = TypeSpec::Kind::Array;
        for (size_t i = 2; i < type->bounds.size(); ++i)
            inner.bounds.push_back(nullptr);
        element = &inner;
    }
    // Each element recurses with the element type, so nested '(' lists follow the array's shape. A
    // trailing comma fails because the next element then meets ')'.
    do
        list->kids.push_back(parseInitialValue(element));
    while (accept(Tok::Comma));
    expect(Tok::RParen);
    return list;
}

// var_section := { ident {',' ident} [':' type] ['=' expression] ';' }
void Parser::parseVarSection(Block& block)
{
    // Several names share one optional type and one optional initial value in a single Decl.
    while (check(Tok::Identifier)) {
        Decl d { Decl::Kind::Var, {}, {}, {}, {}, peek().line, peek().column };
        do
            d.names << expectIdentifier();
        while (accept(Tok::Comma));
        if (accept(Tok::Colon))
            d.type = parseType();
        if (accept(Tok::Equal))
            d.value = parseInitialValue(d.type.get());
        expect(Tok::Semicolon);
        block.decls.push_back(std::move(d));
    }
}

// type_section := { ident '=' type ';' }
void Parser::parseTypeSection(Block& block)
{
    while (check(Tok::Identifier)) {
        Decl d { Decl::Kind::Type, {}, {}, {}, {}, peek().line, peek().column };
        d.names << expectIdentifier();
        expect(Tok::Equal);
        d.type = parseType();
        expect(Tok::Semicolon);
        block.decls.push_back(std::move(d));
    }
}

// type := ident | 'string' | 'array' ['[' range {',' range} ']'] 'of' type | record
//       | 'set' 'of' type | '(' ident {',' ident} ')' | constant '..' constant | '^' ident
TypeSpecPtr Parser::parseType()
{
    Nesting nesting(*this);
    auto t = std::make_unique<TypeSpec>();
    t->line = peek().line;
    t->column = peek().column;
    // Bounds are pushed in pairs, low then high for each dimension; without brackets the bounds
    // stay empty.
    if (accept(Tok::Array)) {
        t->kind = TypeSpec::Kind::Array;
        if (accept(Tok::LBracket)) {
            do {
                t->bounds.push_back(parseSimpleExpression());
                expect(Tok::DotDot);
                t->bounds.push_back(parseSimpleExpression());
            } while (accept(Tok::Comma));
            expect(Tok::RBracket);
        }
        expect(Tok::Of);
        // `array of const` gets an element TypeSpec left at its defaults instead of a parsed type.
        if (accept(Tok::Const)) {
            t->element = std::make_unique<TypeSpec>();
        } else {
            t->element = parseType();
        }
        return t;
    }
    if (check(Tok::Record))
        return parseRecordType();
    // Raised before any token is consumed, so the error points at `class`.
    if (check(Tok::Class))
        fail(QStringLiteral("Script classes are not supported"), peek());
    if (accept(Tok::Set)) {
        t->kind = TypeSpec::Kind::Set;
        expect(Tok::Of);
        t->element = parseType();
        return t;
    }
    // `^Name` keeps only the target name, and its kind stays at its default, the same shape as a
    // plain named type.
    if (accept(Tok::Caret)) {
        t->name = expectIdentifier();
        return t;
    }
    if (accept(Tok::LParen)) {
        t->kind = TypeSpec::Kind::Enum;
        do
            t->fieldNames << expectIdentifier();
        while (accept(Tok::Comma));
        expect(Tok::RParen);
        return t;
    }
    // An identifier followed by '..' is the lower bound of a subrange such as `Low..High`, so it
    // falls through to the subrange reader below.
    if (check(Tok::Identifier) && peek(1).kind != Tok::DotDot) {
        t->name = advance().text;
        // The length in `string[n]` is parsed for its syntax and then discarded; the
        // case-insensitive compare also accepts `String[...]`.
        if (t->name.compare(QLatin1String("string"), Qt::CaseInsensitive) == 0 && accept(Tok::LBracket)) {
            parseExpression();
            expect(Tok::RBracket);
        }
        return t;
    }
    // Any other token starts a subrange such as `1..10`, whose two ends go into bounds.
    t->kind = TypeSpec::Kind::Subrange;
    t->bounds.push_back(parseSimpleExpression());
    expect(Tok::DotDot);
    t->bounds.push_back(parseSimpleExpression());
    return t;
}

// record := 'record' { ident {',' ident} ':' type ';' } 'end'
TypeSpecPtr Parser::parseRecordType()
{
    auto t = std::make_unique<TypeSpec>();
    t->kind = TypeSpec::Kind::Record;
    t->line = peek().line;
    t->column = peek().column;
    expect(Tok::Record);
    while (check(Tok::Identifier)) {
        QStringList names;
        do
            names << expectIdentifier();
        while (accept(Tok::Comma));
        expect(Tok::Colon);
        // For `a, b: array of Integer;` the type tokens are read once per name by rewinding the
        // cursor to `at`, because each TypeSpec belongs to exactly one field.
        size_t at = m_pos;
        for (int i = 0; i < names.size(); ++i) {
            m_pos = at; // each field gets its own copy of the type
            t->fieldNames << names[i];
            t->fieldTypes.push_back(parseType());
        }
        // The last field may omit its ';', and then `end` must follow.
        if (!accept(Tok::Semicolon))
            break;
    }
    expect(Tok::End_);
    return t;
}

// routine := ('procedure' | 'function') ident [params] [':' type] ';' ('forward' ';' | body ';')
std::unique_ptr<RoutineDecl> Parser::parseRoutine()
{
    Nesting nesting(*this);
    auto r = std::make_unique<RoutineDecl>();
    // The caller has already checked the keyword, so advance consumes `procedure` or `function`.
    r->isFunction = advance().kind == Tok::Function;
    r->line = peek().line;
    r->column = peek().column;
    r->name = expectIdentifier();
    if (check(Tok::Dot))
        fail(QStringLiteral("Methods of script classes are not supported"), peek());
    if (accept(Tok::LParen)) {
        if (!check(Tok::RParen))
            parseParams(*r);
        expect(Tok::RParen);
    }
    // A function may omit its result type. A procedure's ':' is not accepted here and fails at the
    // expect that follows.
    if (r->isFunction && accept(Tok::Colon))
        r->resultType = parseType();
    expect(Tok::Semicolon);
    // These directives are skipped along with their ';' and leave no trace in the tree; `forward`
    // is recognised only after them.
    while (checkWord("overload") || checkWord("stdcall") || checkWord("register")) {
        advance();
        expect(Tok::Semicolon);
    }
    if (checkWord("forward")) {
        advance();
        expect(Tok::Semicolon);
        r->isForward = true;
        return r;
    }
    // Swapped so that errors inside the body name this routine, and restored so that the enclosing
    // routine's name applies to the rest of its text.
    QString outer = std::exchange(m_routine, r->name);
    r->block = parseRoutineBody();
    m_routine = outer;
    expect(Tok::Semicolon);
    return r;
}

// params := param_group {';' param_group}
// param_group := ['var' | 'const' | 'out'] ident {',' ident} [':' type] ['=' expression]
void Parser::parseParams(RoutineDecl& r)
{
    do {
        // The mode keyword applies to every name in the group.
        ParamMode mode = ParamMode::Value;
        if (accept(Tok::Var))
            mode = ParamMode::Var;
        else if (accept(Tok::Const))
            mode = ParamMode::Const;
        else if (accept(Tok::Out))
            mode = ParamMode::Out;
        // first marks where this group's names begin in r.params.
        size_t first = r.params.size();
        do {
            ParamDecl p;
            p.line = peek().line;
            p.column = peek().column;
            p.name = expectIdentifier();
            p.mode = mode;
            r.params.push_back(std::move(p));
        } while (accept(Tok::Comma));
        TypeSpec* type = nullptr;
        if (accept(Tok::Colon)) {
            // typeStore owns the group's type, and every parameter of the group points at that one
            // TypeSpec; an untyped group leaves them null.
            r.typeStore.push_back(parseType());
            type = r.typeStore.back().get();
        }
        ExprPtr def;
        if (accept(Tok::Equal))
            def = parseExpression();
        for (size_t i = first; i < r.params.size(); ++i) {
            r.params[i].type = type;
            // Only the group's last parameter gets the default: in `a, b: Integer = 0`, b gets it
            // and a has none.
            if (def && i + 1 == r.params.size())
                r.params[i].defaultValue = std::move(def);
        }
    } while (accept(Tok::Semicolon));
}

// body := declarations 'begin' stmts 'end'
std::unique_ptr<Block> Parser::parseRoutineBody()
{
    auto block = std::make_unique<Block>();
    // Unlike the program, a routine allows no `uses` and must have a `begin` body.
    parseDeclarations(*block, false);
    expect(Tok::Begin);
    block->hasBody = true;
    block->body = parseStatementList(Tok::End_);
    block->endLine = peek().line;
    expect(Tok::End_);
    return block;
}

} // namespace corvel::script
