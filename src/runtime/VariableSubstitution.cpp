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

std::vector<Placeholder> placeholders()
{
    std::vector<Placeholder> names;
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

} // namespace

QString ReemplazarVariables(const QString& text, TargetText destino)
{
    if (!text.contains(QLatin1Char('@')))
        return text;
    const std::vector<Placeholder> names = placeholders();
    const bool sql = destino == TargetText::SentenciaSQL;
    QString result;
    result.reserve(text.size());
    bool inLiteral = false;
    const QStringView source(text);
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('\'')) {
            inLiteral = !inLiteral;
        } else if (c == QLatin1Char('@')) {
            const QStringView rest = source.mid(i + 1);
            const auto match = std::find_if(names.begin(), names.end(),
                [&](const Placeholder& p) { return rest.startsWith(p.name, Qt::CaseInsensitive); });
            if (match != names.end()) {
                if (sql && inLiteral)
                    result += QString(match->value).replace(QLatin1Char('\''), QLatin1String("''"));
                else
                    result += match->value;
                i += 1 + match->name.size();
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result;
}

} // namespace corvel
