#include "platform/script/parser/Parser.h"

namespace corvel::script {

namespace {

ExprPtr binary(BinOp op, ExprPtr l, ExprPtr r, const Token& at)
{
    auto e = std::make_unique<Expr>(ExprKind::Binary, at.line, at.column);
    e->binOp = op;
    e->kids.push_back(std::move(l));
    e->kids.push_back(std::move(r));
    return e;
}

} // namespace

// expression := simple [('=' | '<>' | '<' | '>' | '<=' | '>=' | 'in' | 'is' | 'as') simple]
ExprPtr Parser::parseExpression()
{
    ExprPtr left = parseSimpleExpression();
    for (;;) {
        const Token& t = peek();
        BinOp op;
        switch (t.kind) {
        case Tok::Equal: op = BinOp::Eq; break;
        case Tok::NotEqual: op = BinOp::Ne; break;
        case Tok::Less: op = BinOp::Lt; break;
        case Tok::Greater: op = BinOp::Gt; break;
        case Tok::LessEqual: op = BinOp::Le; break;
        case Tok::GreaterEqual: op = BinOp::Ge; break;
        case Tok::In: op = BinOp::In; break;
        case Tok::Is:
        case Tok::As: {
            Token at = advance();
            auto e = std::make_unique<Expr>(at.kind == Tok::Is ? ExprKind::Is : ExprKind::As, at.line, at.column);
            e->name = expectIdentifier();
            e->key = e->name.toLower();
            e->kids.push_back(std::move(left));
            left = std::move(e);
            continue;
        }
        default:
            return left;
        }
        Token at = advance();
        left = binary(op, std::move(left), parseSimpleExpression(), at);
    }
}

// simple := term {('+' | '-' | 'or' | 'xor') term}
ExprPtr Parser::parseSimpleExpression()
{
    ExprPtr left = parseTerm();
    for (;;) {
        BinOp op;
        switch (peek().kind) {
        case Tok::Plus: op = BinOp::Add; break;
        case Tok::Minus: op = BinOp::Sub; break;
        case Tok::Or: op = BinOp::Or; break;
        case Tok::Xor: op = BinOp::Xor; break;
        default:
            return left;
        }
        Token at = advance();
        left = binary(op, std::move(left), parseTerm(), at);
    }
}

// term := factor {('*' | '/' | 'div' | 'mod' | 'and' | 'shl' | 'shr') factor}
ExprPtr Parser::parseTerm()
{
    ExprPtr left = parseFactor();
    for (;;) {
        BinOp op;
        switch (peek().kind) {
        case Tok::Star: op = BinOp::Mul; break;
        case Tok::Slash: op = BinOp::Divide; break;
        case Tok::Div: op = BinOp::IntDiv; break;
        case Tok::Mod: op = BinOp::Mod; break;
        case Tok::And: op = BinOp::And; break;
        case Tok::Shl: op = BinOp::Shl; break;
        case Tok::Shr: op = BinOp::Shr; break;
        default:
            return left;
        }
        Token at = advance();
        left = binary(op, std::move(left), parseFactor(), at);
    }
}

// factor := number | string | 'nil' | designator | '(' expression ')' {selector}
//         | 'not' factor | '-' factor | '+' factor | set | '@' designator
ExprPtr Parser::parseFactor()
{
    const Token& t = peek();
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
        return parseDesignator();
    default:
        unexpected(QStringLiteral("expression"));
    }
}

// designator := (ident | '(' expression ')') { '.' ident | '[' expression {',' expression} ']'
//             | '(' [expression {',' expression}] ')' | '^' }
ExprPtr Parser::parseDesignator()
{
    ExprPtr e;
    if (accept(Tok::LParen)) {
        e = parseExpression();
        expect(Tok::RParen);
    } else {
        const Token& t = peek();
        e = std::make_unique<Expr>(ExprKind::Name, t.line, t.column);
        e->name = expectIdentifier();
        e->key = e->name.toLower();
    }
    for (;;) {
        const Token& t = peek();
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
            index->kids = parseArguments(Tok::RBracket);
            index->base = std::move(e);
            e = std::move(index);
        } else if (t.kind == Tok::LParen) {
            advance();
            auto call = std::make_unique<Expr>(ExprKind::Call, e->line, e->column);
            call->kids = parseArguments(Tok::RParen);
            call->parens = true;
            call->base = std::move(e);
            e = std::move(call);
        } else if (t.kind == Tok::Caret) {
            advance();
        } else {
            return e;
        }
    }
}

std::vector<ExprPtr> Parser::parseArguments(Tok close)
{
    std::vector<ExprPtr> args;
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
