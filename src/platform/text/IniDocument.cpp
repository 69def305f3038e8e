/*
 * Keeps the INI text as a vector of parsed lines, each holding its raw text, so lines that are
 * never touched are written back unchanged. parse splits the text and parseLine sorts each line
 * into a section header, an entry or other; toText joins the raw texts with the first line end
 * seen. Lookups go through findSection, sectionEnd and findEntry: a section runs from its header's
 * index to the next header, and only the first section of a name is searched. Writers build each
 * new line through parseLine, so its cached name and value match what a later read would give.
 */
#include "platform/text/IniDocument.h"

#include "platform/core/CorvelError.h"

#include <QHash>
#include <QSet>

namespace corvel {

namespace {

// Case-insensitive comparison used by every section and key lookup; names in m_lines are already
// trimmed, and callers trim what they compare.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Strips one pair of matching outer quotes: "\"a b\"" gives "a b", while "\"a'" or a lone quote
// stays as it is, because both ends must be the same quote and there must be at least two
// characters.
QString unquoted(const QString& value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Appends `name` unless a case-insensitive equal is already listed, so the first spelling wins;
// the scan is linear, which makes the whole list quadratic in the number of names.
void addOnce(QStringList& names, const QString& name)
{
    for (const QString& n : names) {
        if (sameName(n, name))
            return;
    }
    names << name;
}

} // namespace

// The default kind Other covers blank lines, comments and lines with no name before "=". A header
// without "]" takes the rest of the line as its name, so "[abc" names section "abc". An entry's
// value is trimmed and then unquoted, so " k = 'v ' " reads as key k with value "v ". The raw text
// is kept unchanged for writing back.
IniDocument::Line IniDocument::parseLine(const QString& raw)
{
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        line.name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // eq is -1 when there is no "=" and 0 for a line like "=x"; neither gives a key.
    if (eq <= 0)
        return line;
    line.name = t.left(eq).trimmed();
    if (line.name.isEmpty())
        return line;
    line.kind = LineKind::Entry;
    line.value = unquoted(t.mid(eq + 1).trimmed());
    return line;
}

void IniDocument::parse(const QString& text)
{
    // Also resets m_lineEnd to CR LF, so a text with no line end at all keeps that default.
    clear();
    QStringView rest(text);
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.mid(1);
    bool endSeen = false;
    // Each pass takes one line up to the next CR or LF. A final line end adds no empty line, so
    // "a\r\nb" and "a\r\nb\r\n" both give the lines "a" and "b".
    while (!rest.isEmpty()) {
        qsizetype i = 0;
        while (i < rest.size() && rest[i] != QLatin1Char('\r') && rest[i] != QLatin1Char('\n'))
            ++i;
        m_lines.push_back(parseLine(rest.first(i).toString()));
        if (i == rest.size())
            break;
        qsizetype endLen = 1;
        // A CR followed by LF is one line end, and a lone CR or LF is one too, so "a\r\rb" has an
        // empty middle line.
        if (rest[i] == QLatin1Char('\r') && i + 1 < rest.size() && rest[i + 1] == QLatin1Char('\n'))
            endLen = 2;
        // Only the first line end is kept; toText writes it after every line, even when the text
        // mixed several kinds.
        if (!endSeen) {
            m_lineEnd = rest.sliced(i, endLen).toString();
            endSeen = true;
        }
        rest = rest.sliced(i + endLen);
    }
}

QString IniDocument::toText() const
{
    QString out;
    // Reading drops one leading BOM: a first line that begins with U+FEFF gets one to spare.
    if (!m_lines.empty() && m_lines.front().raw.startsWith(QChar(0xFEFF)))
        out += QChar(0xFEFF);
    // Every line gets m_lineEnd, the last one included, so non-empty output always ends with a
    // line end.
    for (const Line& line : m_lines)
        out += line.raw + m_lineEnd;
    return out;
}

void IniDocument::clear()
{
    m_lines.clear();
    m_lineEnd = QStringLiteral("\r\n");
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Line& line : m_lines) {
        if (line.kind == LineKind::Section)
            addOnce(names, line.name);
    }
    return names;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    // Only the first section of that name is listed; keys under a later header with the same name
    // are left out, just as value() cannot reach them.
    const int header = findSection(section);
    if (header < 0)
        return names;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (m_lines[std::size_t(i)].kind == LineKind::Entry)
            addOnce(names, m_lines[std::size_t(i)].name);
    }
    return names;
}

