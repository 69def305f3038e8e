/*
 * Registers the string routines of the script standard library in a HostRegistry: comparisons and
 * list lookups, containment and identifier tests, substrings, splitting and random picks, and
 * replacing, quoting and line-break adjustment. Each group calls define with a routine name, the
 * least and most argument counts, a flag, and a lambda that reads its arguments from CallArgs and
 * returns a Value. Most routines are registered under a plain name and an "Ansi" name that share
 * one lambda. The helpers above the groups hold the rules the lambdas share: script positions
 * count from 1, and 64-bit counts are clamped before Qt sees them. installStringUtils is the entry
 * point and runs the four groups in turn.
 */
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/ValueError.h"

#include <QCollator>
#include <QRandomGenerator>

namespace corvel::script::stdlib {

namespace {

// Fits a script's 64-bit count into the int range that Qt's string calls take: -5 gives 0 and 2^40
// gives INT32_MAX, so left, right and mid never get a negative or truncated length.
int size(qint64 v)
{
    return int(std::clamp<qint64>(v, 0, INT32_MAX));
}

// Copy's rules: a start before 1 counts from 1, and a count past the end stops at the end.
QString copyOf(const QString& s, qint64 start, qint64 count)
{
    if (start < 1)
        start = 1;
    // A start past the last character, or a count of zero or less, gives an empty string:
    // copyOf("abc", 4, 1) is "".
    if (start > s.size() || count <= 0)
        return QString();
    // mid takes a 0-based index, hence start - 1. copyOf("hello", 0, 3) moves start to 1 and gives
    // "hel", and copyOf("hello", 4, 100) gives "lo" because mid stops at the end.
    return s.mid(int(start - 1), size(count));
}

// Texts compared as the user's words sort, whatever the process locale: accents and case
// come after the letter, lower case first.
int collate(const QString& a, const QString& b, Qt::CaseSensitivity cs)
{
    // One collator per thread and per case rule, built once on first use, since case sensitivity
    // is a setting of the collator rather than of compare. The locale is fixed to Spanish (Chile),
    // not taken from the system.
    static thread_local QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Chile));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static thread_local QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Chile));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    int r = (cs == Qt::CaseSensitive ? sensitive : insensitive).compare(a, b);
    // QCollator::compare may return any negative or positive number, so the result is folded to
    // -1, 0 or 1 for scripts.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Returns the 0-based index of the first item, in the order listOf gives them, whose string form
// equals text under cs, or -1 when none does. With duplicates the first wins, so IndexStr('b',
// ['a','b','b']) is 1.
qint64 indexIn(const QString& text, const Value& values, Qt::CaseSensitivity cs)
{
    std::vector<Value> items = listOf(values);
    for (size_t i = 0; i < items.size(); ++i)
        if (text.compare(items[i].toString(), cs) == 0)
            return qint64(i);
    return -1;
}

// Strips one pair of quotes from a text that starts with quote, turning each doubled quote inside
// into one: with quote ' the text 'a''b' gives a'b. A text that does not start with quote comes
// back as it is.
QString dequoted(const QString& s, QChar quote)
{
    if (s.isEmpty() || s[0] != quote)
        return s;
    QString inner;
    int i = 1;
    bool closed = false;
    while (i < s.size()) {
        if (s[i] == quote) {
            // A doubled quote is content, not the closing quote, so both characters are consumed
            // and scanning goes on.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                inner += quote;
                i += 2;
                continue;
            }
            closed = true;
            ++i;
            break;
        }
        inner += s[i++];
    }
    bool atEnd = i >= s.size();
    // Keeps the original text when the quote never closes ('ab stays 'ab) or when it closes on
    // nothing and more follows (''x stays ''x). Otherwise it gives the inner text: 'ab'cd gives
    // ab, dropping what follows, and '' gives an empty string.
    if ((inner.isEmpty() || atEnd) && !(closed && atEnd))
        return s;
    return inner;
}

// True when the text is one identifier, or, with allowDots, a dotted chain of them. Each part
// starts with an ASCII letter or underscore and goes on with those or ASCII digits. An empty text,
// a leading or trailing dot, and two dots together all give false, since start is still true at
// those points: a.b1 passes, a..b and 1a do not.
bool isIdentifier(const QString& s, bool allowDots)
{
    auto letter = [](QChar c) {
        return (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('z')) || c == QLatin1Char('_');
    };
    bool start = true;
    for (QChar c : s) {
        if (allowDots && c == QLatin1Char('.') && !start) {
            start = true;
            continue;
        }
        // Past the first character of a part a digit is allowed, but only below 128, since isDigit
        // also accepts digits of other scripts.
        if (!letter(c) && (start || !c.isDigit() || c.unicode() > 127))
            return false;
        start = false;
    }
    return !start;
}

