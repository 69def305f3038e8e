/*
 * Reads and writes parameter lines of separator-cut items, holding them in a TOStringList that
 * every lookup searches by name. setText keeps the raw line, cuts it with Split through Parse, and
 * sorts the list when FSorted is set so that IndexOfName can use the name index; Text writes the
 * items back with Join. Value underlies every lookup: FieldByName copies its result into the one
 * shared FCampo, while IndexOfField and FieldByField walk numbered items such as key1, key2,
 * bounded by the number in the "Items" item. FLastSearchIndex remembers FieldByField's last hit
 * and is reset by each Parse.
 */
#include "runtime/TOParser.h"

#include <QFile>
#include <QRegularExpression>
#include <QtGlobal>

namespace corvel {

TOParser::TOParser(const QString& line, bool sorted, QChar separator)
{
    FSeparator = separator;
    FSorted = sorted;
    // setText reads both FSeparator and FSorted, so they are set first.
    setText(line);
}

// Example with ";": "a\;b;c" gives "a;b" and "c"; "a;b;" gives "a" and "b" with no empty last
// item; ";;" gives two empty items; an empty line gives none.
QStringList TOParser::Split(const QString& line, QChar separator)
{
    QStringList items;
    const QChar backslash = QLatin1Char('\\');
    const QString escaped = QString(backslash) + separator;
    const qsizetype length = line.size();
    qsizetype start = 0;
    while (start < length) {
        qsizetype cut = line.indexOf(separator, start);
        // A separator with a backslash just before it stays inside the item, so the search moves
        // past it; the cut > start test keeps the check off the separator that ended the previous
        // item.
        while (cut > start && line.at(cut - 1) == backslash)
            cut = line.indexOf(separator, cut + 1);
        QString item = cut < 0 ? line.mid(start) : line.mid(start, cut - start);
        // Only items holding a backslash pay for the replace; a backslash before anything else
        // stays as it is.
        if (item.contains(backslash))
            item.replace(escaped, QString(separator));
        items.append(std::move(item));
        // No separator left means this item ran to the end of the line.
        if (cut < 0)
            break;
        start = cut + 1;
    }
    return items;
}

// Example with ";": "a;b" and "c" give "a\;b;c;", which Split reads back as the same two items.
QString TOParser::Join(const QStringList& items, QChar separator)
{
    const QString escaped = QString(QLatin1Char('\\')) + separator;
    QString line;
    qsizetype size = 0;
    // One extra character per item for its separator; escaped separators may grow the text past
    // this reserve.
    for (const QString& item : items)
        size += item.size() + 1;
    line.reserve(size);
    for (const QString& item : items) {
        if (item.contains(separator))
            line += QString(item).replace(separator, escaped);
        else
            line += item;
        // The last item also gets its separator; Split stops at the end of the line, so no empty
        // item appears on reading.
        line += separator;
    }
    return line;
}

void TOParser::Parse(const QString& line, TOStringList* list, QChar separator)
{
    if (!list)
        return;
    list->clear();
    // Every Parse resets the FieldByField memory, including LoadToStringList's parse into another
    // list.
    FLastSearchIndex = 0;
    for (QString& item : Split(line, separator))
        list->Add(item);
}

void TOParser::setText(const QString& line)
{
    FParametersLine = line;
    // Parse refills the list through Add, which leaves it unsorted, so sorting here also rebuilds
    // the name index.
    Parse(line, &FStringList, FSeparator);
    if (FSorted)
        FStringList.setSorted(true);
}

QString TOParser::Text() const
{
    return Join(FStringList.items(), FSeparator);
}

QString TOParser::Value(const QString& name) const
{
    const int index = FStringList.IndexOfName(name);
    if (index < 0)
        return QString();
    const QString& item = FStringList.at(index);
    // Cut at the first "=" only, so "Clave=a=b" gives "a=b".
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    // An item without "=" is found only through the sorted name index, whose NameOf takes the
    // whole item; it then yields an empty value.
    if (eq < 0)
        return QString();
    QString value = item.mid(eq + 1);
    // Only "\;" is undone here, whatever the line's separator; with ";" as separator Split has
    // already turned those escapes back.
    if (value.contains(QLatin1Char('\\')))
        value.replace(QLatin1String("\\;"), QLatin1String(";"));
    return value;
}

TOParserField& TOParser::FieldByName(const QString& name)
{
    // Overwrites FCampo, so a reference kept from an earlier call now shows this value.
    FCampo.setAsString(Value(name));
    return FCampo;
}

void TOParser::ReplaceFieldByName(const QString& name, const QString& value)
{
    const bool wasSorted = FStringList.Sorted();
    // Unsorted first, so IndexOfName scans the items in their present order and matches only items
    // with "="; setItem, Add and removeAt drop the sorted state anyway.
    FStringList.setSorted(false);
    const int index = FStringList.IndexOfName(name);
    if (!value.isEmpty()) {
        const QString item = name + QLatin1Char('=') + value;
        if (index >= 0)
            FStringList.setItem(index, item);
        else
            FStringList.Add(item);
    } else if (index >= 0) {
        FStringList.removeAt(index);
    }
    // Re-sorting rebuilds the name index over the changed items; an empty value for a missing name
    // changes nothing but this.
    if (wasSorted)
        FStringList.setSorted(true);
}

void TOParser::DeleteInvalidCharacters()
{
    // Only the stored line loses the characters; the items parsed from it are untouched, so Text()
    // still shows them.
    for (QChar c : std::as_const(FInvalidChars))
        FParametersLine.remove(c);
}

void TOParser::LoadToStringList(const QString& name, TOStringList& list)
{
    // With the default "," a value such as "a,b,c" fills `list` with three items; a missing name
    // gives an empty list.
    Parse(Value(name), &list, FListSeparator);
}

void TOParser::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    QString text;
    // An unopenable file leaves the text empty, so setText clears every item; the contents are
    // read as UTF-8.
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    setText(text);
}

