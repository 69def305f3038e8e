/*
 * Declares the token kinds and the token record that the lexer fills. A default Token has kind
 * End, which marks the end of text; End_ is the `end` keyword.
 */
#pragma once

#include <QString>

namespace corvel::script {

enum class Tok {
    End,
    Identifier,
    Integer,
    Real,
    String,
    // symbols
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Assign,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Semicolon,
    Colon,
    Dot,
    DotDot,
    Caret,
    At,
    // keywords
    And,
    Array,
    As,
    Begin,
    Case,
    Class,
    Const,
    Div,
    Do,
    Downto,
    Else,
    End_,
    Except,
    Finally,
    For,
    Function,
    If,
    In,
    Is,
    Mod,
    Nil,
    Not,
    Of,
    Or,
    Procedure,
    Program,
    Raise,
    Record,
    Repeat,
    Set,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Type,
    Until,
    Uses,
    Var,
    While,
    With,
    Xor,
    Out,
    Unit,
    Interface,
    Implementation
};

struct Token {
    Tok kind = Tok::End;
    // For a keyword it holds the spelling as written, and for a number it stays empty.
    QString text; // identifier as written, or the value of a string literal
    QString key; // identifier in lower case
    // Only one of these two values is set, chosen by `kind`: `intValue` for Integer, `realValue`
    // for Real.
    qint64 intValue = 0;
    double realValue = 0;
    int line = 1;
    int column = 1;
};

QString describe(Tok kind);

} // namespace corvel::script
