#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace corvel {

// How one database engine reads the text of a statement: where its texts, quoted names, comments
// and other quoted pieces begin and end. Whatever puts a value into a statement's text follows it,
// so that it sees the statement as the engine will. Engine differences are data here.
struct SqlLexicon {
    enum class Kind {
        Code,
        Text, // a text literal: '...' (also "..." where the engine reads it so, or Oracle's q'[...]')
        Name, // a quoted name: "...", [...] or `...`
        Comment, // also the markers of MySQL's executable comments, whose inside is code
        Date, // Access's #...#
    };

    struct Token {
        Kind kind = Kind::Code;
        qsizetype begin = 0; // [begin, end) of the statement
        qsizetype end = 0;
        qsizetype bodyBegin = 0; // a text's or name's characters between its quotes
        qsizetype bodyEnd = 0;
        QChar quote; // the closing quote of a text or name
        bool closed = true; // false when the statement ends inside it
        bool alternative = false; // Oracle's q'...': the body stands as it is, with no escapes
        // MySQL's /*!50700 and /*M! markers: whether their inside is code depends on the server
        bool ambiguous = false;
    };

    QString engine;
    bool backslash = false; // a backslash escapes the next character inside texts
    bool doubleQuotedTexts = false; // "..." is a text, not a name
    bool bracketNames = false; // [...]
    bool doubledBrackets = false; // "]]" inside [...] is one "]"
    bool backtickNames = false; // `...`
    bool dashComments = true; // -- to the end of the line
    bool dashNeedsBlank = false; // only when a blank or control character follows "--"
    bool hashComments = false; // # to the end of the line
    bool blockComments = true; // /* ... */
    bool nestedComments = false;
    bool executableComments = false; // /*! ... */ and /*M! ... */ hold code
    bool alternativeQuotes = false; // q'[...]', nq'{...}'
    bool hashDates = false; // #...#

    // The rules of an engine name ("MSSQL", "MYSQL", "ORACLE", "ACCESS", "SQLITE", compared without
    // regard to case). The empty name and any other give the rules of an engine not known: its
    // walk reads as "MSSQL" does, and `known()` is false, so that whatever places a value by it
    // does so through `alike`.
    static const SqlLexicon& forEngine(const QString& engine);
    static const QList<const SqlLexicon*>& knownEngines();
    bool known() const { return !engine.isEmpty(); }
    // The one text that `place` gives by the rules of every known engine: a statement that each of
    // them reads as it was meant can run on any of them. Raises CorvelError with `message` when
    // two engines give different texts (the first error of `place` as it is).
    static QString alike(const std::function<QString(const SqlLexicon&)>& place, const QString& message);

    // The statement cut into pieces that cover it whole, in order.
    QList<Token> tokens(QStringView sql) const;
    // Whether an Oracle q'...' text would start at `at` once what stands before it is no word.
    bool opensAlternativeText(QStringView sql, qsizetype at) const;
    // A text token's value as the engine reads it. In MySQL "\%" and "\_" stay escaped, so that
    // they remain literal characters of a pattern.
    QString textValue(const Token& token, QStringView sql) const;
    // `value` escaped to stand inside a text or name closed by `quote` (not an alternative text).
    QString escaped(const QString& value, QChar quote) const;
    // A text literal the engine reads as `value`.
    QString textLiteral(const QString& value) const;
};

} // namespace corvel
