#include "platform/data/GridColumnKeys.h"

#include "platform/core/WallClock.h"
#include "platform/data/FieldValueCodec.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"

#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cstring>
#include <future>
#include <limits>
#include <numeric>
#include <optional>

namespace corvel {

namespace {

// Open-addressing map from 64-bit keys to dense ids in first-seen order; no node per entry.
class IntDictionary {
public:
    explicit IntDictionary(std::size_t expected)
    {
        std::size_t cap = 1024;
        while (cap < expected * 2 && cap < (std::size_t(1) << 26))
            cap <<= 1;
        m_slots.assign(cap, -1);
    }

    int32_t idOf(quint64 key)
    {
        if ((m_keys.size() + 1) * 2 > m_slots.size())
            grow();
        std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash(key) & mask;
        while (true) {
            const int32_t id = m_slots[i];
            if (id < 0) {
                m_slots[i] = int32_t(m_keys.size());
                m_keys.push_back(key);
                return m_slots[i];
            }
            if (m_keys[std::size_t(id)] == key)
                return id;
            i = (i + 1) & mask;
        }
    }

    const std::vector<quint64>& keys() const { return m_keys; }

private:
    static std::size_t hash(quint64 k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return std::size_t(k);
    }

    void grow()
    {
        std::vector<int32_t> fresh(m_slots.size() * 2, -1);
        const std::size_t mask = fresh.size() - 1;
        for (std::size_t id = 0; id < m_keys.size(); ++id) {
            std::size_t i = hash(m_keys[id]) & mask;
            while (fresh[i] >= 0)
                i = (i + 1) & mask;
            fresh[i] = int32_t(id);
        }
        m_slots.swap(fresh);
    }

    std::vector<int32_t> m_slots;
    std::vector<quint64> m_keys;
};

// Open-addressing map from texts to dense ids; the hash is cheap and inline, and a text is
// compared only when its full hash matches.
class TextDictionary {
public:
    TextDictionary()
        : m_slots(1024, Slot { 0, -1 })
    {
    }

    int32_t idOf(QStringView text)
    {
        const char* chars = reinterpret_cast<const char*>(text.data());
        const std::size_t bytes = std::size_t(text.size()) * sizeof(char16_t);
        const quint32 h = hash(chars, bytes);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot slot = m_slots[i];
            if (slot.id < 0)
                return add(i, h, text);
            if (slot.hash == h) {
                const QString& known = m_texts[std::size_t(slot.id)];
                if (known.size() == text.size() && sameBytes(chars, known.constData(), bytes))
                    return slot.id;
            }
        }
    }

    std::vector<QString>& texts() { return m_texts; }

private:
    struct Slot {
        quint32 hash;
        int32_t id;
    };

    int32_t add(std::size_t i, quint32 h, QStringView text)
    {
        const int32_t id = int32_t(m_texts.size());
        m_slots[i] = { h, id };
        m_texts.push_back(text.toString());
        if (m_texts.size() * 2 > m_slots.size())
            grow();
        return id;
    }

    // Sixteen bytes per step, the last step reading the final sixteen (overlapping the step
    // before), so there is no loop per character; the last multiply brings every bit to the
    // low bits that pick the slot.
    static quint32 hash(const char* p, std::size_t bytes)
    {
        quint64 h = bytes;
        if (bytes > 16) {
            for (std::size_t at = 0; at + 16 < bytes; at += 16)
                h = step(h, load<quint64>(p + at), load<quint64>(p + at + 8));
            h = step(h, load<quint64>(p + bytes - 16), load<quint64>(p + bytes - 8));
        } else if (bytes >= 8) {
            h = step(h, load<quint64>(p), load<quint64>(p + bytes - 8));
        } else if (bytes >= 4) {
            h = step(h, load<quint32>(p), load<quint32>(p + bytes - 4));
        } else if (bytes == 2) {
            h = step(h, load<quint16>(p), 0);
        }
        return quint32(((h ^ (h >> 32)) * 0xd6e8feb86659fd93ULL) >> 32);
    }

