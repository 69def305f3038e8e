/*
 * Reads expressions at three precedence levels, relational above adding above multiplying, down to
 * factors and designators. parseExpression, parseSimpleExpression and parseTerm each read a first
 * operand and call the noinline loops parseRelations or parseOperands only when an operator of
 * their level follows. Those loops gather the level's operands in a ChainBuilder, which gives one
 * Binary or Chain node per level. Depth is counted by Nesting guards: one level per expression,
 * which covers every parenthesis, and one per unary operator, per is/as and per designator
 * selector.
 */
#include "platform/script/parser/Parser.h"

namespace corvel::script {

namespace {

// The operands of one precedence level, left to right. One operator makes a Binary, more make a
// Chain, so that a long sum is built and walked without a native frame per operand.
class ChainBuilder {
public:
    explicit ChainBuilder(ExprPtr first)
        : m_first(std::move(first))
    {
    }

    // The node takes the position of the first operator, not of the left operand.
    void add(BinOp op, ExprPtr right, const Token& at)
    {
        if (m_ops.empty()) {
            m_line = at.line;
            m_column = at.column;
        }
        m_ops.push_back(op);
        m_rest.push_back(std::move(right));
    }

    ExprPtr finish()
    {
        // With no operator, the first operand is returned unwrapped.
        if (m_ops.empty())
            return std::move(m_first);
        // Example: `a + b - c` becomes a Chain with kids a, b, c, ops Add and Sub, and binOp Add;
        // `a + b` becomes a Binary with binOp Add and an empty ops list.
        auto e = std::make_unique<Expr>(
            m_ops.size() == 1 ? ExprKind::Binary : ExprKind::Chain, m_line, m_column);
        e->binOp = m_ops[0];
        e->kids.reserve(m_rest.size() + 1);
        e->kids.push_back(std::move(m_first));
        for (ExprPtr& k : m_rest)
            e->kids.push_back(std::move(k));
        if (m_ops.size() > 1)
            e->ops = std::move(m_ops);
        // The builder is spent after this; parseRelations assigns a new one before adding more
        // operands.
        m_ops.clear();
        m_rest.clear();
        return e;
    }

private:
    ExprPtr m_first;
    std::vector<ExprPtr> m_rest;
    std::vector<BinOp> m_ops;
    int m_line = 0;
    int m_column = 0;
};

} // namespace

namespace {

// Each of these helpers writes op only when it returns true.
bool relationalOperator(Tok kind, BinOp& op)
{
    switch (kind) {
    case Tok::Equal:
        op = BinOp::Eq;
        return true;
    case Tok::NotEqual:
        op = BinOp::Ne;
        return true;
    case Tok::Less:
        op = BinOp::Lt;
        return true;
    case Tok::Greater:
        op = BinOp::Gt;
        return true;
    case Tok::LessEqual:
        op = BinOp::Le;
        return true;
    case Tok::GreaterEqual:
        op = BinOp::Ge;
        return true;
    case Tok::In:
        op = BinOp::In;
        return true;
    default:
        return false;
    }
}

// `or` and `xor` sit on the adding level, so `a or b = c` reads as `(a or b) = c`.
bool addingOperator(Tok kind, BinOp& op)
{
    switch (kind) {
    case Tok::Plus:
        op = BinOp::Add;
        return true;
    case Tok::Minus:
        op = BinOp::Sub;
        return true;
    case Tok::Or:
        op = BinOp::Or;
        return true;
    case Tok::Xor:
        op = BinOp::Xor;
        return true;
    default:
        return false;
    }
}

// `and`, `shl` and `shr` bind like '*', so `a = 1 and b = 2` reads as a Chain of a, `1 and b` and
// 2 with two Eq operators.
bool multiplyingOperator(Tok kind, BinOp& op)
{
    switch (kind) {
    case Tok::Star:
        op = BinOp::Mul;
        return true;
    case Tok::Slash:
        op = BinOp::Divide;
        return true;
    case Tok::Div:
        op = BinOp::IntDiv;
        return true;
    case Tok::Mod:
        op = BinOp::Mod;
        return true;
    case Tok::And:
        op = BinOp::And;
        return true;
    case Tok::Shl:
        op = BinOp::Shl;
        return true;
    case Tok::Shr:
        op = BinOp::Shr;
        return true;
    default:
        return false;
    }
}

} // namespace

// The operator loops live apart from the three level functions, so that the frames of a nested
// parenthesis stay small and the nesting limit fits in a small stack.

// expression := simple [('=' | '<>' | '<' | '>' | '<=' | '>=' | 'in' | 'is' | 'as') simple]
ExprPtr Parser::parseExpression()
{
    // One level per expression. A parenthesis reaches here through parseDesignator, so each '('
    // costs at least one level.
    Nesting nesting(*this);
    ExprPtr left = parseSimpleExpression();
    BinOp op;
    // is and as are not in relationalOperator and are checked separately; op serves only as a
    // probe here.
    if (relationalOperator(peek().kind, op) || check(Tok::Is) || check(Tok::As))
        return parseRelations(std::move(left));
    return left;
}

ExprPtr Parser::parseRelations(ExprPtr left)
{
    // Starts with no level taken; only is/as take levels.
    Nesting nesting(*this, 0);
    ChainBuilder chain(std::move(left));
    for (;;) {
        BinOp op;
        if (check(Tok::Is) || check(Tok::As)) {
            nesting.deeper(); // `x is A is B ...` nests to the left
            Token at = advance();
            auto e = std::make_unique<Expr>(
                at.kind == Tok::Is ? ExprKind::Is : ExprKind::As, at.line, at.column);
            e->name = expectIdentifier();
            e->key = e->name.toLower();
            // Example: `x = y is T` yields an Is node named T whose kid is the Binary `x = y`; a
            // following `= z` then chains onto the Is node.
            e->kids.push_back(chain.finish());
            chain = ChainBuilder(std::move(e));
            continue;
        }
        // Relational operators chain rather than nest: `a < b < c` is one Chain with ops Lt and
        // Lt.
        if (!relationalOperator(peek().kind, op))
            return chain.finish();
        Token at = advance();
        // The right side is a simple expression, so `a = b + c` compares a with the sum.
        chain.add(op, parseSimpleExpression(), at);
    }
}

// simple := term {('+' | '-' | 'or' | 'xor') term}
ExprPtr Parser::parseSimpleExpression()
{
    // No guard here. Depth rises through parseExpression for parentheses and through parseFactor
    // for unary operators, so a long flat sum costs no levels.
    ExprPtr left = parseTerm();
    BinOp op;
    return addingOperator(peek().kind, op) ? parseOperands(std::move(left), false) : std::move(left);
}

// term := factor {('*' | '/' | 'div' | 'mod' | 'and' | 'shl' | 'shr') factor}
ExprPtr Parser::parseTerm()
{
    ExprPtr left = parseFactor();
    BinOp op;
    return multiplyingOperator(peek().kind, op) ? parseOperands(std::move(left), true) : std::move(left);
}

// The rest of a simple expression (terms) or of a term (factors) after its first operand.
ExprPtr Parser::parseOperands(ExprPtr first, bool factors)
{
    // factors picks the level: true reads factors joined by multiplying operators, false reads
    // terms joined by adding operators.
    ChainBuilder chain(std::move(first));
    for (;;) {
        BinOp op;
        if (!(factors ? multiplyingOperator(peek().kind, op) : addingOperator(peek().kind, op)))
            return chain.finish();
        Token at = advance();
        // Each operand is read by the level below, so `1 + 2 * 3` gives a Binary Add whose right
        // kid is a Binary Mul.
        chain.add(op, factors ? parseFactor() : parseTerm(), at);
    }
}

// factor := number | string | 'nil' | designator | '(' expression ')' {selector}
//         | 'not' factor | '-' factor | '+' factor | set | '@' designator
ExprPtr Parser::parseFactor()
{
    const Token& t = peek();
    // The position is copied before advance moves the cursor.
    int line = t.line, column = t.column;
    switch (t.kind) {
    case Tok::Integer: {
        auto e = std::make_unique<Expr>(ExprKind::Literal, line, column);
        e->value = Value(advance().intValue);
        return e;
    }
    case Tok::Real: {
        auto e = std::make_unique<Expr>(ExprKind::Literal, line, column);
        e->value = Value(advance().realValue);
        return e;
    }
    case Tok::String: {
        auto e = std::make_unique<Expr>(ExprKind::Literal, line, column);
        e->value = Value(advance().text);
        return e;
    }
    case Tok::Nil: {
        advance();
        auto e = std::make_unique<Expr>(ExprKind::Literal, line, column);
        e->value = Value::nil();
        return e;
    }
    case Tok::Not:
    case Tok::Minus:
    case Tok::Plus: {
        // Every unary operator takes a level, so `- - - x` nests three deep. The operand is a
        // factor, so `not a = b` reads as `(not a) = b`.
        Nesting nesting(*this);
        Tok k = advance().kind;
        auto e = std::make_unique<Expr>(ExprKind::Unary, line, column);
        e->unOp = k == Tok::Not ? UnOp::Not : (k == Tok::Minus ? UnOp::Neg : UnOp::Plus);
        e->kids.push_back(parseFactor());
        return e;
    }
    case Tok::LBracket:
        return parseSetConstructor();
    case Tok::At: {
        advance();
        auto e = std::make_unique<Expr>(ExprKind::AddressOf, line, column);
        e->kids.push_back(parseDesignator());
        return e;
    }
    case Tok::Identifier:
    case Tok::LParen:
        // A parenthesized expression also goes through parseDesignator, so `(p).x` or `(f)(1)` may
        // take selectors.
        return parseDesignator();
    default:
        // unexpected never returns, so the switch needs no return after it.
        unexpected(QStringLiteral("expression"));
    }
}

// designator := (ident | '(' expression ')') { '.' ident | '[' expression {',' expression} ']'
//             | '(' [expression {',' expression}] ')' | '^' }
ExprPtr Parser::parseDesignator()
{
    Nesting nesting(*this, 0); // every selector nests the designator one level deeper
    ExprPtr e;
    if (accept(Tok::LParen)) {
        e = parseExpression();
        expect(Tok::RParen);
    } else {
        const Token& t = peek();
        e = std::make_unique<Expr>(ExprKind::Name, t.line, t.column);
        e->name = expectIdentifier();
        // The name keeps its written text in name and a lowercased copy in key.
        e->key = e->name.toLower();
    }
    for (;;) {
        const Token& t = peek();
        if (t.kind == Tok::Dot || t.kind == Tok::LBracket || t.kind == Tok::LParen) {
            nesting.deeper();
        }
        if (t.kind == Tok::Dot) {
            advance();
            const Token& m = peek();
            auto member = std::make_unique<Expr>(ExprKind::Member, m.line, m.column);
            if (m.kind == Tok::Identifier || m.kind == Tok::Class) // `.ClassName` style names
                member->name = advance().text;
            else
                unexpected(QStringLiteral("identifier"));
            member->key = member->name.toLower();
            member->base = std::move(e);
            e = std::move(member);
        } else if (t.kind == Tok::LBracket) {
            advance();
            auto index = std::make_unique<Expr>(ExprKind::Index, t.line, t.column);
            // `a[i, j]` gives one Index node with both indices as kids, not two nested nodes.
            index->kids = parseArguments(Tok::RBracket);
            index->base = std::move(e);
            e = std::move(index);
        } else if (t.kind == Tok::LParen) {
            advance();
            // A call takes the position of what is called, and parens records that brackets were
            // written, even empty ones.
            auto call = std::make_unique<Expr>(ExprKind::Call, e->line, e->column);
            call->kids = parseArguments(Tok::RParen);
            call->parens = true;
            call->base = std::move(e);
            e = std::move(call);
        } else if (t.kind == Tok::Caret) {
            // '^' is consumed and leaves no node, so `p^.x` and `p.x` give the same tree.
            advance();
        } else {
            return e;
        }
    }
}

std::vector<ExprPtr> Parser::parseArguments(Tok close)
{
    std::vector<ExprPtr> args;
    // A closing token right away gives an empty list. A comma just before the closing token fails,
    // because parseExpression then meets that token.
    if (!accept(close)) {
        do
            args.push_back(parseExpression());
        while (accept(Tok::Comma));
        expect(close);
    }
    return args;
}

// set := '[' [element {',' element}] ']'; element := expression ['..' expression]
ExprPtr Parser::parseSetConstructor()
{
    auto e = std::make_unique<Expr>(ExprKind::SetCtor, peek().line, peek().column);
    expect(Tok::LBracket);
    if (!accept(Tok::RBracket)) {
        do {
            ExprPtr item = parseExpression();
            // Example: `[1, 3..5]` gives a SetCtor with kids Literal 1 and a Range over 3 and 5;
            // the Range takes the position of its lower bound.
            if (check(Tok::DotDot)) {
                auto range = std::make_unique<Expr>(ExprKind::Range, item->line, item->column);
                advance();
                range->kids.push_back(std::move(item));
                range->kids.push_back(parseExpression());
                item = std::move(range);
            }
            e->kids.push_back(std::move(item));
        } while (accept(Tok::Comma));
        expect(Tok::RBracket);
    }
    return e;
}

} // namespace corvel::script
