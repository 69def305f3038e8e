/*
 * Replaces "@name" placeholders with values. A list of names is built from the caller's own pairs,
 * then the cached items of PControl.Variables, then fixed names. A name equal to an earlier one
 * except for case is dropped, and the list is sorted longest first. For SQL, the text is split
 * into lexicon tokens, and each value is escaped for the kind of piece it lands in; a changed
 * quoted or commented piece is lexed again to check that it is still one piece. Other texts get
 * their values as they are.
 */
#include "runtime/VariableSubstitution.h"

#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "runtime/SqlLexicon.h"
#include "runtime/TOParser.h"
#include "runtime/TextRoutines.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace corvel {

namespace {

struct Placeholder {
    QString name;
    QString value;
};

// The names in the order they were given; of two names equal but for case the first counts.
class Names {
public:
    void add(const QString& name, const QString& value)
    {
        // Precedence follows the order of add calls: the caller's pairs, then variables, workspace
        // names and fixed names.
        if (name.isEmpty())
            return; // "@" alone is no placeholder
        const QString key = name.toCaseFolded();
        if (m_seen.contains(key))
            return;
        m_seen.insert(key);
        m_list.push_back({ name, value });
    }
    // Moves the list out; call it once.
    std::vector<Placeholder> take() { return std::move(m_list); }

private:
    std::vector<Placeholder> m_list;
    QSet<QString> m_seen;
};

// The items of PControl.Variables in the parser's sorted order, read again only when the text
// changes: a form runs all its statements over the same variables.
const std::vector<Placeholder>& variableItems()
{
    // The cache is per thread and keyed on the whole text of PControl.Variables.
    thread_local QString text;
    thread_local std::vector<Placeholder> items;
    thread_local bool read = false;
    if (read && text == PControl.Variables)
        return items;
    // Cleared before parsing, so if parsing throws the next call parses again instead of returning
    // a partial list.
    read = false;
    items.clear();
    const TOParser variables(PControl.Variables, true);
    for (const QString& item : variables.StringList()) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString trimmed = item.trimmed();
        // Name: the text before the first "=", trimmed. Value: the trimmed item after its first
        // "=". For example, " a = b " gives name "a" and value " b"; the blank after "=" stays.
        items.push_back({ item.left(eq).trimmed(), trimmed.mid(trimmed.indexOf(QLatin1Char('=')) + 1) });
    }
    text = PControl.Variables;
    read = true;
    return items;
}

std::vector<Placeholder> placeholders(const QList<QPair<QString, QString>>& first)
{
    Names names;
    for (const auto& [name, value] : first)
        names.add(name, value);
    for (const Placeholder& item : variableItems())
        names.add(item.name, item.value);
    if (EstaEnLista(PControl.NombreEspacioTrabajo, QStringLiteral("QUENDA-CHILE;QCH_QA"))) {
        names.add(QStringLiteral("PivotalIdEmpleado"), QString::number(PControl.PivotalIdEmpleado));
        names.add(QStringLiteral("PivotalIdUsuario"), QString::number(PControl.PivotalIdUsuario));
    }
    names.add(QStringLiteral("IdUsuario"), QString::number(PControl.IdUsuario));
    names.add(QStringLiteral("JerarquiaEmpleado"), PControl.JerarquiaPersona);
    std::vector<Placeholder> list = names.take();
    // The stable sort keeps add order among names of equal length. Longest first means
    // "@IdUsuario" matches IdUsuario rather than a variable "Id" followed by "Usuario".
    std::stable_sort(list.begin(), list.end(),
        [](const Placeholder& a, const Placeholder& b) { return a.name.size() > b.name.size(); });
    return list;
}

const SqlLexicon& lexiconOf(SqlEscapes escapes)
{
    // Backslash escapes choose MySQL's rules, and any other value chooses SQL Server's.
    return SqlLexicon::forEngine(
        escapes == SqlEscapes::Backslash ? QStringLiteral("MYSQL") : QStringLiteral("MSSQL"));
}