void installComparisons(HostRegistry& h)
{
    // SameStr and AnsiSameStr both compare exactly, case included, while the Compare routines go
    // through collate.
    define(h, QStringLiteral("SameStr"), 2, 2, true,
        [](CallArgs& a) { return Value(a.string(0) == a.string(1)); });
    define(h, QStringLiteral("AnsiSameStr"), 2, 2, true,
        [](CallArgs& a) { return Value(a.string(0) == a.string(1)); });
    define(h, QStringLiteral("AnsiCompareStr"), 2, 2, true,
        [](CallArgs& a) { return Value(qint64(collate(a.string(0), a.string(1), Qt::CaseSensitive))); });
    define(h, QStringLiteral("AnsiCompareText"), 2, 2, true,
        [](CallArgs& a) { return Value(qint64(collate(a.string(0), a.string(1), Qt::CaseInsensitive))); });
    // The factories capture the case rule, so one body serves the Str (case-sensitive) and Text
    // (case-insensitive) names. Match is Index's result tested for not -1.
    auto index = [](Qt::CaseSensitivity cs) {
        return [cs](CallArgs& a) { return Value(indexIn(a.string(0), a[1], cs)); };
    };
    auto match = [](Qt::CaseSensitivity cs) {
        return [cs](CallArgs& a) { return Value(indexIn(a.string(0), a[1], cs) >= 0); };
    };
    // Each name is registered bare and with the Ansi prefix, with the same behaviour.
    for (const char* prefix : { "", "Ansi" }) {
        QString p = QLatin1String(prefix);
        define(h, p + QStringLiteral("IndexStr"), 2, 2, true, index(Qt::CaseSensitive));
        define(h, p + QStringLiteral("IndexText"), 2, 2, true, index(Qt::CaseInsensitive));
        define(h, p + QStringLiteral("MatchStr"), 2, 2, true, match(Qt::CaseSensitive));
        define(h, p + QStringLiteral("MatchText"), 2, 2, true, match(Qt::CaseInsensitive));
    }
}

// ContainsStr, StartsText, ... and their Ansi names. An empty text is contained in none.
void installTests(HostRegistry& h)
{
    // The text is the first argument and the part sought is the second. An empty part gives false,
    // where QString::contains would give true.
    auto contains = [](Qt::CaseSensitivity cs) {
        return [cs](CallArgs& a) {
            return Value(!a.string(1).isEmpty() && a.string(0).contains(a.string(1), cs));
        };
    };
    auto starts = [](Qt::CaseSensitivity cs) {
        // StartsStr and EndsStr take the opposite order to ContainsStr: the prefix or suffix
        // first, the text second.
        return [cs](CallArgs& a) { return Value(a.string(1).startsWith(a.string(0), cs)); };
    };
    auto ends = [](Qt::CaseSensitivity cs) {
        return [cs](CallArgs& a) { return Value(a.string(1).endsWith(a.string(0), cs)); };
    };
    for (const char* prefix : { "", "Ansi" }) {
        QString p = QLatin1String(prefix);
        define(h, p + QStringLiteral("ContainsStr"), 2, 2, true, contains(Qt::CaseSensitive));
        define(h, p + QStringLiteral("ContainsText"), 2, 2, true, contains(Qt::CaseInsensitive));
        define(h, p + QStringLiteral("StartsStr"), 2, 2, true, starts(Qt::CaseSensitive));
        define(h, p + QStringLiteral("StartsText"), 2, 2, true, starts(Qt::CaseInsensitive));
        define(h, p + QStringLiteral("EndsStr"), 2, 2, true, ends(Qt::CaseSensitive));
        define(h, p + QStringLiteral("EndsText"), 2, 2, true, ends(Qt::CaseInsensitive));
    }
    // The dots flag is optional and off when left out.
    define(h, QStringLiteral("IsValidIdent"), 1, 2, true,
        [](CallArgs& a) { return Value(isIdentifier(a.string(0), a.count() > 1 && a.boolean(1))); });
    // Scans from the end for any character of the delimiter set and gives its 1-based position, or
    // 0 when none is found: LastDelimiter('./', 'a/b.c') is 4.
    define(h, QStringLiteral("LastDelimiter"), 2, 2, true, [](CallArgs& a) {
        QString delimiters = a.string(0), s = a.string(1);
        for (int i = s.size() - 1; i >= 0; --i)
            if (delimiters.contains(s[i]))
                return Value(qint64(i + 1));
        return Value(qint64(0));
    });
    define(h, QStringLiteral("IsDelimiter"), 3, 3, true, [](CallArgs& a) {
        QString s = a.string(1);
        qint64 i = a.integer(2);
        // A 1-based index outside 1..length gives false before s is indexed, so IsDelimiter never
        // reads past the text.
        return Value(i >= 1 && i <= s.size() && a.string(0).contains(s[int(i - 1)]));
    });
}

