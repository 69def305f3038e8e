/*
 * Checks that what the grid shows, meaning cell text, group rows, group and footer summaries,
 * copied rows and the filter bar, follows the locale set through test::UserLocale. The values
 * offered for filters and the values stored in conditions stay in one locale-independent form.
 * shownBy collects every shown string for one locale into Shown, so a single table of expected
 * strings covers Chile and the C locale.
 */
#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"
#include "platform/model/GridModel.h"
#include "support/UserLocale.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;

namespace {

// Two regions whose totals pass a million: "Norte" 30190.5 + 7918.5 and 1935379536 + 9455232944.
std::unique_ptr<MemTable> regionSales()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Region"), FieldKind::Text);
    t->addField(QStringLiteral("Monto"), FieldKind::Double);
    // Int64, because 9455232944 and the unit totals do not fit in 32 bits.
    t->addField(QStringLiteral("Unidades"), FieldKind::Int64);
    t->addField(QStringLiteral("Fecha"), FieldKind::Date);
    const struct {
        const char* region;
        double amount;
        qint64 units;
        QDate date;
    } rows[] = {
        { "Norte", 30190.5, 1935379536, QDate(2025, 12, 25) },
        { "Norte", 7918.5, 9455232944, QDate(2020, 1, 15) },
        { "Sur", 1234.25, 1, QDate(2024, 2, 29) },
    };
    for (const auto& r : rows) {
        const int row = t->appendRow();
        // Fields are addressed by index from 1, in the order they were added: Region 1, Monto 2,
        // Unidades 3, Fecha 4.
        t->setText(row, 1, QString::fromLatin1(r.region));
        t->setDouble(row, 2, r.amount);
        t->setInt64(row, 3, r.units);
        t->setValue(row, 4, r.date);
    }
    return t;
}

struct Shown {
    QString cellAmount, cellDate, groupRow, groupAmount, groupUnits, footerUnits, footerMaxDate, copied;
};

