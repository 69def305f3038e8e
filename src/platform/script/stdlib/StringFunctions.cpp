/*
 * Registers the dialect's string routines on a host registry, each as a lambda over `CallArgs`
 * with its argument counts and whether it returns a value. `installCase` covers case mapping,
 * trimming and comparison. `installPieces` covers copying, searching, editing and building
 * strings. String positions are 1-based as scripts see them and are turned into 0-based QString
 * offsets inside. Routines that can grow text first call `EngineContext::makingText` with the
 * length they are about to produce.
 */
#include "platform/script/stdlib/FormatText.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/NumberText.h"
#include "platform/script/value/ValueError.h"

namespace corvel::script::stdlib {

namespace {

QString asciiUpper(QString s)
{
    // Maps only ASCII a-z; accented and other letters pass through unchanged, unlike the Ansi*
    // routines, which use QString's Unicode case mapping.
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString asciiLower(QString s)
{
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

// CompareStr: the difference of the first differing letters, else of the lengths.
qint64 ordinalCompare(const QString& a, const QString& b)
{
    // Returns a code-unit difference, not just -1, 0 or 1: "abc" vs "abd" gives -1, "ab" vs "abc"
    // gives -1 from the lengths, and "b" vs "a" gives 1.
    int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i])
            return qint64(a[i].unicode()) - qint64(b[i].unicode());
    return qint64(a.size()) - qint64(b.size());
}

QString trimLeft(const QString& s)
{
    int i = 0;
    // Drops every code unit up to and including space, so tabs, line breaks and other control
    // characters are trimmed too.
    while (i < s.size() && s[i].unicode() <= ' ')
        ++i;
    return s.mid(i);
}

QString trimRight(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1].unicode() <= ' ')
        --n;
    return s.left(n);
}

qint64 flagsOf(const Value& v)
{
    // An array of flags is OR-ed together, so [rfReplaceAll, rfIgnoreCase] gives 1 | 2 = 3.
    if (v.type() == ValueType::Array) {
        qint64 bits = 0;
        for (const Value& item : v.asArray()->items)
            bits |= item.toInt();
        return bits;
    }
    return v.toInt();
}

void installCase(HostRegistry& h)
{
    define(h, QStringLiteral("UpperCase"), 1, 1, true,
        [](CallArgs& a) { return Value(asciiUpper(a.string(0))); });
    define(h, QStringLiteral("LowerCase"), 1, 1, true,
        [](CallArgs& a) { return Value(asciiLower(a.string(0))); });
    define(h, QStringLiteral("AnsiUpperCase"), 1, 1, true,
        [](CallArgs& a) { return Value(a.string(0).toUpper()); });
    define(h, QStringLiteral("AnsiLowerCase"), 1, 1, true,
        [](CallArgs& a) { return Value(a.string(0).toLower()); });
    define(
        h, QStringLiteral("UpCase"), 1, 1, true, [](CallArgs& a) { return Value(asciiUpper(a.string(0))); });
    define(h, QStringLiteral("Trim"), 1, 1, true,
        [](CallArgs& a) { return Value(trimRight(trimLeft(a.string(0)))); });
    define(
        h, QStringLiteral("TrimLeft"), 1, 1, true, [](CallArgs& a) { return Value(trimLeft(a.string(0))); });
    define(h, QStringLiteral("TrimRight"), 1, 1, true,
        [](CallArgs& a) { return Value(trimRight(a.string(0))); });
    define(h, QStringLiteral("CompareText"), 2, 2, true,
        [](CallArgs& a) { return Value(ordinalCompare(asciiUpper(a.string(0)), asciiUpper(a.string(1)))); });
    define(h, QStringLiteral("CompareStr"), 2, 2, true,
        [](CallArgs& a) { return Value(ordinalCompare(a.string(0), a.string(1))); });
    define(h, QStringLiteral("SameText"), 2, 2, true,
        [](CallArgs& a) { return Value(asciiUpper(a.string(0)) == asciiUpper(a.string(1))); });
    // Uses Qt's case-insensitive comparison, which folds non-ASCII letters as well.
    define(h, QStringLiteral("AnsiSameText"), 2, 2, true,
        [](CallArgs& a) { return Value(a.string(0).compare(a.string(1), Qt::CaseInsensitive) == 0); });
}