void installPieces(HostRegistry& h)
{
    // Negative counts become 0 through size and give an empty string; counts past the end give the
    // whole text.
    auto left = [](CallArgs& a) { return Value(a.string(0).left(size(a.integer(1)))); };
    auto right = [](CallArgs& a) { return Value(a.string(0).right(size(a.integer(1)))); };
    auto mid = [](CallArgs& a) { return Value(copyOf(a.string(0), a.integer(1), a.integer(2))); };
    for (const char* prefix : { "", "Ansi" }) {
        QString p = QLatin1String(prefix);
        define(h, p + QStringLiteral("LeftStr"), 2, 2, true, left);
        define(h, p + QStringLiteral("RightStr"), 2, 2, true, right);
        define(h, p + QStringLiteral("MidStr"), 3, 3, true, mid);
    }
    // Searches from the 1-based position from (default 1) and gives a 1-based result or 0, since
    // indexOf's -1 for not found becomes 0 after the + 1. PosEx('b', 'abcb', 3) searches from
    // index 2 and gives 4. An empty part or a start outside the text gives 0.
    define(h, QStringLiteral("PosEx"), 2, 3, true, [](CallArgs& a) {
        QString sub = a.string(0), s = a.string(1);
        qint64 from = a.count() > 2 ? a.integer(2) : 1;
        if (sub.isEmpty() || from < 1 || from > s.size())
            return Value(qint64(0));
        return Value(qint64(s.indexOf(sub, int(from - 1)) + 1));
    });
    define(h, QStringLiteral("StuffString"), 4, 4, true, [](CallArgs& a) {
        QString s = a.string(0);
        // Clamping keeps start - 1 and start + length within 64 bits whatever the script passes; a
        // negative length counts as 0.
        qint64 start = std::clamp<qint64>(a.integer(1), INT32_MIN, INT32_MAX);
        qint64 length = std::clamp<qint64>(a.integer(2), 0, INT32_MAX);
        QString part = a.string(3);
        // The result is never longer than s plus part, so that total is declared before the result
        // is built.
        EngineContext::makingText(qint64(s.size()) + part.size());
        // Keeps what comes before start, puts part in, and skips length characters:
        // StuffString('abcdef', 3, 2, 'XY') is 'ab' + 'XY' + 'ef'. A start below 1 makes the first
        // copyOf count non-positive, so nothing of s comes before part.
        return Value(copyOf(s, 1, start - 1) + part + copyOf(s, start + length, INT32_MAX));
    });
    define(h, QStringLiteral("DupeString"), 2, 2, true, [](CallArgs& a) {
        QString s = a.string(0);
        qint64 n = a.integer(1);
        if (n <= 0 || s.isEmpty())
            return Value(QString());
        // n * s.size() is only formed when it stays within kMaxTextChars, so the product cannot
        // wrap.
        EngineContext::makingText(n > CellBudget::kMaxTextChars / s.size() ? n : n * s.size());
        return Value(s.repeated(qsizetype(n)));
    });
    auto reverse = [](CallArgs& a) {
        QString s = a.string(0);
        std::reverse(s.begin(), s.end());
        return Value(s);
    };
    define(h, QStringLiteral("ReverseString"), 1, 1, true, reverse);
    define(h, QStringLiteral("AnsiReverseString"), 1, 1, true, reverse);
    // Every character of the second argument splits the text. A run of delimiters gives empty
    // parts and a trailing one gives an empty last part: SplitString('a,,b,', ',') counts 4 parts
    // and gives 'a', '', 'b', ''.
    define(h, QStringLiteral("SplitString"), 2, 2, true, [](CallArgs& a) {
        QString s = a.string(0), delimiters = a.string(1);
        auto out = makePtr<ArrayData>();
        // The parts are counted first, so that too many are refused before any is made.
        qint64 parts = s.isEmpty() ? 0 : 1;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (delimiters.contains(s[i]))
                ++parts;
            // Polls every 65,536 characters, first at index 0, so a long scan can be stopped.
            if ((i & 0xFFFF) == 0)
                EngineContext::poll();
        }
        // Charges the budget for all the parts first, so a count that is too large raises here,
        // before the vector grows.
        out->reserveCells(parts);
        out->items.reserve(size_t(parts));
        QString part;
        for (QChar c : s) {
            if (delimiters.contains(c)) {
                out->items.push_back(Value(part));
                part.clear();
            } else {
                part += c;
            }
        }
        // An empty text gives an empty array, matching the zero parts counted, rather than one
        // empty part.
        if (!s.isEmpty())
            out->items.push_back(Value(part));
        return Value::array(out);
    });
    define(h, QStringLiteral("RandomFrom"), 1, 1, true, [](CallArgs& a) {
        // An empty list raises a range error. Otherwise bounded gives an index in 0..size-1, with
        // each item equally likely.
        std::vector<Value> items = listOf(a[0]);
        if (items.empty())
            throwValueError(ValueError::Kind::Range, QStringLiteral("Range check error"));
        return items[size_t(QRandomGenerator::global()->bounded(quint64(items.size())))];
    });
}

