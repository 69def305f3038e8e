/*
 * Turns script source into tokens in one forward pass. `tokenize` calls `next` until it gets the
 * End token. `next` skips blanks and comments, records where the token starts, then chooses a
 * branch by the first character: identifier or keyword, number, string literal, or symbol.
 * `advance` is the only step that moves the position and keeps the line and column counts, and
 * errors throw ScriptError carrying a position. Keyword lookup and `describe` share one table.
 */
#include "platform/script/lexer/Lexer.h"

#include "platform/script/api/ScriptError.h"

#include <QHash>
#include <cmath>

namespace corvel::script {

namespace {

// One entry of the keyword table, giving the lower-case spelling and its token kind.
struct Keyword {
    const char* text;
    Tok kind;
};

// Spellings are lower case because `keywordKind` receives the lower-cased key, which makes
// keywords case-insensitive.
const Keyword kKeywords[] = { { "and", Tok::And }, { "array", Tok::Array }, { "as", Tok::As },
    { "begin", Tok::Begin }, { "case", Tok::Case }, { "class", Tok::Class }, { "const", Tok::Const },
    { "div", Tok::Div }, { "do", Tok::Do }, { "downto", Tok::Downto }, { "else", Tok::Else },
    { "end", Tok::End_ }, { "except", Tok::Except }, { "finally", Tok::Finally }, { "for", Tok::For },
    { "function", Tok::Function }, { "if", Tok::If }, { "in", Tok::In }, { "is", Tok::Is },
    { "mod", Tok::Mod }, { "nil", Tok::Nil }, { "not", Tok::Not }, { "of", Tok::Of }, { "or", Tok::Or },
    { "procedure", Tok::Procedure }, { "program", Tok::Program }, { "raise", Tok::Raise },
    { "record", Tok::Record }, { "repeat", Tok::Repeat }, { "set", Tok::Set }, { "shl", Tok::Shl },
    { "shr", Tok::Shr }, { "then", Tok::Then }, { "to", Tok::To }, { "try", Tok::Try }, { "type", Tok::Type },
    { "until", Tok::Until }, { "uses", Tok::Uses }, { "var", Tok::Var }, { "while", Tok::While },
    { "with", Tok::With }, { "xor", Tok::Xor }, { "out", Tok::Out }, { "unit", Tok::Unit },
    { "interface", Tok::Interface }, { "implementation", Tok::Implementation } };

} // namespace

// Builds the wording of a token kind for error messages. Keyword kinds are quoted from the table,
// and a kind found in neither place reads "token".
QString describe(Tok kind)
{
    switch (kind) {
    case Tok::End:
        return QStringLiteral("end of text");
    case Tok::Identifier:
        return QStringLiteral("identifier");
    case Tok::Integer:
    case Tok::Real:
        return QStringLiteral("number");
    case Tok::String:
        return QStringLiteral("string");
    case Tok::Plus:
        return QStringLiteral("'+'");
    case Tok::Minus:
        return QStringLiteral("'-'");
    case Tok::Star:
        return QStringLiteral("'*'");
    case Tok::Slash:
        return QStringLiteral("'/'");
    case Tok::Equal:
        return QStringLiteral("'='");
    case Tok::NotEqual:
        return QStringLiteral("'<>'");
    case Tok::Less:
        return QStringLiteral("'<'");
    case Tok::Greater:
        return QStringLiteral("'>'");
    case Tok::LessEqual:
        return QStringLiteral("'<='");
    case Tok::GreaterEqual:
        return QStringLiteral("'>='");
    case Tok::Assign:
        return QStringLiteral("':='");
    case Tok::LParen:
        return QStringLiteral("'('");
    case Tok::RParen:
        return QStringLiteral("')'");
    case Tok::LBracket:
        return QStringLiteral("'['");
    case Tok::RBracket:
        return QStringLiteral("']'");
    case Tok::Comma:
        return QStringLiteral("','");
    case Tok::Semicolon:
        return QStringLiteral("';'");
    case Tok::Colon:
        return QStringLiteral("':'");
    case Tok::Dot:
        return QStringLiteral("'.'");
    case Tok::DotDot:
        return QStringLiteral("'..'");
    case Tok::Caret:
        return QStringLiteral("'^'");
    case Tok::At:
        return QStringLiteral("'@'");
    default:
        for (const Keyword& k : kKeywords)
            if (k.kind == kind)
                return QStringLiteral("'%1'").arg(QLatin1String(k.text));
        return QStringLiteral("token");
    }
}

bool Lexer::keywordKind(const QString& key, Tok& kind)
{
    // A function-local static, so the hash is built once, on the first lookup.
    static const QHash<QString, Tok> table = [] {
        QHash<QString, Tok> t;
        for (const Keyword& k : kKeywords)
            t.insert(QLatin1String(k.text), k.kind);
        return t;
    }();
    auto it = table.constFind(key);
    if (it == table.constEnd())
        return false;
    kind = it.value();
    return true;
}

Lexer::Lexer(const QString& source)
    : m_src(source)
{
}

// The newline test looks at the character being consumed, so the character after a newline starts
// its line at column 1. Columns count UTF-16 units.
void Lexer::advance()
{
    if (m_pos < m_src.size() && m_src[m_pos] == QLatin1Char('\n')) {
        ++m_line;
        m_column = 1;
    } else {
        ++m_column;
    }
    ++m_pos;
}

void Lexer::fail(const QString& message, int line, int column)
{
    throw ScriptError(message, QString(), line, column);
}

// The result always ends with exactly one End token, so empty text gives just [End].
std::vector<Token> Lexer::tokenize()
{
    std::vector<Token> out;
    for (;;) {
        out.push_back(next());
        if (out.back().kind == Tok::End)
            return out;
    }
}

void Lexer::skipBlanksAndComments()
{
    for (;;) {
        QChar c = peek();
        if (c.isNull())
            return;
        if (c.isSpace()) {
            advance();
        } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('/')) {
            while (!peek().isNull() && peek() != QLatin1Char('\n'))
                advance();
        } else if (c == QLatin1Char('{')) {
            // The opening position is saved so that an unterminated comment is reported where it
            // began. Braces do not nest, so the first '}' closes the comment.
            int line = m_line, col = m_column;
            while (!peek().isNull() && peek() != QLatin1Char('}'))
                advance();
            if (peek().isNull())
                fail(QStringLiteral("Unterminated comment"), line, col);
            advance();
        } else if (c == QLatin1Char('(') && peek(1) == QLatin1Char('*')) {
            int line = m_line, col = m_column;
            advance();
            advance();
            while (!peek().isNull() && !(peek() == QLatin1Char('*') && peek(1) == QLatin1Char(')')))
                advance();
            if (peek().isNull())
                fail(QStringLiteral("Unterminated comment"), line, col);
            advance();
            advance();
        } else {
            return;
        }
    }
}

