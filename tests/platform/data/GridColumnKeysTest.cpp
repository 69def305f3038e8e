/*
 * Tests GridColumnKeys, which turns date texts into integer keys and ranks a field's distinct
 * values. The first test feeds date, date-time and time texts to encodeDate and checks both the
 * key and the ok flag. The second fills a 60000-row MemTable whose five fields cycle through known
 * ordered values and NULL, then builds keys for all fields at once. It checks that each rank maps
 * back to its value, that every row carries the right rank, and that building one field alone
 * gives the same ranks.
 */
#include "platform/data/GridColumnKeys.h"
#include "platform/data/MemTable.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace corvel;

TEST(GridColumnKeys, EncodesFilterDatesAndRefusesUnreadableOnes)
{
    struct Case {
        FieldKind kind;
        const char* text;
        bool ok;
        qint64 key;
    };
    const qint64 day = QDate(2024, 1, 2).toJulianDay();
    // A date key is its Julian day. A date-time key is the Julian day times 86400000 plus
    // milliseconds since midnight, so 03:04:05 adds 3*3600000 + 4*60000 + 5000 = 11045000.
    const Case cases[] = {
        { FieldKind::Date, "2024-01-02", true, day },
        { FieldKind::DateTime, "2024-01-02 03:04:05", true, day * 86400000LL + 11045000 },
        { FieldKind::DateTime, "2024-01-02", true, day * 86400000LL },
        { FieldKind::Time, "03:04:05", true, 11045000 },
        { FieldKind::Date, "2024-02-30", false, 0 },
        { FieldKind::DateTime, "mañana", false, 0 }, // an invalid date has no Julian day
        { FieldKind::DateTime, "", false, 0 },
        { FieldKind::Time, "25:00", false, 0 },
    };
    for (const Case& c : cases) {
        // ok starts opposite to the expected value, so the test fails if encodeDate never writes
        // to it.
        bool ok = !c.ok;
        EXPECT_EQ(GridColumnKeys::encodeDate(c.kind, QString::fromUtf8(c.text), &ok), c.key) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

namespace {

// One field's distinct values in the order its ranks must follow (rank = position + 1).
struct RankCase {
    FieldKind kind;
    std::vector<QVariant> ordered;
};

// Writes through the typed setter for each kind and falls back to setValue for other kinds, such
// as Bool.
void store(MemTable& table, int row, int field, FieldKind kind, const QVariant& v)
{
    if (kind == FieldKind::Text)
        table.setText(row, field, v.toString());
    else if (kind == FieldKind::Double)
        table.setDouble(row, field, v.toDouble());
    else if (kind == FieldKind::Int64 || kind == FieldKind::Int32)
        table.setInt64(row, field, v.toLongLong());
    else
        table.setValue(row, field, v);
}

bool sameValue(const GridColumnKeys& keys, int32_t rank, const QVariant& v)
{
    if (keys.isText())
        return keys.textOf(rank) == v.toString();
    // The sign bit is checked as well, because -0.0 == 0.0. The rank for zero must give back +0.0
    // even though every other zero row holds -0.0.
    if (keys.isReal())
        return keys.realOf(rank) == v.toDouble()
            && std::signbit(keys.realOf(rank)) == std::signbit(v.toDouble());
    return keys.intOf(rank) == v.toLongLong();
}

} // namespace

// Every row gets its value's rank (texts ignoring case first, then exactly; NULL = 0), on
// a table large enough to code its fields side by side, and rank r gives back the value.
TEST(GridColumnKeys, RanksEveryRowByItsValueWithNullAsZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const qint64 big = std::numeric_limits<qint64>::max();
    const std::vector<RankCase> cases = {
        { FieldKind::Text,
            { QString(), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("Ab"), QStringLiteral("ab"),
                QStringLiteral("abc"), QStringLiteral("abcd"), QStringLiteral("abcdefgh"),
                QStringLiteral("abcdefghijXklmnop"), QStringLiteral("abcdefghijYklmnop"),
                QStringLiteral("Region 07"), QStringLiteral("region 07"), QStringLiteral("Region 08"),
                QStringLiteral("Región"), QString::fromUtf8("Ñandú"), QString::fromUtf8("ñandú"),
                QString::fromUtf8("😀 y más") } },
        { FieldKind::Int32, { -2147483647 - 1, -5, 0, 7, 2147483647 } },
        { FieldKind::Int64, { -big - 1, -5LL, 0LL, 7LL, big } },
        { FieldKind::Double, { -inf, -1.5, 0.0, 2.25, 1e300, inf } },
        { FieldKind::Bool, { false, true } },
    };
    MemTable table;
    for (std::size_t c = 0; c < cases.size(); ++c)
        table.addField(QStringLiteral("f%1").arg(c), cases[c].kind);
    table.open();
    constexpr int Rows = 60000;
    table.appendRows(Rows);
    // Each field walks its values and a NULL at its own pace; -0 stands in for every other 0.
    auto indexOf
        = [&](int row, std::size_t c) { return (row * 11 + int(c) * 3) % int(cases[c].ordered.size() + 1); };
    // Example: field 1 (Int32, 5 values) at row 2 gives (22 + 3) % 6 = 1, which is value -5 with
    // rank 2. An index of 5 equals the list's size and leaves the cell NULL.
    for (int r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < cases.size(); ++c) {
            const int i = indexOf(r, c);
            if (i == int(cases[c].ordered.size()))
                continue;
            const QVariant v
                = cases[c].kind == FieldKind::Double && cases[c].ordered[std::size_t(i)] == 0.0 && r % 2
                ? QVariant(-0.0)
                : cases[c].ordered[std::size_t(i)];
            store(table, r, int(c) + 1, cases[c].kind, v);
        }

    std::vector<int> fields;
    for (std::size_t c = 0; c < cases.size(); ++c)
        fields.push_back(int(c) + 1);
    const std::vector<GridColumnKeys> all = GridColumnKeys::buildAll(table, fields);
    ASSERT_EQ(all.size(), cases.size());
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const GridColumnKeys& keys = all[c];
        const auto& ordered = cases[c].ordered;
        EXPECT_EQ(keys.field(), int(c) + 1);
        ASSERT_EQ(keys.distinctCount(), int(ordered.size())) << "field " << c;
        for (int32_t rank = 1; rank <= keys.distinctCount(); ++rank)
            EXPECT_TRUE(sameValue(keys, rank, ordered[std::size_t(rank - 1)]))
                << "field " << c << " rank " << rank;
        int wrong = 0;
        for (int r = 0; r < Rows; ++r) {
            const int i = indexOf(r, c);
            // The expected rank is i + 1, or 0 where indexOf left the row NULL. Counting
            // mismatches keeps the output to one failure per field.
            wrong += keys.rankAt(r) != (i == int(ordered.size()) ? 0 : i + 1);
        }
        EXPECT_EQ(wrong, 0) << "field " << c;
        // Building one field alone must yield the same rank vector as the batched buildAll.
        EXPECT_EQ(GridColumnKeys::build(table, int(c) + 1).ranks(), keys.ranks()) << "field " << c;
    }
}