void installReplacing(HostRegistry& h)
{
    auto replaceAll = [](Qt::CaseSensitivity cs) {
        return [cs](CallArgs& a) {
            QString s = a.string(0), from = a.string(1), to = a.string(2);
            // An empty search text returns the text unchanged; QString::replace would otherwise
            // put the replacement between every pair of characters.
            if (from.isEmpty())
                return Value(s);
            checkReplacing(s, from, to, cs, true);
            return Value(s.replace(from, to, cs));
        };
    };
    define(h, QStringLiteral("ReplaceStr"), 3, 3, true, replaceAll(Qt::CaseSensitive));
    define(h, QStringLiteral("AnsiReplaceStr"), 3, 3, true, replaceAll(Qt::CaseSensitive));
    define(h, QStringLiteral("ReplaceText"), 3, 3, true, replaceAll(Qt::CaseInsensitive));
    define(h, QStringLiteral("AnsiReplaceText"), 3, 3, true, replaceAll(Qt::CaseInsensitive));
    define(h, QStringLiteral("AnsiQuotedStr"), 2, 2, true, [](CallArgs& a) {
        // Only the first character of the second argument is the quote. Each quote inside is
        // doubled and the whole text is wrapped: AnsiQuotedStr("it's", "'") gives 'it''s'.
        QString q = a.string(1).left(1), s = a.string(0);
        checkReplacing(s, q, q + q, Qt::CaseSensitive, true);
        return Value(q + s.replace(q, q + q) + q);
    });
    define(h, QStringLiteral("AnsiDequotedStr"), 2, 2, true, [](CallArgs& a) {
        // An empty quote argument returns the text as it is; otherwise only its first character
        // counts.
        QString q = a.string(1);
        return Value(q.isEmpty() ? a.string(0) : dequoted(a.string(0), q[0]));
    });
    define(h, QStringLiteral("DequotedStr"), 1, 2, true, [](CallArgs& a) {
        // The quote defaults to a single quote when left out.
        QString q = a.count() > 1 ? a.string(1) : QStringLiteral("'");
        return Value(q.isEmpty() ? a.string(0) : dequoted(a.string(0), q[0]));
    });
    // Line breaks of any kind become CR LF.
    define(h, QStringLiteral("AdjustLineBreaks"), 1, 1, true, [](CallArgs& a) {
        QString s = a.string(0), out;
        // Each lone CR or LF grows by one character and a CR LF stays two, so the length plus the
        // CR and LF counts is an upper bound on the output.
        EngineContext::makingText(qint64(s.size()) + s.count(QLatin1Char('\r')) + s.count(QLatin1Char('\n')));
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) {
                // A CR followed by LF is one break and is copied once. LF then CR is two breaks,
                // so "\n\r" becomes two CR LF pairs.
                if (s[i] == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
                    ++i;
                out += QLatin1String("\r\n");
            } else {
                out += s[i];
            }
        }
        return Value(out);
    });
}

} // namespace

void installStringUtils(HostRegistry& host)
{
    installComparisons(host);
    installTests(host);
    installPieces(host);
    installReplacing(host);
}

} // namespace corvel::script::stdlib
