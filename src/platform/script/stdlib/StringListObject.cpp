/*
 * Implements the string list behind the script TStrings classes and keeps its memory charge in
 * step with its contents. Each change made through these methods goes through `charge`, which
 * records the total character count in `m_chars`, sets `m_charge` from it and the item count, and
 * polls the engine. `recount` rebuilds the total from scratch after a bulk assignment. `setText`,
 * `setDelimitedText` and `setValue` add items through `add`, so they land sorted when `sorted` is
 * set. Name/value lookups split each item at its first `nameValueSeparator`.
 */
#include "platform/script/api/StringListObject.h"

#include "platform/script/interpreter/EngineContext.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace corvel::script {

namespace {
bool isBlank(QChar c)
{
    // Code units 1..32 are blanks; NUL is not, so it stays inside unquoted fields.
    return c.unicode() >= 1 && c.unicode() <= ' ';
}
} // namespace

void StringListObject::charge(qint64 chars, qint64 count)
{
    chars = std::max<qint64>(chars, 0); // a host that changed `items` directly may leave it short
    // Each item costs a fixed kItemCells on top of the cells for all the text combined.
    m_charge.set(CellBudget::textCells(chars) + count * kItemCells);
    m_chars = chars;
    EngineContext::poll();
}

void StringListObject::recount()
{
    qint64 chars = 0;
    for (const QString& s : std::as_const(items))
        chars += s.size();
    charge(chars, items.size());
}

void StringListObject::insert(int i, const QString& s)
{
    // The charge is made before the insertion, using the sizes the list is about to have.
    charge(m_chars + s.size(), items.size() + 1);
    items.insert(i, s);
}

void StringListObject::replace(int i, const QString& s)
{
    charge(m_chars - items[i].size() + s.size(), items.size());
    items[i] = s;
}

void StringListObject::removeAt(int i)
{
    // Reads the length while the item still exists, then charges for the smaller list.
    const qint64 chars = m_chars - items[i].size();
    items.removeAt(i);
    charge(chars, items.size());
}

void StringListObject::clear()
{
    items.clear();
    charge(0, 0);
}

void StringListObject::assign(const QStringList& other)
{
    items = other;
    recount();
}

int StringListObject::add(const QString& s)
{
    if (!sorted) {
        insert(int(items.size()), s);
        return int(items.size()) - 1;
    }
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // lower_bound places a new item before any equal ones: with ['a','c'], adding 'b' returns 1
    // and adding 'a' returns 0. Equality follows `caseSensitive`, so with it off 'A' and 'a' are
    // equal.
    auto it = std::lower_bound(items.begin(), items.end(), s,
        [cs](const QString& a, const QString& b) { return a.compare(b, cs) < 0; });
    int i = int(it - items.begin());
    insert(i, s);
    return i;
}

int StringListObject::indexOf(const QString& s) const
{
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Linear search that returns the first match, or -1.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(s, cs) == 0)
            return i;
    return -1;
}

QString StringListObject::name(int i) const
{
    int eq = items[i].indexOf(nameValueSeparator);
    return eq < 0 ? QString() : items[i].left(eq);
}

int StringListObject::indexOfName(const QString& n) const
{
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < items.size(); ++i) {
        int eq = items[i].indexOf(nameValueSeparator);
        // Items without the separator are skipped, and only the part before the first separator is
        // compared.
        if (eq >= 0 && QStringView(items[i]).left(eq).compare(n, cs) == 0)
            return i;
    }
    return -1;
}

QString StringListObject::value(const QString& n) const
{
    int i = indexOfName(n);
    return i < 0 ? QString() : items[i].mid(items[i].indexOf(nameValueSeparator) + 1);
}