bool IniDocument::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

bool IniDocument::hasKey(const QString& section, const QString& key) const
{
    return findEntry(section, key) >= 0;
}

QString IniDocument::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int i = findEntry(section, key);
    return i < 0 ? defaultValue : m_lines[std::size_t(i)].value;
}

std::vector<std::pair<QString, QString>> IniDocument::entries(const QString& section) const
{
    std::vector<std::pair<QString, QString>> out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    // Keys are compared case-folded, so "Key" and "KEY" count as one key, and the first entry's
    // spelling and value are returned.
    QSet<QString> seen;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line& line = m_lines[std::size_t(i)];
        if (line.kind != LineKind::Entry)
            continue;
        const QString folded = line.name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        out.emplace_back(line.name, line.value);
    }
    return out;
}

std::vector<IniDocument::SectionEntries> IniDocument::allEntries() const
{
    std::vector<SectionEntries> out;
    QHash<QString, std::size_t> sectionIndex;
    SectionEntries* current = nullptr; // null inside a later section of a name already seen
    QSet<QString> seenKeys;
    for (const Line& line : m_lines) {
        if (line.kind == LineKind::Section) {
            const QString folded = line.name.toCaseFolded();
            // A repeated section name stops collection until the next new header, so the entries
            // of later duplicate sections are ignored, as lookups ignore them.
            if (sectionIndex.contains(folded)) {
                current = nullptr;
                continue;
            }
            sectionIndex.insert(folded, out.size());
            out.push_back(SectionEntries { line.name, {} });
            // The pointer is taken again after each push_back, because push_back may move the
            // vector's elements.
            current = &out.back();
            // Duplicate keys are only looked for within the current section.
            seenKeys.clear();
        } else if (line.kind == LineKind::Entry && current) {
            const QString folded = line.name.toCaseFolded();
            if (seenKeys.contains(folded))
                continue;
            seenKeys.insert(folded);
            current->entries.emplace_back(line.name, line.value);
        }
    }
    return out;
}

qint64 IniDocument::intValue(const QString& section, const QString& key, qint64 defaultValue) const
{
    const int i = findEntry(section, key);
    if (i < 0)
        return defaultValue;
    // A value that is present but is not a number also gives the default, as if the key were
    // missing.
    return toInteger(m_lines[std::size_t(i)].value).value_or(defaultValue);
}

