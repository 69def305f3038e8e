/*
 * Table-driven check of IncomeSplit::split, which spreads an amount over accounts in proportion to
 * each account's sales plus one and gives the truncation remainder to the first account. Every
 * non-empty result must add back up to the amount.
 */
#include "shell/permission/tools/IncomeSplit.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace corvel;

TEST(IncomeSplit, SharesFollowSalesPlusOneAndAlwaysAddUpToTheAmount)
{
    using P = IncomeSplit::Share;
    struct Case {
        const char* what;
        qint64 amount;
        QList<IncomeSplit::Account> accounts;
        QList<P> expected;
    };
    // Weights are sales + 1: sums 0 and 2 weigh 1 and 3 of 4, giving 25 and 75 of 100. In the last
    // case amount times weight is 4e12 × 2e12, far beyond qint64, so the split must avoid that
    // product.
    const Case cases[] = {
        { "sums 0 and 2 weigh 1 and 3", 100, { { "A", 0 }, { "B", 2 } }, { { "A", 25 }, { "B", 75 } } },
        { "three equal accounts: the unit truncation leaves goes to the first", 10,
            { { "A", 0 }, { "B", 0 }, { "C", 0 } }, { { "A", 4 }, { "B", 3 }, { "C", 3 } } },
        { "a negative amount splits the same way", -10, { { "A", 0 }, { "B", 0 }, { "C", 0 } },
            { { "A", -4 }, { "B", -3 }, { "C", -3 } } },
        { "one account takes everything", 57, { { "A", 900 } }, { { "A", 57 } } },
        { "no account: nothing to write", 57, {}, {} },
        { "weights without a positive total: all to the first", 9, { { "A", -1 }, { "B", -1 } },
            { { "A", 9 } } },
        { "large amounts do not overflow", 4'000'000'000'000,
            { { "A", 1'999'999'999'999 }, { "B", 1'999'999'999'999 } },
            { { "A", 2'000'000'000'000 }, { "B", 2'000'000'000'000 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<P> parts = IncomeSplit::split(c.amount, c.accounts);
        EXPECT_EQ(parts, c.expected);
        // An empty result, as with no accounts, skips the sum check.
        if (!parts.isEmpty()) {
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), qint64(0),
                          [](qint64 s, const P& p) { return s + p.amount; }),
                c.amount);
        }
    }
}
