#pragma once

#include "platform/script/lexer/Token.h"

#include <QString>
#include <vector>

namespace corvel::script {

// Turns script text into tokens. Comments are //, { } and (* *); strings are in single or
// double quotes with the quote doubled inside, and #nn character codes join adjacent pieces.
class Lexer {
public:
    explicit Lexer(const QString& source);
    std::vector<Token> tokenize(); // raises ScriptError on a bad character or open string

    static bool keywordKind(const QString& key, Tok& kind);

private:
    Token next();
    void skipBlanksAndComments();
    Token number();
    Token stringLiteral();
    [[noreturn]] void fail(const QString& message, int line, int column);
    QChar peek(int ahead = 0) const
    {
        int p = m_pos + ahead;
        return p < m_src.size() ? m_src[p] : QChar();
    }
    void advance();

    QString m_src;
    int m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace corvel::script
