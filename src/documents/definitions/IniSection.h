#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace corvel {

class IniDocument;

// One section of an INI text read into a hash, so that readers of sections with thousands of
// keys look each up once; names ignore case and values read as IniDocument reads them.
class IniSection {
public:
    IniSection(const IniDocument& ini, const QString& section);
    explicit IniSection(const std::vector<std::pair<QString, QString>>& entries);

    bool hasKey(const QString& key) const { return m_values.contains(key.toCaseFolded()); }
    int size() const { return int(m_values.size()); }
    // The key names, folded to one letter case.
    QStringList keys() const { return m_values.keys(); }
    QString value(const QString& key, const QString& defaultValue = QString()) const;
    // A 32-bit integer (decimal, or hexadecimal with "0x" or "$"); the default when missing,
    // not a number or out of range.
    int intValue(const QString& key, int defaultValue = 0) const;

    // A section's text: the header and one "key=value" line per entry, each ended by
    // `lineEnd`. A name or value spanning lines raises CorvelError.
    static QString text(const QString& section, const QList<std::pair<QString, QString>>& entries,
        const QString& lineEnd = QStringLiteral("\r\n"));

private:
    QHash<QString, QString> m_values;
};

} // namespace corvel