void TOParser::LoadFromINIFile(const QString& fileName, const QString& section)
{
    QFile file(fileName);
    QStringList lines;
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList all
            = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        bool inSection = false;
        bool sectionSeen = false;
        for (const QString& raw : all) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                if (inSection)
                    break; // the first section of that name wins
                // The name between the brackets is trimmed and compared ignoring case, so "[ Datos
                // ]" matches "datos".
                inSection = !sectionSeen
                    && line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
                sectionSeen = sectionSeen || inSection;
                continue;
            }
            // Lines are kept trimmed; blank lines, ";" comments and lines without "=" are dropped.
            if (inSection && !line.isEmpty() && !line.startsWith(QLatin1Char(';'))
                && line.contains(QLatin1Char('=')))
                lines.append(line);
        }
    }
    // Joined without escaping, so setText cuts a value at any separator it holds; no matching
    // section gives an empty line and no items.
    setText(lines.join(FSeparator));
}

int TOParser::IndexOfField(const QString& key, const QString& value) const
{
    // A missing or non-numeric "Items" counts as 0, so the loop does not run and the answer is 0.
    const qint64 items = TOParserField(Value(QStringLiteral("Items"))).AsInteger();
    for (qint64 i = 1; i <= items; ++i) {
        // Values compare exactly, letter case included; with Items=3 and key "Id" the items Id1,
        // Id2 and Id3 are tried, and 0 means no match.
        if (Value(key + QString::number(i)) == value)
            return int(i);
    }
    return 0;
}

TOParserField TOParser::FieldByField(const QString& key, const QString& value, const QString& output)
{
    const qint64 items = TOParserField(Value(QStringLiteral("Items"))).AsInteger();
    auto matches = [&](qint64 i) { return Value(key + QString::number(i)) == value; };
    qint64 hit = -1;
    // The remembered hit is tried first and kept only while it is within 0..Items.
    if (FLastSearchIndex >= 0 && FLastSearchIndex <= items && matches(FLastSearchIndex))
        hit = FLastSearchIndex;
    // Starts at 0, unlike IndexOfField, so key0 is searched too; an empty `value` matches any
    // key+i item that is missing, since Value gives empty text for it.
    for (qint64 i = 0; hit < 0 && i <= items; ++i) {
        if (matches(i))
            hit = i;
    }
    // No match returns an empty field and keeps the remembered index.
    if (hit < 0)
        return TOParserField();
    FLastSearchIndex = int(hit);
    // Example: Items=2, Id2=7; FieldByField("Id", "7", "Nombre") answers the value of Nombre2 and
    // remembers 2.
    return TOParserField(Value(output + QString::number(hit)));
}

} // namespace corvel
