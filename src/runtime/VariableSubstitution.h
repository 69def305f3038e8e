#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

struct SqlLexicon;

// What a text with "@" placeholders is, which decides how values are inserted.
enum class TargetText {
    SqlStatement, // values inside a quoted literal get their apostrophes doubled
    WebAddress, // values are inserted as they are
};

// Whether a backslash escapes the next character inside quoted SQL texts (MySQL and MariaDB).
enum class SqlEscapes {
    Standard,
    Backslash,
};

// Replaces every "@name" of the text by its value, in one left-to-right pass in which the
// longest matching name wins (names ignore case; inserted values are not scanned again).
// Names: the items of PControl.Variables (name trimmed; value = the item trimmed, less
// everything up to its first "="; of two items with one name the first in sorted order counts),
// then "PivotalIdEmpleado" and "PivotalIdUsuario" in the customer's workspaces, "IdUsuario" and
// "JerarquiaEmpleado" (PControl.JerarquiaPersona); a variable keeps precedence over a fixed
// name it shares. A placeholder without a name stays as it is.
// In a statement, read as its engine reads it (SqlLexicon: MySQL's with backslash escapes, SQL
// Server's otherwise), a value landing inside a quoted text or name has its closing quote doubled
// (and, in a MySQL text, its backslashes); one landing in a comment cannot end it (line breaks
// become blanks, "*/" and "/*" are split). Raises CorvelError when a quoted or commented piece
// would still not stay one piece (Oracle's q'[...]', Access's #...# and [...] outside SQL Server
// have no escape).
QString ReemplazarVariables(const QString& text, TargetText target = TargetText::SqlStatement,
    SqlEscapes escapes = SqlEscapes::Standard);
// The same with further names ahead of all others (a viewer's own rules), in the same pass.
QString ReemplazarVariables(const QString& text, TargetText target,
    const QList<QPair<QString, QString>>& first, SqlEscapes escapes = SqlEscapes::Standard);
// A statement read by the rules of its own engine; without a known engine the values go in only
// where every known engine reads the result alike (SqlLexicon::alike), else CorvelError with
// variablesWithoutEngineMessage().
QString ReemplazarVariables(const QString& text, const SqlLexicon& lexicon);
QString variablesWithoutEngineMessage();

} // namespace corvel
