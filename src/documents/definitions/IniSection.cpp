/*
 * Reads one INI section into a case-folded hash for repeated lookups. Also builds a section's text
 * for writing, refusing names and values that would not read back as written.
 */
#include "documents/definitions/IniSection.h"

#include "platform/core/CorvelError.h"
#include "platform/text/IniDocument.h"

namespace corvel {

namespace {

// A CR or LF would start a new line and split the entry when read back.
void checkSingleLine(const QString& text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        throw CorvelError(
            QStringLiteral("Un valor de varias líneas no cabe en el texto INI: [%1]").arg(text));
}

} // namespace

IniSection::IniSection(const IniDocument& ini, const QString& section)
    : IniSection(ini.entries(section))
{
}

IniSection::IniSection(const std::vector<std::pair<QString, QString>>& entries)
{
    // Keys are case-folded and insert overwrites, so "Items=2" followed by "ITEMS=3" leaves 3.
    for (const auto& [key, value] : entries)
        m_values.insert(key.toCaseFolded(), value);
}

QString IniSection::value(const QString& key, const QString& defaultValue) const
{
    const auto it = m_values.constFind(key.toCaseFolded());
    return it == m_values.cend() ? defaultValue : *it;
}

int IniSection::intValue(const QString& key, int defaultValue) const
{
    const auto it = m_values.constFind(key.toCaseFolded());
    if (it == m_values.cend())
        return defaultValue;
    // The value is parsed as a 64-bit number first, so a value beyond 32 bits is rejected rather
    // than wrapped. For example, "3000000000" returns the default.
    const std::optional<qint64> v = IniDocument::toInteger(*it);
    if (!v || *v < INT_MIN || *v > INT_MAX)
        return defaultValue;
    return int(*v);
}

QString IniSection::text(
    const QString& section, const QList<std::pair<QString, QString>>& entries, const QString& lineEnd)
{
    checkSingleLine(section);
    // A "]" would end the header early. Each entry is checked as it is formatted; on a throw, no
    // text is returned.
    if (section.contains(QLatin1Char(']')))
        throw CorvelError(QStringLiteral("Nombre de sección inválido: [%1]").arg(section));
    QString out = QLatin1Char('[') + section + QLatin1Char(']') + lineEnd;
    for (const auto& [key, value] : entries) {
        checkSingleLine(key);
        // An "=" in a key would be taken for the separator when read back.
        if (key.contains(QLatin1Char('=')))
            throw CorvelError(QStringLiteral("Nombre de clave inválido: [%1]").arg(key));
        checkSingleLine(value);
        out += key + QLatin1Char('=') + value + lineEnd;
    }
    return out;
}

} // namespace corvel
