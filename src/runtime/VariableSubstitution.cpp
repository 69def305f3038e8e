#include "runtime/VariableSubstitution.h"

#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TextRoutines.h"

#include <algorithm>
#include <vector>

namespace corvel {

namespace {

struct Placeholder {
    QString name;
    QString value;
};

void addName(std::vector<Placeholder>& names, const QString& name, const QString& value)
{
    if (name.isEmpty())
        return; // "@" alone is no placeholder
    for (const Placeholder& p : names) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return; // the first one counts
    }
    names.push_back({ name, value });
}

std::vector<Placeholder> placeholders(const QList<QPair<QString, QString>>& primeros)
{
    std::vector<Placeholder> names;
    for (const auto& [name, value] : primeros)
        addName(names, name, value);
    const TOParser variables(PControl.Variables, true);
    for (const QString& item : variables.StringList()) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString trimmed = item.trimmed();
        addName(names, item.left(eq).trimmed(), trimmed.mid(trimmed.indexOf(QLatin1Char('=')) + 1));
    }
    if (EstaEnLista(PControl.NombreEspacioTrabajo, QStringLiteral("QUENDA-CHILE;QCH_QA"))) {
        addName(names, QStringLiteral("PivotalIdEmpleado"), QString::number(PControl.PivotalIdEmpleado));
        addName(names, QStringLiteral("PivotalIdUsuario"), QString::number(PControl.PivotalIdUsuario));
    }
    addName(names, QStringLiteral("IdUsuario"), QString::number(PControl.IdUsuario));
    addName(names, QStringLiteral("JerarquiaEmpleado"), PControl.JerarquiaPersona);
    std::stable_sort(names.begin(), names.end(),
        [](const Placeholder& a, const Placeholder& b) { return a.name.size() > b.name.size(); });
    return names;
}

// Where the scan of a statement stands.
enum class SqlState {
    Code,
    LineComment,
    BlockComment,
    Quoted, // inside '...', "..." or `...`; `quote` says which
};

// Follows the statement's quoting one character at a time.
class SqlScanner {
public:
    explicit SqlScanner(SqlEscapes escapes)
        : m_escapes(escapes)
    {
    }

    // Consumes the character at i (and the one after it when they belong together) into result;
    // returns how many were consumed.
    qsizetype step(QStringView source, qsizetype i, QString& result)
    {
        const QChar c = source.at(i);
        const QChar next = i + 1 < source.size() ? source.at(i + 1) : QChar();
        switch (m_state) {
        case SqlState::Code:
            if (c == u'\'' || c == u'"' || c == u'`') {
                m_state = SqlState::Quoted;
                m_quote = c;
            } else if (c == u'-' && next == u'-') {
                m_state = SqlState::LineComment;
            } else if (c == u'#' && m_escapes == SqlEscapes::Backslash) {
                m_state = SqlState::LineComment;
            } else if (c == u'/' && next == u'*') {
                m_state = SqlState::BlockComment;
                result += c;
                result += next;
                return 2;
            }
            break;
        case SqlState::LineComment:
            if (c == u'\n')
                m_state = SqlState::Code;
            break;
        case SqlState::BlockComment:
            if (c == u'*' && next == u'/') {
                m_state = SqlState::Code;
                result += c;
                result += next;
                return 2;
            }
            break;
        case SqlState::Quoted:
            if (c == u'\\' && m_escapes == SqlEscapes::Backslash && i + 1 < source.size()) {
                result += c;
                result += next;
                return 2;
            }
            if (c == m_quote) {
                if (next == m_quote) { // a doubled quote stays inside
                    result += c;
                    result += next;
                    return 2;
                }
                m_state = SqlState::Code;
            }
            break;
        }
        result += c;
        return 1;
    }

    // The value as it must be written where the scan stands.
    QString quoted(const QString& value) const
    {
        if (m_state != SqlState::Quoted)
            return value;
        QString out = value;
        if (m_escapes == SqlEscapes::Backslash)
            out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        return out.replace(m_quote, QString(2, m_quote));
    }

private:
    SqlEscapes m_escapes;
    SqlState m_state = SqlState::Code;
    QChar m_quote;
};

} // namespace

QString ReemplazarVariables(const QString& text, TargetText destino, SqlEscapes escapes)
{
    return ReemplazarVariables(text, destino, {}, escapes);
}

QString ReemplazarVariables(const QString& text, TargetText destino,
    const QList<QPair<QString, QString>>& primeros, SqlEscapes escapes)
{
    if (!text.contains(QLatin1Char('@')))
        return text;
    const std::vector<Placeholder> names = placeholders(primeros);
    const bool sql = destino == TargetText::SentenciaSQL;
    SqlScanner scanner(escapes);
    QString result;
    result.reserve(text.size());
    const QStringView source(text);
    qsizetype i = 0;
    while (i < source.size()) {
        if (source.at(i) == QLatin1Char('@')) {
            const QStringView rest = source.mid(i + 1);
            const auto match = std::find_if(names.begin(), names.end(),
                [&](const Placeholder& p) { return rest.startsWith(p.name, Qt::CaseInsensitive); });
            if (match != names.end()) {
                result += sql ? scanner.quoted(match->value) : match->value;
                i += 1 + match->name.size();
                continue;
            }
        }
        if (sql) {
            i += scanner.step(source, i, result);
        } else {
            result += source.at(i);
            ++i;
        }
    }
    return result;
}

} // namespace corvel
