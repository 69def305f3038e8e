/*
 * Splits a statement into code, text, name, date and comment tokens under one engine's quoting and
 * comment rules, so callers can tell where a piece of SQL really sits. Each engine is a SqlLexicon
 * value whose feature flags are set by a small builder. forEngine looks one up ignoring case and
 * falls back to a nameless SQL Server reading. Walk scans left to right and turns the gaps between
 * recognised tokens into code tokens. textValue, escaped and textLiteral convert between a
 * literal's body and its value, and alike accepts a placement only when every known engine gives
 * the same text.
 */
#include "runtime/SqlLexicon.h"

#include "platform/core/CorvelError.h"

namespace corvel {

namespace {

using Kind = SqlLexicon::Kind;
using Token = SqlLexicon::Token;

SqlLexicon make(const char* engine)
{
    SqlLexicon l;
    l.engine = QLatin1String(engine);
    return l;
}

// Bracketed names close on "]", with "]]" standing for one, so [a]]b] is a single name; block
// comments nest.
SqlLexicon sqlServer()
{
    SqlLexicon l = make("MSSQL");
    l.bracketNames = true;
    l.doubledBrackets = true;
    l.nestedComments = true;
    return l;
}

SqlLexicon mySql()
{
    SqlLexicon l = make("MYSQL");
    l.backslash = true;
    l.doubleQuotedTexts = true;
    l.backtickNames = true;
    l.dashNeedsBlank = true;
    l.hashComments = true;
    l.executableComments = true;
    return l;
}

SqlLexicon oracle()
{
    SqlLexicon l = make("ORACLE");
    l.alternativeQuotes = true;
    return l;
}

SqlLexicon sqlite()
{
    SqlLexicon l = make("SQLITE");
    l.bracketNames = true;
    l.backtickNames = true;
    return l;
}

SqlLexicon access()
{
    SqlLexicon l = make("ACCESS");
    l.doubleQuotedTexts = true;
    l.bracketNames = true;
    l.dashComments = false;
    l.blockComments = false;
    l.hashDates = true;
    return l;
}

bool wordChar(QChar c)
{
    // @ and # count as word characters, so a q right after @Buscar belongs to that word and does
    // not start an alternative text.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@';
}

// Bracket-like delimiters close with their partner and any other character closes with itself:
// q'[x]' ends at "]'" and q'!x!' ends at "!'".
QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case '[':
        return u']';
    case '{':
        return u'}';
    case '(':
        return u')';
    case '<':
        return u'>';
    default:
        return open;
    }
}

QChar charAt(QStringView s, qsizetype k)
{
    return k < s.size() ? s.at(k) : QChar();
}

// q'<d>...<d>' and nq'<d>...<d>', where <d> closes as ] } ) > or as itself.
std::optional<Token> alternativeAt(QStringView s, qsizetype i)
{
    // An n or N is stepped over only when a q follows, so nq'...' and q'...' share the rest of the
    // check.
    qsizetype q = i;
    if ((s.at(q) == u'n' || s.at(q) == u'N') && (charAt(s, q + 1) == u'q' || charAt(s, q + 1) == u'Q'))
        ++q;
    // A delimiter must follow q' and must not be a blank, so "q' x'" is left to the ordinary quote
    // rule.
    if ((s.at(q) != u'q' && s.at(q) != u'Q') || charAt(s, q + 1) != u'\'' || charAt(s, q + 2).isNull()
        || charAt(s, q + 2).isSpace())
        return std::nullopt;
    const QChar close = closingOf(s.at(q + 2));
    Token t;
    t.kind = Kind::Text;
    t.alternative = true;
    t.begin = i;
    t.bodyBegin = q + 3;
    t.quote = close;
    // The first delimiter followed by a quote ends the text, with no doubling inside: q'[a]'b]'
    // ends after "a]'".
    for (qsizetype j = q + 3; j + 1 < s.size(); ++j) {
        if (s.at(j) == close && s.at(j + 1) == u'\'') {
            t.bodyEnd = j;
            t.end = j + 2;
            return t;
        }
    }
    // When unclosed, the token runs to the end with closed false, and the caller decides whether
    // that matters.
    t.bodyEnd = t.end = s.size();
    t.closed = false;
    return t;
}

// Walks one statement; each method answers the token that starts at `i`, if any.
class Walk {
public:
    Walk(const SqlLexicon& lexicon, QStringView sql)
        : l(lexicon)
        , s(sql)
    {
    }