// Strips one sign, then a "$" or "0x"/"0X" prefix, then accepts only ASCII digits (and a-f in
// either case for hexadecimal). The sign is applied after parsing, so "-$1F" gives -31. "-" or
// "0x" alone leaves an empty text, which toLongLong rejects.
std::optional<qint64> IniDocument::toInteger(const QString& value)
{
    QString text = value;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1Char('+'))) {
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1Char('$'))) {
        text.remove(0, 1);
        base = 16;
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        text.remove(0, 2);
        base = 16;
    }
    // Digits only: toLongLong would also accept blanks and a second sign.
    for (QChar c : text) {
        // QChar::isDigit also accepts the digits of other scripts; the range check keeps only 0-9.
        if (!(c.isDigit() && c.unicode() < 0x80)
            && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}

bool IniDocument::boolValue(const QString& section, const QString& key, bool defaultValue) const
{
    // A value that is not a number gives the default, so "yes" reads as defaultValue and "2" reads
    // as true.
    return intValue(section, key, defaultValue ? 1 : 0) != 0;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw CorvelError(QStringLiteral("El valor INI de %1 no puede ocupar varias líneas").arg(key));
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    // A key starting with "[" or ";" or holding "=" would be read back as a header, a comment or a
    // different key, so it is refused before anything changes.
    if (keyName.isEmpty() || keyName.contains(QLatin1Char('=')) || keyName.startsWith(QLatin1Char('['))
        || keyName.startsWith(QLatin1Char(';')) || keyName.contains(QLatin1Char('\n'))
        || keyName.contains(QLatin1Char('\r')))
        throw CorvelError(QStringLiteral("Nombre de clave INI no válido: %1").arg(key));
    if (sectionName.contains(QLatin1Char(']')) || sectionName.contains(QLatin1Char('\n'))
        || sectionName.contains(QLatin1Char('\r')))
        throw CorvelError(QStringLiteral("Nombre de sección INI no válido: %1").arg(section));

    // Built through parseLine so that the cached value is what a later read returns: a value given
    // as " 'x' " is stored raw but reads as "x".
    Line entry = parseLine(keyName + QLatin1Char('=') + value);
    const int existing = findEntry(sectionName, keyName);
    if (existing >= 0) {
        entry.name = m_lines[std::size_t(existing)].name; // keep the spelling already there
        // The raw line is rebuilt with the old spelling. Only this first match changes; later
        // duplicates stay as they are.
        entry.raw = entry.name + QLatin1Char('=') + value;
        m_lines[std::size_t(existing)] = entry;
        return;
    }
    int header = findSection(sectionName);
    if (header < 0) {
        // A missing section is appended, with its entry, at the end of the text.
        m_lines.push_back(parseLine(QLatin1Char('[') + sectionName + QLatin1Char(']')));
        m_lines.push_back(entry);
        return;
    }
    // After the section's last non-blank line, so blank lines that part sections stay between them.
    int at = sectionEnd(header);
    // Example: for the lines "[a]", "x=1", "", "[b]", sectionEnd gives 3; the blank line at 2
    // moves the insert point to 2, giving "[a]", "x=1", the new entry, "", "[b]". Comment lines
    // are not blank, so trailing comments stay before the new entry.
    while (at > header + 1 && m_lines[std::size_t(at - 1)].raw.trimmed().isEmpty())
        --at;
    m_lines.insert(m_lines.begin() + at, entry);
}

void IniDocument::setInt(const QString& section, const QString& key, qint64 value)
{
    setValue(section, key, QString::number(value));
}

void IniDocument::setBool(const QString& section, const QString& key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    const int i = findEntry(section, key);
    if (i < 0)
        return false;
    // Only the first match in the first section is removed; a duplicate key later in that section
    // then becomes the one that is read.
    m_lines.erase(m_lines.begin() + i);
    return true;
}

bool IniDocument::removeSection(const QString& section)
{
    bool removed = false;
    // findSection runs again after each erase because the indices after it shift; the loop ends
    // when no header of that name remains.
    for (int header = findSection(section); header >= 0; header = findSection(section)) {
        // Erases the header and every line up to the next header, comments and blank lines
        // included.
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
        removed = true;
    }
    return removed;
}

int IniDocument::removeSectionsIf(const std::function<bool(const QString&)>& drop)
{
    int removed = 0;
    // dropping starts false, so lines before the first header are always kept; each header's
    // verdict covers every line up to the next header.
    bool dropping = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
        if (line.kind == LineKind::Section) {
            dropping = drop(line.name);
            // Headers are counted, so two sections of the same name that are both dropped count as
            // two.
            removed += dropping ? 1 : 0;
        }
        if (!dropping)
            kept.push_back(std::move(line));
    }
    // The kept lines were moved out of m_lines, which is then replaced whole.
    m_lines = std::move(kept);
    return removed;
}

int IniDocument::findSection(const QString& section) const
{
    const QString name = section.trimmed();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section && sameName(m_lines[i].name, name))
            return int(i);
    }
    return -1;
}

int IniDocument::sectionEnd(int header) const
{
    std::size_t i = std::size_t(header) + 1;
    // Returns m_lines.size() for the last section.
    while (i < m_lines.size() && m_lines[i].kind != LineKind::Section)
        ++i;
    return int(i);
}

int IniDocument::findEntry(const QString& section, const QString& key) const
{
    // Returns -1 when either the section or the key is missing; only the first section of that
    // name is searched.
    const int header = findSection(section);
    if (header < 0)
        return -1;
    const QString name = key.trimmed();
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line& line = m_lines[std::size_t(i)];
        if (line.kind == LineKind::Entry && sameName(line.name, name))
            return i;
    }
    return -1;
}

} // namespace corvel