    static quint64 step(quint64 h, quint64 a, quint64 b)
    {
        return ((h ^ a) * 0x9e3779b97f4a7c15ULL) ^ std::rotl((h ^ b) * 0xbf58476d1ce4e5b9ULL, 32);
    }

    // Read as the hash reads: sixteen bytes per step, the last one overlapping.
    static bool sameBytes(const char* x, const QChar* known, std::size_t bytes)
    {
        const char* y = reinterpret_cast<const char*>(known);
        auto same16 = [&](std::size_t at) {
            return ((load<quint64>(x + at) ^ load<quint64>(y + at))
                       | (load<quint64>(x + at + 8) ^ load<quint64>(y + at + 8)))
                == 0;
        };
        if (bytes >= 16) {
            for (std::size_t at = 0; at + 16 < bytes; at += 16)
                if (!same16(at))
                    return false;
            return same16(bytes - 16);
        }
        if (bytes >= 8)
            return load<quint64>(x) == load<quint64>(y)
                && load<quint64>(x + bytes - 8) == load<quint64>(y + bytes - 8);
        if (bytes >= 4)
            return load<quint32>(x) == load<quint32>(y)
                && load<quint32>(x + bytes - 4) == load<quint32>(y + bytes - 4);
        return bytes == 0 || load<quint16>(x) == load<quint16>(y);
    }