    // Positions that start no token are skipped one at a time and later gathered into one code
    // token for the gap since m_code. The list therefore covers the statement without holes or
    // overlaps: "a 'b' c" gives code "a ", text "'b'" and code " c".
    QList<Token> run()
    {
        qsizetype i = 0;
        while (i < s.size()) {
            const std::optional<Token> t = next(i);
            if (!t) {
                ++i;
                continue;
            }
            if (t->begin > m_code)
                m_out.append(code(m_code, t->begin));
            m_out.append(*t);
            // Both the scan position and the start of the next code gap jump past the token just
            // taken.
            i = m_code = t->end;
        }
        if (s.size() > m_code)
            m_out.append(code(m_code, s.size()));
        return m_out;
    }

private:
    QChar at(qsizetype k) const { return k < s.size() ? s.at(k) : QChar(); }

    // The body spans the whole range; comment() reuses this for comment tokens.
    static Token code(qsizetype begin, qsizetype end)
    {
        Token t;
        t.begin = t.bodyBegin = begin;
        t.end = t.bodyEnd = end;
        return t;
    }

    std::optional<Token> next(qsizetype i)
    {
        const QChar c = s.at(i);
        const QChar n = at(i + 1);
        // Order matters: a double quote is text under doubleQuotedTexts and otherwise falls to the
        // name rule below.
        if (c == u'\'' || (c == u'"' && l.doubleQuotedTexts))
            return quoted(i, Kind::Text, c, true, l.backslash);
        if (c == u'"' || (c == u'`' && l.backtickNames))
            return quoted(i, Kind::Name, c, true, false);
        if (c == u'[' && l.bracketNames)
            return quoted(i, Kind::Name, u']', l.doubledBrackets, false);
        if (c == u'#' && l.hashDates)
            return quoted(i, Kind::Date, u'#', false, false);
        // An alternative text may not start inside a word, so the q in "xq'[" or "@Buscarq'[" is
        // ordinary code.
        if (l.alternativeQuotes && (i == 0 || !wordChar(s.at(i - 1))))
            if (auto t = alternativeAt(s, i))
                return t;
        // With dashNeedsBlank, "--" starts a comment only before the end of text, a blank or a
        // control character, so "1--1" and "--x" stay code.
        const bool dash = l.dashComments && c == u'-' && n == u'-'
            && (!l.dashNeedsBlank || i + 2 >= s.size() || s.at(i + 2).isSpace()
                || s.at(i + 2).unicode() < 0x20);
        // A # under hashDates was already taken as a date above, so this branch only counts where
        // hashComments is set.
        if (dash || (c == u'#' && l.hashComments))
            return lineComment(i);
        if (l.blockComments && c == u'/' && n == u'*')
            return blockComment(i);
        if (m_executable && c == u'*' && n == u'/') {
            m_executable = false;
            return comment(i, i + 2, true);
        }
        return std::nullopt;
    }

    // Scans for the closing character. It skips the character after a backslash when `escapes` is
    // set and a doubled closer when `doubled` is set, so 'it''s' is one text. An unclosed token
    // runs to the end with closed false.
    Token quoted(qsizetype i, Kind kind, QChar close, bool doubled, bool escapes) const
    {
        Token t;
        t.kind = kind;
        t.begin = i;
        t.bodyBegin = i + 1;
        t.quote = close;
        qsizetype j = i + 1;
        while (j < s.size()) {
            const QChar ch = s.at(j);
            if (escapes && ch == u'\\') {
                j += 2;
            } else if (ch == close && doubled && at(j + 1) == close) {
                j += 2;
            } else if (ch == close) {
                t.bodyEnd = j;
                t.end = j + 1;
                return t;
            } else {
                ++j;
            }
        }
        t.bodyEnd = t.end = s.size();
        t.closed = false;
        return t;
    }

    Token comment(qsizetype begin, qsizetype end, bool closed) const
    {
        Token t = code(begin, end);
        t.kind = Kind::Comment;
        t.closed = closed;
        return t;
    }

    Token lineComment(qsizetype i) const
    {
        // The newline is left to the following code token; with no newline, the comment runs to
        // the end.
        const qsizetype end = s.indexOf(u'\n', i);
        return comment(i, end < 0 ? s.size() : end, true);
    }

    Token blockComment(qsizetype i)
    {
        if (l.executableComments && !m_executable
            && (at(i + 2) == u'!' || (at(i + 2) == u'M' && at(i + 3) == u'!'))) {
            qsizetype j = i + (at(i + 2) == u'!' ? 3 : 4);
            while (j < s.size() && s.at(j).isDigit())
                ++j;
            m_executable = true;
            Token t = comment(i, j, true);
            // Whether a versioned or MariaDB-only inside runs depends on the server.
            t.ambiguous = at(i + 2) == u'M' || j > i + 3;
            return t;
        }
        int depth = 0;
        for (qsizetype j = i; j + 1 < s.size(); ++j) {
            if (s.at(j) == u'/' && s.at(j + 1) == u'*' && (depth == 0 || l.nestedComments)) {
                ++depth;
                ++j;
            } else if (s.at(j) == u'*' && s.at(j + 1) == u'/') {
                if (--depth == 0)
                    return comment(i, j + 2, true);
                ++j;
            }
        }
        // An unclosed block comment runs to the end with closed false.
        return comment(i, s.size(), false);
    }