// The value as it must be written inside the piece, so that it does not end the piece early.
QString inside(const SqlLexicon& lexicon, const SqlLexicon::Token& t, QStringView sql, const QString& value)
{
    using Kind = SqlLexicon::Kind;
    switch (t.kind) {
    case Kind::Code:
    case Kind::Date:
        // Code and dates take the value unchanged.
        return value;
    case Kind::Text:
    case Kind::Name:
        // Oracle's q'[...]' and [...] outside SQL Server have no escape for their end.
        if (t.alternative || (t.quote == u']' && !lexicon.doubledBrackets))
            return value;
        return lexicon.escaped(value, t.quote);
    case Kind::Comment: {
        QString out = value;
        // A comment that does not start with "/" runs to the end of the line, so its line breaks
        // become blanks to keep the value from ending it.
        if (sql.at(t.begin) != u'/') // to the end of the line
            return out.replace(QLatin1Char('\n'), QLatin1Char(' '))
                .replace(QLatin1Char('\r'), QLatin1Char(' '));
        return out.replace(QLatin1String("*/"), QLatin1String("* /"))
            .replace(QLatin1String("/*"), QLatin1String("/ *"));
    }
    }
    return value;
}

// A quoted or commented piece must stay one piece of its kind once its values are in.
void checkPiece(const SqlLexicon& lexicon, const SqlLexicon::Token& t, const QString& written)
{
    // The written piece is lexed on its own. It must be exactly one token, of the same kind and
    // with the same closed state, or CorvelError is raised; this catches values put in unescaped
    // that would end the piece.
    const QList<SqlLexicon::Token> again = lexicon.tokens(written);
    if (again.size() != 1 || again[0].kind != t.kind || again[0].closed != t.closed)
        throw CorvelError(QStringLiteral("El valor de una variable no cabe en %1").arg(written));
}

// Replaces the placeholders of one piece of the text; `write` says how a value goes in.
template <typename Write>
void replacePiece(QStringView piece, const std::vector<Placeholder>& names, QString& result, Write write)
{
    // On each "@", the first name in the list that the rest starts with (case ignored) is
    // replaced. Scanning resumes after the name in the source piece, so inserted values are never
    // scanned again. An "@" that matches no name is copied as it is.
    qsizetype i = 0;
    while (i < piece.size()) {
        if (piece.at(i) == QLatin1Char('@')) {
            const QStringView rest = piece.mid(i + 1);
            const auto match = std::find_if(names.begin(), names.end(),
                [&](const Placeholder& p) { return rest.startsWith(p.name, Qt::CaseInsensitive); });
            if (match != names.end()) {
                result += write(match->value);
                i += 1 + match->name.size();
                continue;
            }
        }
        result += piece.at(i++);
    }
}

QString replaceAll(const QString& text, TargetText target, const QList<QPair<QString, QString>>& first,
    const SqlLexicon& lexicon)
{
    // Without any "@", neither the names nor PControl.Variables are read.
    if (!text.contains(QLatin1Char('@')))
        return text;
    const std::vector<Placeholder> names = placeholders(first);
    QString result;
    result.reserve(text.size());
    const QStringView source(text);
    // A web address is treated as one piece, and its values are inserted as they are.
    if (target != TargetText::SqlStatement) {
        replacePiece(source, names, result, [](const QString& v) { return v; });
        return result;
    }
    for (const SqlLexicon::Token& t : lexicon.tokens(source)) {
        const QStringView piece = source.sliced(t.begin, t.end - t.begin);
        QString written;
        replacePiece(piece, names, written, [&](const QString& v) { return inside(lexicon, t, source, v); });
        // Only non-code pieces that actually changed are checked.
        if (t.kind != SqlLexicon::Kind::Code && written != piece)
            checkPiece(lexicon, t, written);
        result += written;
    }
    return result;
}

} // namespace

QString ReemplazarVariables(const QString& text, TargetText target, SqlEscapes escapes)
{
    return replaceAll(text, target, {}, lexiconOf(escapes));
}

QString ReemplazarVariables(
    const QString& text, TargetText target, const QList<QPair<QString, QString>>& first, SqlEscapes escapes)
{
    return replaceAll(text, target, first, lexiconOf(escapes));
}

QString ReemplazarVariables(const QString& text, const SqlLexicon& lexicon)
{
    // Without a known engine, the replacement is run through SqlLexicon::alike, with the message
    // it raises on failure.
    if (lexicon.known())
        return replaceAll(text, TargetText::SqlStatement, {}, lexicon);
    return SqlLexicon::alike(
        [&](const SqlLexicon& rules) { return replaceAll(text, TargetText::SqlStatement, {}, rules); },
        variablesWithoutEngineMessage());
}

QString variablesWithoutEngineMessage()
{
    return QStringLiteral(
        "Los valores de las variables no se pueden poner en la sentencia sin saber el motor "
        "de base de datos del origen de datos (Tipo_base_datos)");
}

} // namespace corvel