    template <typename T> static T load(const char* p)
    {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    void grow()
    {
        std::vector<Slot> fresh(m_slots.size() * 2, Slot { 0, -1 });
        const std::size_t mask = fresh.size() - 1;
        for (const Slot& slot : m_slots) {
            if (slot.id < 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (fresh[i].id >= 0)
                i = (i + 1) & mask;
            fresh[i] = slot;
        }
        m_slots.swap(fresh);
    }

    std::vector<Slot> m_slots;
    std::vector<QString> m_texts;
};

constexpr qint64 kMsPerDay = 86400000LL;
// Days whose milliseconds fit the key (about 290 million years either way).
constexpr qint64 kMaxKeyDay = std::numeric_limits<qint64>::max() / kMsPerDay - 1;
// The key of a date-time that has none (invalid or beyond the keys' range): ranks first.
constexpr qint64 kNoMoment = std::numeric_limits<qint64>::min();

// Milliseconds counted on the wall clock: no time-zone lookup per row.
std::optional<qint64> momentKey(const QDateTime& dt)
{
    if (!dt.isValid())
        return std::nullopt;
    const qint64 day = dt.date().toJulianDay();
    if (day > kMaxKeyDay || day < -kMaxKeyDay)
        return std::nullopt;
    return day * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

qint64 dateTimeKey(const QDateTime& dt)
{
    return momentKey(dt).value_or(kNoMoment);
}

bool textLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Turns first-seen ids into ranks 1..k by value order.
template <typename Less> std::vector<int32_t> rankOfIds(std::size_t count, Less less)
{
    std::vector<int32_t> byValue(count);
    std::iota(byValue.begin(), byValue.end(), 0);
    std::sort(byValue.begin(), byValue.end(), less);
    std::vector<int32_t> rank(count);
    for (std::size_t r = 0; r < count; ++r)
        rank[std::size_t(byValue[r])] = int32_t(r + 1);
    return rank;
}

// Ranks of 64-bit keys already mapped to unsigned order; sorts (key, id) pairs side by side,
// which keeps the sort in cache instead of chasing ids.
std::vector<int32_t> rankOfOrderedKeys(const std::vector<quint64>& ordered)
{
    std::vector<std::pair<quint64, int32_t>> pairs(ordered.size());
    for (std::size_t id = 0; id < ordered.size(); ++id)
        pairs[id] = { ordered[id], int32_t(id) };
    std::sort(pairs.begin(), pairs.end());
    std::vector<int32_t> rank(ordered.size());
    for (std::size_t r = 0; r < pairs.size(); ++r)
        rank[std::size_t(pairs[r].second)] = int32_t(r + 1);
    return rank;
}

// Calls visit(row) for every row of the column holding a value, reading the presence bits a
// word at a time: no test per row, and a run of NULLs costs one test per 64 rows.
template <typename Visit> void forEachValue(const MemTableColumn& column, Visit visit)
{
    const NullBitmap& present = column.presence();
    const std::size_t words = (std::size_t(present.size()) + 63) / 64;
    for (std::size_t w = 0; w < words; ++w) {
        const int first = int(w * 64);
        for (quint64 bits = present.wordAt(w); bits; bits &= bits - 1)
            visit(first + std::countr_zero(bits));
    }
}

// Rows hold first-seen ids + 1 (0 for NULL); afterwards their ranks, through one lookup
// without a branch per row.
void replaceIdsByRanks(std::vector<int32_t>& rows, const std::vector<int32_t>& rankOfId)
{
    std::vector<int32_t> byId(rankOfId.size() + 1, 0);
    std::copy(rankOfId.begin(), rankOfId.end(), byId.begin() + 1);
    for (int32_t& v : rows)
        v = byId[std::size_t(v)];
}

quint64 orderOfInt(quint64 bits)
{
    return bits ^ (quint64(1) << 63);
}

quint64 orderOfDouble(quint64 bits)
{
    return (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
}

} // namespace

bool GridColumnKeys::isInteger() const
{
    switch (m_kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return true;
    default:
        return false;
    }
}

bool GridColumnKeys::isText() const
{
    return m_kind == FieldKind::Text || m_kind == FieldKind::Memo;
}

GridColumnKeys GridColumnKeys::build(const MemTable& table, int field)
{
    GridColumnKeys k = unfilled(table, field);
    k.fill(table);
    return k;
}

std::vector<GridColumnKeys> GridColumnKeys::buildAll(const MemTable& table, const std::vector<int>& fields)
{
    // The rank arrays are allocated on this thread: they come from and go back to the heap its
    // engines keep reusing, where a helper thread's would be fresh memory every time.
    std::vector<GridColumnKeys> out;
    out.reserve(fields.size());
    for (int field : fields)
        out.push_back(unfilled(table, field));
    // Fields are independent, so each large one is coded on a thread of its own (the first on
    // this one); a small table is not worth a thread. Leaving early waits for every thread.
    constexpr int RowsWorthAThread = 50000;
    const std::launch policy
        = table.rowCount() >= RowsWorthAThread ? std::launch::async : std::launch::deferred;
    std::vector<std::future<void>> others;
    for (std::size_t i = 1; i < out.size(); ++i)
        others.push_back(std::async(policy, [&table, &keys = out[i]] { keys.fill(table); }));
    if (!out.empty())
        out.front().fill(table);
    for (auto& other : others)
        other.get();
    return out;
}

GridColumnKeys GridColumnKeys::unfilled(const MemTable& table, int field)
{
    GridColumnKeys k;
    k.m_field = field;
    k.m_kind = table.fieldDef(field).kind;
    k.m_rank.assign(std::size_t(table.rowCount()), 0);
    return k;
}

void GridColumnKeys::fill(const MemTable& table)
{
    if (m_kind == FieldKind::Blob)
        return;
    if (isText())
        codeTexts(table.column(m_field));
    else
        codeValues(table, m_field);
}

void GridColumnKeys::codeTexts(const MemTableColumn& column)
{
    // Reads views into the table's own text buffer: one copy per distinct value, none per row.
    TextDictionary dict;
    int32_t* id = m_rank.data();
    forEachValue(column, [&](int r) { id[r] = dict.idOf(column.textAt(r)) + 1; });
    std::vector<QString>& texts = dict.texts();
    const auto rank = rankOfIds(texts.size(),
        [&](int32_t a, int32_t b) { return textLess(texts[std::size_t(a)], texts[std::size_t(b)]); });
    replaceIdsByRanks(m_rank, rank);
    m_texts.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_texts[std::size_t(rank[i] - 1)] = std::move(texts[i]);
    m_distinct = int(texts.size());
}

void GridColumnKeys::codeValues(const MemTable& table, int field)
{
    IntDictionary dict(1024);
    int32_t* id = m_rank.data();
    auto code = [&](auto keyOf) {
        forEachValue(table.column(field), [&](int r) { id[r] = dict.idOf(keyOf(r)) + 1; });
    };
    if (field == MemTable::RecIdField) {
        // Record numbers exist only through the table's own reading.
        for (int r = 0; r < table.rowCount(); ++r)
            if (!table.isNull(r, field))
                id[r] = dict.idOf(quint64(table.int64At(r, field))) + 1;
    } else {
        const MemTableColumn& column = table.column(field);
        switch (m_kind) {
        case FieldKind::Int32:
        case FieldKind::Int64:
            code([&](int r) { return quint64(column.intAt(r)); });
            break;
        case FieldKind::Bool:
            code([&](int r) { return quint64(column.intAt(r) ? 1 : 0); });
            break;
        case FieldKind::Double:
            code([&](int r) {
                const double d = column.doubleAt(r);
                return std::bit_cast<quint64>(d == 0 ? 0.0 : d); // -0 and 0 are one value
            });
            break;
        case FieldKind::Date:
            code([&](int r) { return quint64(table.value(r, field).toDate().toJulianDay()); });
            break;
        case FieldKind::Time:
            code([&](int r) {
                return quint64(qint64(table.value(r, field).toTime().msecsSinceStartOfDay()));
            });
            break;
        case FieldKind::DateTime:
            code([&](int r) { return quint64(dateTimeKey(table.value(r, field).toDateTime())); });
            break;
        default:
            break;
        }
    }
    const auto& keys = dict.keys();
    std::vector<quint64> ordered(keys.size());
    const bool isDouble = m_kind == FieldKind::Double;
    for (std::size_t i = 0; i < keys.size(); ++i)
        ordered[i] = isDouble ? orderOfDouble(keys[i]) : orderOfInt(keys[i]);
    const std::vector<int32_t> rank = rankOfOrderedKeys(ordered);
    if (isDouble) {
        m_reals.resize(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            m_reals[std::size_t(rank[i] - 1)] = std::bit_cast<double>(keys[i]);
    } else {
        m_ints.resize(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            m_ints[std::size_t(rank[i] - 1)] = qint64(keys[i]);
    }
    replaceIdsByRanks(m_rank, rank);
    m_distinct = int(keys.size());
}

QString GridColumnKeys::displayOf(int32_t rank, const ValueLocale& locale) const
{
    if (rank <= 0)
        return QString();
    switch (m_kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        return QString::number(intOf(rank));
    case FieldKind::Double:
        return locale.number(realOf(rank));
    case FieldKind::Text:
    case FieldKind::Memo:
        return textOf(rank);
    case FieldKind::Bool:
        return intOf(rank) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return locale.date(QDate::fromJulianDay(intOf(rank)));
    case FieldKind::Time:
        return locale.time(QTime::fromMSecsSinceStartOfDay(int(intOf(rank))));
    case FieldKind::DateTime: {
        const qint64 ms = intOf(rank);
        if (ms == kNoMoment)
            return QString();
        const qint64 day = ms >= 0 ? ms / 86400000LL : -((-ms + 86399999LL) / 86400000LL);
        return locale.dateTime(WallClock::at(
            QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * 86400000LL))));
    }
    case FieldKind::Blob:
        return QString();
    }
    return QString();
}

qint64 GridColumnKeys::encodeDate(FieldKind kind, const QString& isoText, bool* ok)
{
    const QString text = isoText.trimmed();
    *ok = false;
    switch (kind) {
    case FieldKind::Date: {
        QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        *ok = d.isValid();
        return *ok ? d.toJulianDay() : 0;
    }
    case FieldKind::Time: {
        QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        *ok = t.isValid();
        return *ok ? t.msecsSinceStartOfDay() : 0;
    }
    case FieldKind::DateTime: {
        const std::optional<qint64> key = momentKey(FieldValueCodec::parseDateTime(text));
        *ok = key.has_value();
        return key.value_or(0);
    }
    default:
        return 0;
    }
}

} // namespace corvel
