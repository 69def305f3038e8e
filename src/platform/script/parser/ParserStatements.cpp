/*
 * Reads statements. parseStatement dispatches on the first token. Each compound form reads its
 * inner parts either one at a time through parseStatement or as lists through parseStatementList,
 * which stops at the closing tokens its caller names and leaves them unconsumed. Every statement
 * takes one Nesting level in parseStatement, so nested blocks and bodies count toward kMaxNesting
 * along with the expressions inside them. Loop and with bodies are kept in elseStmt, and the
 * second list of case, try-finally and try-except goes in other.
 */
#include "platform/script/parser/Parser.h"

namespace corvel::script {

// stmts := statement {';' statement}, up to one of the closing tokens
std::vector<StmtPtr> Parser::parseStatementList(Tok end1, Tok end2, Tok end3)
{
    std::vector<StmtPtr> list;
    for (;;) {
        // Tok::End in end2 or end3 means no second or third terminator; the terminator itself is
        // left for the caller to expect.
        if (check(end1) || (end2 != Tok::End && check(end2)) || (end3 != Tok::End && check(end3)))
            return list;
        // Text that runs out before a terminator is reported as a missing end1.
        if (check(Tok::End))
            unexpected(describe(end1));
        StmtPtr s = parseStatement();
        // Empty statements are dropped, so `begin ; ; end` yields an empty list.
        if (s->kind != StmtKind::Empty)
            list.push_back(std::move(s));
        // A ';' before the terminator is optional: `begin a; end` and `begin a end` give the same
        // list.
        if (accept(Tok::Semicolon))
            continue;
        if (check(end1) || (end2 != Tok::End && check(end2)) || (end3 != Tok::End && check(end3)))
            return list;
        // Two statements with no ';' between them, as in `a := 1 b := 2`, fail here.
        unexpected(describe(Tok::Semicolon));
    }
}

// statement := compound | if | case | for | while | repeat | try | raise | with | simple | (empty)
StmtPtr Parser::parseStatement()
{
    // One level per statement, which covers every compound, branch and loop body.
    Nesting nesting(*this);
    switch (peek().kind) {
    case Tok::Begin:
        return parseCompound();
    case Tok::If:
        return parseIf();
    case Tok::Case:
        return parseCase();
    case Tok::For:
        return parseFor();
    case Tok::While:
        return parseWhile();
    case Tok::Repeat:
        return parseRepeat();
    case Tok::Try:
        return parseTry();
    case Tok::Raise:
        return parseRaise();
    case Tok::With:
        return parseWith();
    case Tok::Identifier:
    case Tok::LParen:
        return parseSimpleStatement();
    case Tok::Semicolon:
    case Tok::End_:
    case Tok::Else:
    case Tok::Until:
    case Tok::Except:
    case Tok::Finally:
        // At these tokens an empty statement is made without consuming anything, so the caller
        // sees the token again.
        return std::make_unique<Stmt>(StmtKind::Empty, peek().line, peek().column);
    default:
        unexpected(QStringLiteral("statement"));
    }
}

// compound := 'begin' stmts 'end'
StmtPtr Parser::parseCompound()
{
    auto s = std::make_unique<Stmt>(StmtKind::Compound, peek().line, peek().column);
    expect(Tok::Begin);
    s->body = parseStatementList(Tok::End_);
    expect(Tok::End_);
    return s;
}

// if := 'if' expression 'then' statement ['else' statement]
// An else-if chain is read in a loop: it nests no deeper however long it is.
StmtPtr Parser::parseIf()
{
    auto first = std::make_unique<Stmt>(StmtKind::If, peek().line, peek().column);
    Stmt* s = first.get();
    for (;;) {
        expect(Tok::If);
        s->expr = parseExpression();
        expect(Tok::Then);
        // The then-branch is a full statement, so an inner `if` there takes the nearest `else` for
        // itself.
        s->thenStmt = parseStatement();
        if (!accept(Tok::Else))
            return first;
        if (!check(Tok::If)) {
            s->elseStmt = parseStatement();
            return first;
        }
        // Example: `if a then x else if b then y else z` builds If(a) whose elseStmt is If(b),
        // whose elseStmt is z. This loop reads it without recursion and without an extra Nesting
        // level.
        s->elseStmt = std::make_unique<Stmt>(StmtKind::If, peek().line, peek().column);
        s = s->elseStmt.get();
    }
}

// case := 'case' expression 'of' { label {',' label} ':' statement ';' } ['else' stmts] 'end'
StmtPtr Parser::parseCase()
{
    auto s = std::make_unique<Stmt>(StmtKind::Case, peek().line, peek().column);
    expect(Tok::Case);
    s->expr = parseExpression();
    expect(Tok::Of);
    // A case with no branches, such as `case x of end`, is accepted.
    while (!check(Tok::Else) && !check(Tok::End_)) {
        CaseBranch b;
        do {
            ExprPtr label = parseExpression();
            // Labels may be ranges: `1, 3..5: x` gives one branch with labels Literal 1 and
            // Range(3, 5).
            if (check(Tok::DotDot)) {
                auto range = std::make_unique<Expr>(ExprKind::Range, label->line, label->column);
                advance();
                range->kids.push_back(std::move(label));
                range->kids.push_back(parseExpression());
                label = std::move(range);
            }
            b.labels.push_back(std::move(label));
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        b.body = parseStatement();
        s->branches.push_back(std::move(b));
        // The last branch may omit its ';' before else or end.
        if (!accept(Tok::Semicolon))
            break;
    }
    if (accept(Tok::Else)) {
        s->hasElse = true;
        // Unlike a branch, the else part is a statement list.
        s->other = parseStatementList(Tok::End_);
    }
    expect(Tok::End_);
    return s;
}

// for := 'for' ident ':=' expression ('to' | 'downto') expression 'do' statement
//       | 'for' ident 'in' expression 'do' statement
StmtPtr Parser::parseFor()
{
    auto s = std::make_unique<Stmt>(StmtKind::For, peek().line, peek().column);
    expect(Tok::For);
    const Token& v = peek();
    s->target = std::make_unique<Expr>(ExprKind::Name, v.line, v.column);
    s->target->name = expectIdentifier();
    s->target->key = s->target->name.toLower();
    if (accept(Tok::In)) {
        s->kind = StmtKind::ForIn;
        s->expr = parseExpression();
        expect(Tok::Do);
        // The loop body goes in elseStmt, for for-in as for the counted form.
        s->elseStmt = parseStatement();
        return s;
    }
    expect(Tok::Assign);
    // expr holds the start value and expr2 the limit; downto records the direction.
    s->expr = parseExpression();
    if (accept(Tok::Downto))
        s->downto = true;
    else
        expect(Tok::To);
    s->expr2 = parseExpression();
    expect(Tok::Do);
    s->elseStmt = parseStatement();
    return s;
}

// while := 'while' expression 'do' statement
StmtPtr Parser::parseWhile()
{
    auto s = std::make_unique<Stmt>(StmtKind::While, peek().line, peek().column);
    expect(Tok::While);
    s->expr = parseExpression();
    expect(Tok::Do);
    // The loop body goes in elseStmt, as for `for`.
    s->elseStmt = parseStatement();
    return s;
}

// repeat := 'repeat' stmts 'until' expression
StmtPtr Parser::parseRepeat()
{
    auto s = std::make_unique<Stmt>(StmtKind::Repeat, peek().line, peek().column);
    expect(Tok::Repeat);
    // The repeat body is a list, so it needs no begin..end.
    s->body = parseStatementList(Tok::Until);
    expect(Tok::Until);
    s->expr = parseExpression();
    return s;
}

// try := 'try' stmts ('finally' stmts | 'except' (handlers ['else' stmts] | stmts)) 'end'
// handler := 'on' [ident ':'] ident 'do' statement ';'
StmtPtr Parser::parseTry()
{
    int line = peek().line, column = peek().column;
    expect(Tok::Try);
    // The try body stops at whichever of finally or except comes first.
    std::vector<StmtPtr> body = parseStatementList(Tok::Finally, Tok::Except);
    if (accept(Tok::Finally)) {
        auto s = std::make_unique<Stmt>(StmtKind::TryFinally, line, column);
        s->body = std::move(body);
        s->other = parseStatementList(Tok::End_);
        expect(Tok::End_);
        return s;
    }
    expect(Tok::Except);
    auto s = std::make_unique<Stmt>(StmtKind::TryExcept, line, column);
    s->body = std::move(body);
    if (checkWord("on")) {
        while (checkWord("on")) {
            Handler h;
            h.line = peek().line;
            h.column = peek().column;
            advance();
            QString first = expectIdentifier();
            // `on E: EFoo do` binds E and catches EFoo; `on EFoo do` catches without a variable.
            if (accept(Tok::Colon)) {
                h.varName = first;
                h.className = expectIdentifier();
            } else {
                h.className = first;
            }
            expect(Tok::Do);
            h.body = parseStatement();
            s->handlers.push_back(std::move(h));
            // The last handler may omit its ';'.
            if (!accept(Tok::Semicolon))
                break;
        }
        if (accept(Tok::Else)) {
            s->hasElse = true;
            s->other = parseStatementList(Tok::End_);
        }
    } else {
        // An except part without handlers is kept in other with hasElse set, the same fields that
        // an else after handlers uses.
        s->hasElse = true;
        s->other = parseStatementList(Tok::End_);
    }
    expect(Tok::End_);
    return s;
}

// raise := 'raise' [expression]
StmtPtr Parser::parseRaise()
{
    auto s = std::make_unique<Stmt>(StmtKind::Raise, peek().line, peek().column);
    expect(Tok::Raise);
    // A bare `raise` is recognised by a following token that ends or closes a statement; anything
    // else is read as the raised expression.
    if (!check(Tok::Semicolon) && !check(Tok::End_) && !check(Tok::Else) && !check(Tok::Except)
        && !check(Tok::Finally) && !check(Tok::Until))
        s->expr = parseExpression();
    return s;
}

// with := 'with' expression {',' expression} 'do' statement
StmtPtr Parser::parseWith()
{
    auto s = std::make_unique<Stmt>(StmtKind::With, peek().line, peek().column);
    expect(Tok::With);
    Nesting nesting(*this, 0); // each with-value is one more scope around the body
    do {
        nesting.deeper();
        s->parts.push_back(parseExpression());
    } while (accept(Tok::Comma));
    expect(Tok::Do);
    // The body goes in elseStmt after every with-value has taken its level.
    s->elseStmt = parseStatement();
    return s;
}

// simple := designator [':=' expression] | 'exit' ['(' expression ')'] | 'break' | 'continue'
StmtPtr Parser::parseSimpleStatement()
{
    const Token& t = peek();
    int line = t.line, column = t.column;
    // exit, break and continue are words, not tokens. They are taken as such only when the next
    // token is not ':=', '.' or '[', so `exit := 1` still assigns a variable named exit.
    if (t.kind == Tok::Identifier && peek(1).kind != Tok::Assign && peek(1).kind != Tok::Dot
        && peek(1).kind != Tok::LBracket) {
        if (t.key == QLatin1String("exit")) {
            advance();
            auto s = std::make_unique<Stmt>(StmtKind::Exit, line, column);
            // `exit(x)` stores x in expr; `exit` and `exit()` leave it empty.
            if (accept(Tok::LParen)) {
                if (!check(Tok::RParen))
                    s->expr = parseExpression();
                expect(Tok::RParen);
            }
            return s;
        }
        if (t.key == QLatin1String("break") || t.key == QLatin1String("continue")) {
            bool isBreak = t.key == QLatin1String("break");
            advance();
            return std::make_unique<Stmt>(isBreak ? StmtKind::Break : StmtKind::Continue, line, column);
        }
    }
    // Every other statement starts with a designator. A call statement keeps the designator itself
    // in expr: a Call node when parentheses were written, or, for example, a bare Name without
    // them.
    ExprPtr target = parseDesignator();
    if (accept(Tok::Assign)) {
        auto s = std::make_unique<Stmt>(StmtKind::Assign, line, column);
        s->target = std::move(target);
        s->expr = parseExpression();
        return s;
    }
    auto s = std::make_unique<Stmt>(StmtKind::Call, line, column);
    s->expr = std::move(target);
    return s;
}

} // namespace corvel::script