Token Lexer::next()
{
    skipBlanksAndComments();
    Token t;
    // The position is taken after skipping blanks, so it points at the token's first character; at
    // end of text the default Token, of kind End, is returned.
    t.line = m_line;
    t.column = m_column;
    QChar c = peek();
    if (c.isNull())
        return t;
    // QChar::isLetter accepts any Unicode letter, not only ASCII.
    if (c.isLetter() || c == QLatin1Char('_')) {
        int start = m_pos;
        while (peek().isLetterOrNumber() || peek() == QLatin1Char('_'))
            advance();
        t.text = m_src.mid(start, m_pos - start);
        t.key = t.text.toLower();
        if (!keywordKind(t.key, t.kind))
            t.kind = Tok::Identifier;
        return t;
    }
    // '$' starts a hex number only when a letter or digit follows; a lone '$' reaches the symbol
    // switch and fails as an illegal character.
    if (c.isDigit() || (c == QLatin1Char('$') && peek(1).isLetterOrNumber())) {
        Token n = number();
        // `number` and `stringLiteral` return fresh tokens, so the start position saved above is
        // copied onto them.
        n.line = t.line;
        n.column = t.column;
        return n;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
        Token s = stringLiteral();
        s.line = t.line;
        s.column = t.column;
        return s;
    }
    // The first symbol character is consumed before the switch, so `two` peeks at the one after
    // it.
    advance();
    auto two = [&](QChar second, Tok pair, Tok single) {
        if (peek() == second) {
            advance();
            return pair;
        }
        return single;
    };
    switch (c.unicode()) {
    case '+':
        t.kind = Tok::Plus;
        break;
    case '-':
        t.kind = Tok::Minus;
        break;
    case '*':
        t.kind = Tok::Star;
        break;
    case '/':
        t.kind = Tok::Slash;
        break;
    case '=':
        t.kind = Tok::Equal;
        break;
    case '<':
        // '<>' is tested before `two` handles '<=' and '<'.
        if (peek() == QLatin1Char('>')) {
            advance();
            t.kind = Tok::NotEqual;
        } else {
            t.kind = two(QLatin1Char('='), Tok::LessEqual, Tok::Less);
        }
        break;
    case '>':
        t.kind = two(QLatin1Char('='), Tok::GreaterEqual, Tok::Greater);
        break;
    case ':':
        t.kind = two(QLatin1Char('='), Tok::Assign, Tok::Colon);
        break;
    case '(':
        t.kind = Tok::LParen;
        break;
    case ')':
        t.kind = Tok::RParen;
        break;
    case '[':
        t.kind = Tok::LBracket;
        break;
    case ']':
        t.kind = Tok::RBracket;
        break;
    case ',':
        t.kind = Tok::Comma;
        break;
    case ';':
        t.kind = Tok::Semicolon;
        break;
    case '.':
        // Because `number` takes '.' as a decimal point only before a digit, "1..5" lexes as
        // Integer, DotDot, Integer.
        t.kind = two(QLatin1Char('.'), Tok::DotDot, Tok::Dot);
        break;
    case '^':
        t.kind = Tok::Caret;
        break;
    case '@':
        t.kind = Tok::At;
        break;
    default:
        fail(QStringLiteral("Illegal character '%1'").arg(c), t.line, t.column);
    }
    return t;
}