    const SqlLexicon& l;
    QStringView s;
    QList<Token> m_out;
    qsizetype m_code = 0;
    bool m_executable = false;
};

} // namespace

const QList<const SqlLexicon*>& SqlLexicon::knownEngines()
{
    // Function-local statics hold one instance of each engine for the life of the program, so the
    // pointers in the list stay valid. This order makes SQL Server the reference result in alike.
    static const SqlLexicon lexicons[] = { sqlServer(), mySql(), oracle(), sqlite(), access() };
    static const QList<const SqlLexicon*> list { &lexicons[0], &lexicons[1], &lexicons[2], &lexicons[3],
        &lexicons[4] };
    return list;
}

const SqlLexicon& SqlLexicon::forEngine(const QString& engine)
{
    static const SqlLexicon unknown = [] {
        SqlLexicon l = sqlServer();
        l.engine.clear();
        return l;
    }();
    // The name is compared ignoring case, unlike SqlDialect::forEngine. An empty or unmatched name
    // gives the nameless SQL Server reading rather than an error.
    if (!engine.isEmpty())
        for (const SqlLexicon* l : knownEngines())
            if (l->engine.compare(engine, Qt::CaseInsensitive) == 0)
                return *l;
    return unknown;
}

QString SqlLexicon::alike(const std::function<QString(const SqlLexicon&)>& place, const QString& message)
{
    const QList<const SqlLexicon*>& engines = knownEngines();
    // The placement runs under each known engine, and a CorvelError from any run propagates. The
    // text must be identical under all five, otherwise `message` is raised.
    const QString first = place(*engines.first());
    for (qsizetype i = 1; i < engines.size(); ++i)
        if (place(*engines.at(i)) != first)
            throw CorvelError(message);
    return first;
}

bool SqlLexicon::opensAlternativeText(QStringView sql, qsizetype at) const
{
    // The answer is false outright for engines without alternative quotes and for a position at
    // the end of the text.
    return alternativeQuotes && at < sql.size() && alternativeAt(sql, at).has_value();
}

QList<SqlLexicon::Token> SqlLexicon::tokens(QStringView sql) const
{
    return Walk(*this, sql).run();
}

QString SqlLexicon::textValue(const Token& token, QStringView sql) const
{
    const QStringView body = sql.sliced(token.bodyBegin, token.bodyEnd - token.bodyBegin);
    // Alternative texts have no escapes, so the body is the value as written.
    if (token.alternative)
        return body.toString();
    QString value;
    value.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // A doubled closing quote stands for one: the body it''s gives it's.
        if (c == token.quote && i + 1 < body.size() && body.at(i + 1) == token.quote) {
            value += c;
            ++i;
        } else if (c == u'\\' && backslash && i + 1 < body.size()) {
            const QChar n = body.at(++i);
            switch (n.unicode()) {
            case '0':
                value += QChar(0);
                break;
            case 'n':
                value += u'\n';
                break;
            case 'r':
                value += u'\r';
                break;
            case 't':
                value += u'\t';
                break;
            case 'b':
                value += u'\b';
                break;
            case 'Z':
                value += QChar(26);
                break;
            case '%':
            case '_':
                value += u'\\';
                value += n;
                break;
            default:
                value += n;
            }
        } else {
            value += c;
        }
    }
    return value;
}

QString SqlLexicon::escaped(const QString& value, QChar quote) const
{
    QString out = value;
    // Backslash and NUL are escaped only in texts of a backslash engine, and the quote is always
    // doubled: O'Brien gives O''Brien, and a\b under MYSQL gives a\\b.
    const bool text = quote == u'\'' || (quote == u'"' && doubleQuotedTexts);
    if (backslash && text) {
        out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        out.replace(QChar(0), QLatin1String("\\0"));
    }
    return out.replace(quote, QString(2, quote));
}

// Always single quotes, whatever the engine, so the quote passed to escaped is always a text
// quote.
QString SqlLexicon::textLiteral(const QString& value) const
{
    return QLatin1Char('\'') + escaped(value, u'\'') + QLatin1Char('\'');
}

} // namespace corvel
