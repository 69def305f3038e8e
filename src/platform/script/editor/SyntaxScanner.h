#pragma once

#include <QList>
#include <QString>

namespace corvel::script {

// Splits one line of script text into coloured spans for the editor's highlighter. The state
// carries an open comment from one line to the next.
class SyntaxScanner {
public:
    enum class Kind { Keyword, Comment, String, Number, Symbol, Identifier };
    struct Span {
        int start;
        int length;
        Kind kind;
    };
    enum State { Normal = 0, InBraceComment = 1, InParenComment = 2 };

    // Returns the state at the end of the line.
    static int scanLine(const QString& line, int state, QList<Span>& spans);
};

} // namespace corvel::script