Shown shownBy(const QLocale& locale)
{
    // Held for the whole call, so every string below is produced while the given locale is set.
    test::UserLocale user(locale);
    auto table = regionSales();
    GridModel model;
    model.setTable(table.get());
    GridState s = model.state();
    // Names are looked up through columnByField rather than assumed, because setGrouping and the
    // summaries take column names.
    const QString amount = s.columns[s.columnByField(QStringLiteral("Monto"))].name;
    const QString units = s.columns[s.columnByField(QStringLiteral("Unidades"))].name;
    const QString date = s.columns[s.columnByField(QStringLiteral("Fecha"))].name;
    const int amountColumn = s.columnByField(QStringLiteral("Monto"));
    Shown out;
    out.cellAmount = model.engine().cellText(0, amountColumn);
    out.cellDate = model.engine().cellText(0, s.columnByField(QStringLiteral("Fecha")));
    // Row 1 (Norte, 7918.5) copies as tab-separated fields. The expected strings show the locale's
    // decimal mark and date form but no group separators.
    out.copied = model.engine().copyText({ 1 });

    // Grouping by date puts the earliest date, 2020-01-15, in the first group row, which reads
    // "Fecha: " followed by the date in the user's form.
    s.setGrouping({ date });
    s.setSummaries({ { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"), amount } });
    model.setState(s);
    out.groupRow = model.index(0, 0).data(GridModel::GroupTextRole).toString();

    s.setGrouping({ s.columns[s.columnByField(QStringLiteral("Region"))].name });
    // Two group sums and two footer summaries. Norte's Monto is 30190.5 + 7918.5 = 38109.00 and
    // its units are 1935379536 + 9455232944 = 11390612480. The footer adds Sur's 1, giving
    // 11390612481, and its Max date is 2025-12-25.
    s.setSummaries({ { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"), amount },
        { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0"), units },
        { SummaryPlacement::Footer, SummaryKind::Sum, QStringLiteral("#,0"), units },
        { SummaryPlacement::Footer, SummaryKind::Max, QString(), date } });
    s.groupFootersVisible = true;
    s.footerVisible = true;
    model.setState(s);
    model.expandAll(true);
    const GridEngine& e = model.engine();
    // After expandAll, row 3 is Norte's group footer: the Norte group row, its two rows, then the
    // footer.
    out.groupAmount = e.groupFooterTexts(3, s.columnByField(QStringLiteral("Monto"))).join(u'|');
    out.groupUnits = e.groupFooterTexts(3, s.columnByField(QStringLiteral("Unidades"))).join(u'|');
    out.footerUnits = e.footerTexts(s.columnByField(QStringLiteral("Unidades"))).join(u'|');
    out.footerMaxDate = e.footerTexts(s.columnByField(QStringLiteral("Fecha"))).join(u'|');
    return out;
}

// What the grid shows (cells, group rows, group totals, the footer, a copy) is in the user's
// separators and date form, for a user in Chile and under C alike.
TEST(GridUserLocale, CellsGroupsTotalsAndCopiesFollowTheUsersLocale)
{
    // Chile uses '.' to group thousands, ',' for decimals and dd-MM-yyyy dates. C uses ',' to
    // group, '.' for decimals and dd/MM/yyyy. Plain cells show no grouping, while the #,0 and
    // #,0.00 summaries do.
    struct Case {
        QLocale locale;
        Shown expected;
    } const cases[] = {
        { test::chile(),
            { "30190,5", "25-12-2025", "Fecha: 15-01-2020", "38.109,00", "11.390.612.480", "11.390.612.481",
                "25-12-2025", "Norte\t7918,5\t9455232944\t15-01-2020" } },
        { QLocale::c(),
            { "30190.5", "25/12/2025", "Fecha: 15/01/2020", "38,109.00", "11,390,612,480", "11,390,612,481",
                "25/12/2025", "Norte\t7918.5\t9455232944\t15/01/2020" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const Shown shown = shownBy(c.locale);
        EXPECT_EQ(shown.cellAmount, c.expected.cellAmount);
        EXPECT_EQ(shown.cellDate, c.expected.cellDate);
        EXPECT_EQ(shown.groupRow, c.expected.groupRow);
        EXPECT_EQ(shown.groupAmount, c.expected.groupAmount);
        EXPECT_EQ(shown.groupUnits, c.expected.groupUnits);
        EXPECT_EQ(shown.footerUnits, c.expected.footerUnits);
        EXPECT_EQ(shown.footerMaxDate, c.expected.footerMaxDate);
        EXPECT_EQ(shown.copied, c.expected.copied);
    }
}

// Filters keep their canonical values: the list of values to pick from is what a filter
// condition stores, whoever the user is.
TEST(GridUserLocale, FilterValuesStayCanonical)
{
    test::UserLocale user(test::chile());
    auto table = regionSales();
    GridEngine engine;
    engine.setTable(table.get());
    const GridState& s = engine.state();
    // The values come back in numeric order rather than string order, since 7918.5 comes before
    // 30190.5. A limit of 1 returns only the earliest date, written yyyy-MM-dd.
    EXPECT_EQ(engine.distinctValues(s.columnByField(QStringLiteral("Monto")), 10),
        QStringList({ "1234.25", "7918.5", "30190.5" }));
    EXPECT_EQ(
        engine.distinctValues(s.columnByField(QStringLiteral("Fecha")), 1), QStringList({ "2020-01-15" }));
}

// The filter bar reads the values of its conditions in the user's form; the filter keeps them
// canonical.
TEST(GridUserLocale, TheFilterBarShowsValuesInTheUsersForm)
{
    test::UserLocale user(test::chile());
    auto table = regionSales();
    GridEngine engine;
    engine.setTable(table.get());
    const QString date = engine.state().columns[engine.state().columnByField(QStringLiteral("Fecha"))].name;
    const QString amount = engine.state().columns[engine.state().columnByField(QStringLiteral("Monto"))].name;
    GridFilter filter;
    filter.root = GridFilterNode::group(GridFilterNode::Join::And,
        { GridFilterNode::leaf({ date, FilterOperator::Equal, QStringLiteral("2024-02-29") }),
            GridFilterNode::leaf({ amount, FilterOperator::Greater, QStringLiteral("1234.25") }),
            GridFilterNode::leaf(
                { QStringLiteral("Region"), FilterOperator::Equal, QStringLiteral("1.5") }) });
    const QString shown
        = filter.describe([&](const GridCondition& c) { return engine.shownValue(c.field, c.value); });
    EXPECT_EQ(shown,
        date + QStringLiteral(" = 29-02-2024 AND ") + amount + QStringLiteral(" > 1234,25 AND Region = 1.5"));
    EXPECT_EQ(filter.root.children[0].condition.value, QStringLiteral("2024-02-29"));
}

} // namespace