void installPieces(HostRegistry& h)
{
    // Copy(A) copies a whole dynamic array, Copy(A, i) from i to its end.
    define(h, QStringLiteral("Copy"), 1, 3, true, [](CallArgs& a) {
        // Array positions here are 0-based and clamped rather than rejected: for five items,
        // Copy(A, 2, 10) takes items 2..4 and Copy(A, 9) gives an empty array.
        if (a[0].type() == ValueType::Array) {
            ArrayData* src = a[0].asArray();
            const qint64 size = qint64(src->items.size());
            const qint64 from = a.count() > 1 ? std::clamp<qint64>(a.integer(1), 0, size) : 0;
            const qint64 count
                = a.count() > 2 ? std::clamp<qint64>(a.integer(2), 0, size - from) : size - from;
            auto out = makePtr<ArrayData>();
            out->element = src->element;
            out->reserveCells(count);
            out->items.assign(src->items.begin() + from, src->items.begin() + from + count);
            return Value::array(out);
        }
        QString s = a.string(0);
        qint64 index = a.count() > 1 ? a.integer(1) : 1;
        qint64 count = a.count() > 2 ? a.integer(2) : qint64(s.size());
        // A start below 1 is raised to 1 and the count is capped at the length, so Copy('hello',
        // 0, 2) gives 'he' and Copy('hello', 2, 3) gives 'ell'. A start past the end or a count of
        // zero or less gives ''.
        if (index < 1)
            index = 1;
        if (index > s.size() || count <= 0)
            return Value(QString());
        return Value(s.mid(int(index - 1), int(std::min<qint64>(count, s.size()))));
    });
    define(h, QStringLiteral("Pos"), 2, 3, true, [](CallArgs& a) {
        QString sub = a.string(0), s = a.string(1);
        qint64 from = a.count() > 2 ? a.integer(2) : 1;
        // An empty substring or a start below 1 finds nothing; otherwise QString's -1 for no match
        // becomes 0 and a found offset becomes 1-based.
        if (sub.isEmpty() || from < 1)
            return Value(qint64(0));
        return Value(qint64(s.indexOf(sub, int(from - 1)) + 1));
    });
    define(h, QStringLiteral("AnsiPos"), 2, 2, true, [](CallArgs& a) {
        return Value(qint64(a.string(0).isEmpty() ? 0 : a.string(1).indexOf(a.string(0)) + 1));
    });
    define(
        h, QStringLiteral("Delete"), 3, 3, false,
        [](CallArgs& a) {
            QString s = a.string(0);
            qint64 index = a.integer(1), count = a.integer(2);
            // An out-of-range start or a non-positive count leaves the text unchanged, but it is
            // still written back to argument 0. The trailing 1 passed to define sets bit 0 of
            // varArgs, the bit for that argument.
            if (index >= 1 && index <= s.size() && count > 0)
                s.remove(int(index - 1), int(std::min<qint64>(count, s.size())));
            a[0] = Value(s);
            return Value();
        },
        1);
    define(
        h, QStringLiteral("Insert"), 3, 3, false,
        [](CallArgs& a) {
            QString s = a.string(1), part = a.string(0);
            // Clamping into 1..length+1 makes 0 prepend and any large index append. The result
            // goes back to argument 1, matching varArgs value 2 (bit 1).
            qint64 index = std::clamp<qint64>(a.integer(2), 1, s.size() + 1);
            EngineContext::makingText(qint64(s.size()) + part.size());
            s.insert(int(index - 1), part);
            a[1] = Value(s);
            return Value();
        },
        2);
    define(h, QStringLiteral("StringReplace"), 4, 4, true, [](CallArgs& a) {
        QString s = a.string(0), from = a.string(1), to = a.string(2);
        qint64 flags = flagsOf(a[3]);
        // Flag value 1 (rfReplaceAll) replaces every match instead of the first, and value 2
        // (rfIgnoreCase) ignores case; other bits have no effect.
        Qt::CaseSensitivity cs = (flags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // An empty search text returns the input unchanged, before any room check.
        if (from.isEmpty())
            return Value(s);
        checkReplacing(s, from, to, cs, flags & 1);
        if (flags & 1)
            return Value(s.replace(from, to, cs));
        int i = s.indexOf(from, 0, cs);
        if (i >= 0)
            s.replace(i, from.size(), to);
        return Value(s);
    });
    h.setConstant(QStringLiteral("rfReplaceAll"), Value(qint64(1)));
    h.setConstant(QStringLiteral("rfIgnoreCase"), Value(qint64(2)));
    define(h, QStringLiteral("QuotedStr"), 1, 1, true, [](CallArgs& a) {
        QString s = a.string(0);
        // Each quote is doubled and two are added around the text: it's, with 4 characters and one
        // quote, needs 4 + 1 + 2 = 7.
        EngineContext::makingText(qint64(s.size()) + s.count(QLatin1Char('\'')) + 2);
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return Value(QLatin1Char('\'') + s + QLatin1Char('\''));
    });
    define(h, QStringLiteral("Chr"), 1, 1, true, [](CallArgs& a) {
        qint64 code = a.integer(0);
        // Only UTF-16 code units 0..0xFFFF are accepted; anything else raises a range error
        // instead of being truncated.
        if (code < 0 || code > 0xFFFF)
            throwValueError(ValueError::Kind::Range, QStringLiteral("Range check error"));
        return Value(QString(QChar(char16_t(code))));
    });
    define(h, QStringLiteral("StringOfChar"), 2, 2, true, [](CallArgs& a) {
        QString c = a.string(0);
        // A negative count gives an empty string. Only the first character of the text argument is
        // repeated, and an empty text repeats a space.
        const qint64 n = std::max<qint64>(a.integer(1), 0);
        EngineContext::makingText(n);
        return Value(QString(qsizetype(n), c.isEmpty() ? QChar(' ') : c[0]));
    });
    define(h, QStringLiteral("Concat"), 1, -1, true, [](CallArgs& a) {
        QString s;
        for (int i = 0; i < a.count(); ++i) {
            QString part = a.string(i);
            // The room check runs before each append, using the length the text is about to reach.
            EngineContext::makingText(qint64(s.size()) + part.size());
            s += part;
        }
        return Value(s);
    });
}

} // namespace

void installStrings(HostRegistry& host)
{
    installCase(host);
    installPieces(host);
}

} // namespace corvel::script::stdlib
