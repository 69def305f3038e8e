#pragma once

// An INI text held in memory and rewritten in place, read the way the Windows profile routines
// read a file: section and key names ignore case and blanks around them; the first matching
// section and, inside it, the first matching key win; blanks around a value are dropped and a
// value wrapped in a pair of matching quotes loses them. Lines starting with ";" are comments.
// Every line that is not touched (comments, blank lines, text before the first section, lines
// without "=", later duplicates) is written back as it was, in the same order.
//
// Writing keeps the order too: a new key goes after the last entry of its section, a new section
// at the end of the text. Values are written as given ("key=value").
//
// A class used from one thread.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace corvel {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QString& text) { parse(text); }

    // Replaces the document by `text` (CR LF, LF or CR line ends; a leading BOM is dropped).
    void parse(const QString& text);
    // The text with the line end it was read with (CR LF for a new document), ending with one.
    QString toText() const;
    void clear();
    bool isEmpty() const { return m_lines.empty(); }

    // Section names in order of first appearance, as first spelled; each name once.
    QStringList sections() const;
    // Key names of the first section named `section`, in order, as first spelled; each once.
    QStringList keys(const QString& section) const;
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // The entries of the first section named `section` in order, each key once (its first
    // entry), as value() reads them: one pass for readers of large sections.
    std::vector<std::pair<QString, QString>> entries(const QString& section) const;

    // Every section in order of first appearance with its entries as entries() gives them, in
    // one pass over the text.
    struct SectionEntries {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
    };
    std::vector<SectionEntries> allEntries() const;

    QString value(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // Decimal, or hexadecimal with "0x" or "$"; the default when missing or not a number.
    qint64 intValue(const QString& section, const QString& key, qint64 defaultValue) const;
    // The integer reading of intValue; nothing when `text` is not a number.
    static std::optional<qint64> toInteger(const QString& text);
    // An integer value other than 0 is true.
    bool boolValue(const QString& section, const QString& key, bool defaultValue) const;

    // A value spanning lines would break the text apart: raises CorvelError.
    void setValue(const QString& section, const QString& key, const QString& value);
    void setInt(const QString& section, const QString& key, qint64 value);
    void setBool(const QString& section, const QString& key, bool value); // "1" / "0"
    bool removeKey(const QString& section, const QString& key); // first match; false when none
    bool removeSection(const QString& section); // every section of that name, with its lines
    // Every section whose name `drop` accepts, with its lines, in one pass; returns how many.
    int removeSectionsIf(const std::function<bool(const QString&)>& drop);

private:
    enum class LineKind { Other, Section, Entry };
    struct Line {
        LineKind kind = LineKind::Other;
        QString raw; // as read or written
        QString name; // section or key name, trimmed
        QString value; // entry value as read
    };

    static Line parseLine(const QString& raw);
    // Index of the first section header named `section`, or -1.
    int findSection(const QString& section) const;
    // Index one past the last line of the section whose header is at `header`.
    int sectionEnd(int header) const;
    int findEntry(const QString& section, const QString& key) const;

    std::vector<Line> m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
};

} // namespace corvel
