#pragma once

#include "runtime/BoundStatement.h"

#include <QString>

namespace corvel {

// A search statement with the text a user typed in place of its "@Buscar" placeholders (any
// letter case), the statement read as its engine reads it (SqlLexicon). The text never becomes
// SQL: where the back end binds, a quoted literal that holds the placeholder becomes one bound
// value (the literal's own text with the search text put in, so '%@Buscar%' still searches by
// pattern) and a placeholder outside quotes is bound by itself; where it cannot bind, the text is
// written as the engine reads it inside a literal. Placeholders in comments and quoted names are
// left as they are. A text that cannot be placed safely raises CorvelError and nothing runs.
class SearchStatement {
public:
    static QString placeholder() { return QStringLiteral("@Buscar"); }

    // For the drivers: "?" placeholders and their values, in order.
    static BoundStatement bound(const QString& statement, const QString& text, const QString& engine);
    // For a back end that cannot bind (the HTTP query service): escaped literals. Outside
    // quotes a whole number goes in as it is and any other text as a quoted literal, each kept
    // apart from its neighbours where they would otherwise join: by a blank, or in parentheses
    // after "-" ("-" and "-5" would make a comment). Without a known engine the text goes in only
    // where every known engine reads the result alike (SqlLexicon::alike).
    static QString literal(const QString& statement, const QString& text, const QString& engine);

    static QString unterminatedTextMessage();
    static QString executableCommentMessage();
    static QString controlCharactersMessage();
    static QString gluedPlaceholderMessage();
    static QString unknownEngineMessage();
};

} // namespace corvel
