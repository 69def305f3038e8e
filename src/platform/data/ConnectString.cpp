/*
 * Reads and writes key=value connection-string text. parse walks the text once, item by item,
 * splitting on '=' and ';' and reading a quoted or braced value character by character. The
 * lookups then scan the resulting list in order, comparing keys without case. odbcValue goes the
 * other way, bracing a value only when it would not survive as written.
 */
#include "platform/data/ConnectString.h"

namespace corvel {

namespace {

// A brace closes with '}'; a quote closes with itself.
QChar closingFor(QChar open)
{
    return open == QLatin1Char('{') ? QLatin1Char('}') : open;
}

} // namespace

ConnectString ConnectString::parse(const QString& text)
{
    ConnectString cs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // an item without "=" carries no value
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        // The key runs from the item's start to the first '='; an empty one is dropped further
        // down.
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        // Only spaces are skipped, so a quote or brace after them still opens a quoted value.
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n
            && (text[i] == QLatin1Char('\'') || text[i] == QLatin1Char('"') || text[i] == QLatin1Char('{'))) {
            const QChar close = closingFor(text[i]);
            ++i;
            while (i < n) {
                if (text[i] == close) {
                    // A doubled closing character stands for one: 'a''b' reads as a'b, {x}}y} as
                    // x}y.
                    if (i + 1 < n && text[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // Anything between the closing character and the next ';' is dropped.
            const qsizetype next = text.indexOf(QLatin1Char(';'), i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = text.indexOf(QLatin1Char(';'), i);
            // An unquoted value runs to the next ';' or the end and is trimmed.
            value = text.mid(i, next < 0 ? -1 : next - i).trimmed();
            i = next < 0 ? n : next + 1;
        }
        // i has already moved past the item, so skipping an empty key still advances the loop.
        if (key.isEmpty())
            continue;
        // The earlier entry for the same key goes, so the last one wins and sits at the end.
        for (qsizetype k = 0; k < cs.m_items.size(); ++k) {
            if (cs.m_items[k].first.compare(key, Qt::CaseInsensitive) == 0) {
                cs.m_items.removeAt(k);
                break;
            }
        }
        cs.m_items.append({ key, value });
    }
    return cs;
}

QString ConnectString::value(const QString& key, const QString& fallback) const
{
    for (const auto& item : m_items) {
        if (item.first.compare(key, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    return fallback;
}

bool ConnectString::contains(const QString& key) const
{
    for (const auto& item : m_items) {
        if (item.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ConnectString::isTrue(const QString& key) const
{
    // A missing key gives the empty fallback, which reads as false.
    const QString v = value(key).trimmed().toLower();
    return v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1");
}

QString ConnectString::odbcValue(const QString& value)
{
    // Plain means no ';', '{', '}' or '=' and no surrounding whitespace, so the value passes
    // unchanged.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
        && !value.contains(QLatin1Char('}')) && !value.contains(QLatin1Char('=')) && value.trimmed() == value;
    if (plain)
        return value;
    QString v = value;
    // Example: x}y becomes {x}}y}, and a;b becomes {a;b}.
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace corvel
