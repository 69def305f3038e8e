#pragma once

#include "runtime/TOParserField.h"
#include "runtime/TOStringList.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace corvel {

// The parameter line: items "name=value" separated by ";" (or another separator), the common
// text of settings, variables, connection strings, navigator hints and callback messages.
//
// Wire format: an item is cut at every separator not preceded by a backslash, "\S" inside an
// item stands for the separator S, empty items are kept, and the writer ends every item with S.
// Backslashes are not doubled, so a value ending in "\" swallows the item after it when read
// back. Names ignore case; nothing is trimmed.
//
// Every FieldByName returns the same result object, overwritten by the next lookup.
// A class used from one thread.
class TOParser {
public:
    TOParser() = default;
    TOParser(const TOParser&) = delete;
    TOParser& operator=(const TOParser&) = delete;

    // Convenience: a parser that has read `line` with `separator`, sorted or not.
    explicit TOParser(const QString& line, bool sorted = true, QChar separator = QLatin1Char(';'));

    QChar Separator() const { return FSeparator; }
    void setSeparator(QChar separator) { FSeparator = separator; }
    QChar ListSeparator() const { return FListSeparator; }
    void setListSeparator(QChar separator) { FListSeparator = separator; }
    QString InvalidChars() const { return FInvalidChars; }
    void setInvalidChars(const QString& chars) { FInvalidChars = chars; }
    bool Sorted() const { return FSorted; }
    // Applies to the next line read; the items already held keep their state.
    void setSorted(bool sorted) { FSorted = sorted; }
    bool IsValid() const { return true; }

    // The line last given to setText (DeleteInvalidCharacters works on it).
    QString ParametersLine() const { return FParametersLine; }

    // Reads a line: replaces every item; sorts them and builds the name index when Sorted().
    void setText(const QString& line);
    // Writes the items in their current order, each followed by the separator.
    QString Text() const;

    TOStringList& StringList() { return FStringList; }
    const TOStringList& StringList() const { return FStringList; }

    // Clears `list` and appends the items of `line` cut at `separator`. Nothing without a list.
    void Parse(const QString& line, TOStringList* list, QChar separator);
    // The same cutting rules as a plain function.
    static QStringList Split(const QString& line, QChar separator = QLatin1Char(';'));
    // Writes `items` in the same format.
    static QString Join(const QStringList& items, QChar separator = QLatin1Char(';'));

    // The value of the item named `name` (ignoring case): the text after its first "=", with
    // "\;" turned into ";"; empty when there is no such item. The returned object is shared by
    // every lookup of this parser.
    TOParserField& FieldByName(const QString& name);
    // The same value as a plain text, without touching the shared result object.
    QString Value(const QString& name) const;
    bool HasField(const QString& name) const { return FStringList.IndexOfName(name) >= 0; }

    // Sets the first item named `name` to name=value, appends it when missing, or removes it
    // when `value` is empty; keeps the sorted state the list had.
    void ReplaceFieldByName(const QString& name, const QString& value);

    // Removes from ParametersLine() every character of InvalidChars() (items are not re-read).
    void DeleteInvalidCharacters();
    // The value of item `name` cut at ListSeparator() into `list`.
    void LoadToStringList(const QString& name, TOStringList& list);
    // Reads the whole file as the line. A missing file gives an empty line.
    void LoadFromFile(const QString& fileName);
    // Reads the name=value lines of one section of an INI file as the line.
    void LoadFromINIFile(const QString& fileName, const QString& section);
    // For i = 1..value of "Items": the first i whose item key+i has the value `value`; else 0.
    int IndexOfField(const QString& key, const QString& value) const;
    // For i = 0..value of "Items": the value of item output+i of the first i whose item key+i
    // has the value `value`, trying the last hit first.
    TOParserField FieldByField(const QString& key, const QString& value, const QString& output);

private:
    QChar FSeparator = QLatin1Char(';');
    QChar FListSeparator = QLatin1Char(',');
    QString FInvalidChars = QStringLiteral("\t");
    QString FParametersLine;
    TOStringList FStringList;
    int FLastSearchIndex = 0;
    bool FSorted = true;
    TOParserField FCampo;
};

} // namespace corvel