void StringListObject::setValue(const QString& n, const QString& v)
{
    int i = indexOfName(n);
    // An empty value removes the named entry if present, so this never adds an item ending in the
    // separator.
    if (v.isEmpty()) {
        if (i >= 0)
            removeAt(i);
        return;
    }
    QString item = n + nameValueSeparator + v;
    if (i >= 0)
        replace(i, item);
    else
        add(item);
}

QString StringListObject::text() const
{
    qint64 size = 0;
    // Every item, including the last, gets CR LF, so ['a','b'] gives 6 characters and an empty
    // list gives ''.
    for (const QString& s : items)
        size += s.size() + 2;
    EngineContext::makingText(size);
    QString out;
    out.reserve(qsizetype(size));
    for (const QString& s : items)
        out += s + QLatin1String("\r\n");
    return out;
}

void StringListObject::setText(const QString& text)
{
    clear();
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            add(text.mid(start, i - start));
            // CR LF counts as one break and CR or LF alone also ends a line, so 'a', LF, LF, 'b'
            // gives ['a','','b'].
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // The tail after the last break is added only if non-empty, so a trailing line break does not
    // create an empty last item.
    if (start < n)
        add(text.mid(start));
}

QString StringListObject::delimitedText() const
{
    QString out;
    for (int i = 0; i < items.size(); ++i) {
        const QString& s = items[i];
        // Quoting may double every character.
        EngineContext::makingText(qint64(out.size()) + 2 * qint64(s.size()) + 3);
        // An item is quoted when it contains the quote character, the delimiter or, unless
        // strictDelimiter is set, a blank or control code; with a comma delimiter, ['a b','c']
        // gives "a b",c.
        bool quote = false;
        for (QChar c : s)
            if (c == quoteChar || c == delimiter || (!strictDelimiter && c.unicode() <= ' '))
                quote = true;
        if (i > 0)
            out += delimiter;
        if (quote) {
            QString q = s;
            q.replace(quoteChar, QString(quoteChar) + quoteChar);
            out += quoteChar + q + quoteChar;
        } else {
            out += s;
        }
    }
    // A single empty item is written as two quote characters, so its text differs from an empty
    // list's ''.
    if (items.size() == 1 && items[0].isEmpty())
        return QString(quoteChar) + quoteChar;
    return out;
}

void StringListObject::setDelimitedText(const QString& text)
{
    clear();
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        if (!strictDelimiter)
            while (i < n && isBlank(text[i]))
                ++i;
    };
    skipBlanks();
    while (i < n) {
        QString s;
        // In a quoted field, a doubled quote character stands for one and the field ends at the
        // next single one, so "x""y",z gives ['x"y','z']. An unterminated quote runs to the end of
        // the text.
        if (text[i] == quoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == quoteChar) {
                    if (i + 1 < n && text[i + 1] == quoteChar) {
                        s += quoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += text[i++];
            }
        } else {
            int start = i;
            // An unquoted field ends at the delimiter or, when not strict, at a blank; a field
            // that starts at a delimiter is empty, so ',a' gives ['','a'].
            while (i < n && text[i] != delimiter && (strictDelimiter || !isBlank(text[i])))
                ++i;
            s = text.mid(start, i - start);
        }
        add(s);
        skipBlanks();
        if (i < n && text[i] == delimiter) {
            ++i;
            // A delimiter at the very end means one more empty item, so 'a,' gives ['a',''].
            if (i == n)
                add(QString());
            skipBlanks();
        }
    }
}

void StringListObject::sort()
{
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Sorts positions, so that a run stopped while a long list sorts leaves the list whole.
    std::vector<int> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, cs](int a, int b) {
        EngineContext::poll();
        return items[a].compare(items[b], cs) < 0;
    });
    QStringList sortedItems;
    sortedItems.reserve(items.size());
    for (int i : order)
        sortedItems.append(std::move(items[i]));
    // The stable sort keeps equal items in their original order. Strings are only moved, so the
    // character total is unchanged and no new charge is made.
    items = std::move(sortedItems);
}

} // namespace corvel::script
