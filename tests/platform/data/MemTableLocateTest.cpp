/*
 * Checks MemTable::locate. It searches the rows as filtered, from the top, for the first row whose
 * listed fields all equal the given values, and moves the cursor there; on a miss the cursor stays
 * put. Going by the cases, the first LocateOptions flag ignores case and the second allows a
 * prefix match. Values are converted to each field's kind, so "7" matches 7.0, and a null matches
 * only a null.
 */
#include "MemTableFixtures.h"

#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::fillPeople;

namespace {

QList<QVariantList> people()
{
    return {
        { 1, QStringLiteral("Ana"), 10.5, QDate(2024, 1, 31), true },
        { 2, QStringLiteral("Bruno"), QVariant(), QDate(2023, 12, 1), false },
        { 3, QStringLiteral("ana maría"), -2.25, QVariant(), true },
        { 4, QStringLiteral("Ana"), 7.0, QDate(2024, 1, 31), false },
    };
}

} // namespace

TEST(MemTableLocate, FindsTheFirstRowMatchingEveryField)
{
    struct Case {
        const char* name;
        QStringList fields;
        QVariantList values;
        LocateOptions options;
        int expectedId; // 0: not found
    };
    // Field names match regardless of case ("nombre"), and several names may share one text split
    // by ';'. A key longer than the stored text never matches, even as a prefix.
    const Case cases[] = {
        { "one text field", { "Nombre" }, { "Ana" }, {}, 1 },
        { "case matters by default", { "Nombre" }, { "ANA" }, {}, 0 },
        { "case-insensitive", { "nombre" }, { "ANA MARÍA" }, { true, false }, 3 },
        { "partial prefix", { "Nombre" }, { "Br" }, { false, true }, 2 },
        { "partial and case-insensitive", { "Nombre" }, { "ana " }, { true, true }, 3 },
        { "whole value without partial", { "Nombre" }, { "Br" }, {}, 0 },
        { "key longer than the field", { "Nombre" }, { "Ana maría y más" }, { true, true }, 0 },
        { "two fields", { "Nombre", "Activo" }, { "Ana", false }, {}, 4 },
        { "fields in one text", { "Nombre;Alta" }, { "Ana", "2024-01-31" }, {}, 1 },
        { "number given as text", { "Saldo" }, { "7" }, {}, 4 },
        { "null matches null only", { "Saldo" }, { QVariant() }, {}, 2 },
        { "date", { "Alta" }, { QDate(2023, 12, 1) }, {}, 2 },
        { "no such value", { "Id" }, { 99 }, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t;
        fillPeople(t, people());
        // Starting on the last row (Id 4) shows both that hits search from the top ("Ana" finds Id
        // 1) and that a miss stays on Id 4.
        t.last();
        const bool found = t.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0);
        EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), c.expectedId ? c.expectedId : 4)
            << "a miss leaves the cursor where it was";
    }
}

TEST(MemTableLocate, SearchesOnlyTheRowsAsFiltered)
{
    MemTable t;
    fillPeople(t, people());
    t.setFilter([](const MemTable& m, int row) { return m.int64At(row, 1) > 1; });
    t.setFiltered(true);
    // The filter hides Id 1, so the first "Ana" is Id 4, the third visible row.
    ASSERT_TRUE(t.locate({ QStringLiteral("Nombre") }, { QStringLiteral("Ana") }));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Id")).asInteger(), 4);
    EXPECT_EQ(t.recNo(), 3);
}

TEST(MemTableLocate, RaisesOnUnknownFieldsBadValuesAndMismatchedLists)
{
    MemTable t;
    fillPeople(t, people());
    // An unknown field, a value that cannot become an Int64, and lists of unequal length raise
    // rather than return false.
    EXPECT_THROW(t.locate({ QStringLiteral("Apellido") }, { 1 }), CorvelError);
    EXPECT_THROW(t.locate({ QStringLiteral("Id") }, { QStringLiteral("uno") }), CorvelError);
    EXPECT_THROW(t.locate({ QStringLiteral("Id"), QStringLiteral("Nombre") }, { 1 }), CorvelError);
}
