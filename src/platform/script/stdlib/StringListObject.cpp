#include "platform/script/api/StringListObject.h"

#include <algorithm>

namespace corvel::script {

namespace {
bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= ' ';
}
} // namespace

int StringListObject::add(const QString& s)
{
    if (!sorted) {
        items.append(s);
        return int(items.size()) - 1;
    }
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto it = std::lower_bound(items.begin(), items.end(), s,
        [cs](const QString& a, const QString& b) { return a.compare(b, cs) < 0; });
    int i = int(it - items.begin());
    items.insert(i, s);
    return i;
}

int StringListObject::indexOf(const QString& s) const
{
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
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
    if (v.isEmpty()) {
        if (i >= 0)
            items.removeAt(i);
        return;
    }
    QString item = n + nameValueSeparator + v;
    if (i >= 0)
        items[i] = item;
    else
        add(item);
}

QString StringListObject::text() const
{
    QString out;
    for (const QString& s : items)
        out += s + QLatin1String("\r\n");
    return out;
}

void StringListObject::setText(const QString& text)
{
    items.clear();
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            add(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        add(text.mid(start));
}

QString StringListObject::delimitedText() const
{
    QString out;
    for (int i = 0; i < items.size(); ++i) {
        const QString& s = items[i];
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
    if (items.size() == 1 && items[0].isEmpty())
        return QString(quoteChar) + quoteChar;
    return out;
}

void StringListObject::setDelimitedText(const QString& text)
{
    items.clear();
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
            while (i < n && text[i] != delimiter && (strictDelimiter || !isBlank(text[i])))
                ++i;
            s = text.mid(start, i - start);
        }
        add(s);
        skipBlanks();
        if (i < n && text[i] == delimiter) {
            ++i;
            if (i == n)
                add(QString());
            skipBlanks();
        }
    }
}

void StringListObject::sort()
{
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::stable_sort(items.begin(), items.end(),
        [cs](const QString& a, const QString& b) { return a.compare(b, cs) < 0; });
}

} // namespace corvel::script