Token Lexer::number()
{
    Token t;
    int start = m_pos;
    if (peek() == QLatin1Char('$')) {
        advance();
        while (peek().isLetterOrNumber())
            advance();
        bool ok = false;
        // All letters were consumed, so a non-hex one such as in $1G, or a value past the qint64
        // range, makes the conversion fail. The error is placed at the end of the number.
        t.intValue = m_src.mid(start + 1, m_pos - start - 1).toLongLong(&ok, 16);
        if (!ok)
            fail(QStringLiteral("Invalid number"), m_line, m_column);
        t.kind = Tok::Integer;
        return t;
    }
    while (peek().isDigit())
        advance();
    bool real = false;
    // A fraction needs a digit after the dot, so "1." lexes as Integer 1 then Dot.
    if (peek() == QLatin1Char('.') && peek(1).isDigit()) {
        real = true;
        advance();
        while (peek().isDigit())
            advance();
    }
    // An exponent needs a digit after 'e' or after its sign, so "2e" stays Integer 2 followed by
    // the identifier "e". The two `advance` calls consume 'e' and the sign or first digit.
    if ((peek() == QLatin1Char('e') || peek() == QLatin1Char('E'))
        && (peek(1).isDigit()
            || ((peek(1) == QLatin1Char('+') || peek(1) == QLatin1Char('-')) && peek(2).isDigit()))) {
        real = true;
        advance();
        advance();
        while (peek().isDigit())
            advance();
    }
    QString text = m_src.mid(start, m_pos - start);
    bool ok = false;
    // A whole number too big for qint64, such as 9223372036854775808, fails here and falls through
    // to a Real token.
    if (!real) {
        t.intValue = text.toLongLong(&ok);
        if (ok) {
            t.kind = Tok::Integer;
            return t;
        }
    }
    t.realValue = text.toDouble(&ok); // QString::toDouble reads "." whatever the locale
    t.kind = Tok::Real;
    return t;
}

Token Lexer::stringLiteral()
{
    Token t;
    t.kind = Tok::String;
    // Each pass adds one quoted piece or one # code, and pieces written back to back join into one
    // token, e.g. 'a'#65'b' gives "aAb".
    for (;;) {
        QChar c = peek();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int line = m_line, col = m_column;
            QChar quote = c;
            advance();
            for (;;) {
                QChar d = peek();
                // A string may not run past the end of its line; the error points at the opening
                // quote.
                if (d.isNull() || d == QLatin1Char('\n'))
                    fail(QStringLiteral("Unterminated string"), line, col);
                advance();
                // A piece ends only at its own kind of quote, so "it's" keeps its apostrophe; a
                // doubled quote gives one quote character.
                if (d == quote) {
                    if (peek() == quote) {
                        t.text += quote;
                        advance();
                        continue;
                    }
                    break;
                }
                t.text += d;
            }
        } else if (c == QLatin1Char('#')) {
            advance();
            int start = m_pos;
            // '#$41' reads the code in hex and '#65' in decimal; both give 'A'.
            bool hex = peek() == QLatin1Char('$');
            if (hex)
                advance();
            while (hex ? peek().isLetterOrNumber() : peek().isDigit())
                advance();
            bool ok = false;
            uint code = hex ? m_src.mid(start + 1, m_pos - start - 1).toUInt(&ok, 16)
                            : m_src.mid(start, m_pos - start).toUInt(&ok);
            if (!ok)
                fail(QStringLiteral("Invalid character code"), m_line, m_column);
            t.text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            return t;
        }
    }
}

} // namespace corvel::script
