#include "platform/data/GridColumnKeys.h"

#include <QDateTime>
#include <gtest/gtest.h>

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
        bool ok = !c.ok;
        EXPECT_EQ(GridColumnKeys::encodeDate(c.kind, QString::fromUtf8(c.text), &ok), c.key) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}
