#include "PivotFixture.h"

#include "platform/pivot/PivotDrillDownModel.h"
#include "support/IntegerGroups.h"
#include "support/UserLocale.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

struct Shown {
    QStringList columns; // the years, in the "#,0" format
    QString grandTotal; // "#,0.00"
    QStringList dates; // Fecha as the row field
    QString latest; // the maximum of Fecha as a data field
    QString units; // an exact integer sum, "#,0"
};

Shown shownBy(const QLocale& locale)
{
    UserLocale user(locale);
    Shown out;
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    l.fields[0].displayFormat = QStringLiteral("#,0.00");
    l.fields[2].displayFormat = QStringLiteral("#,0");
    PivotEngine e;
    e.setTable(table.get(), l);
    out.columns = columnTexts(e);
    out.grandTotal = rowCells(e, rowOf(e, "Total general"));

    PivotLayout byDate;
    byDate.fields = { pivotField(QStringLiteral("Fecha"), PivotArea::Data, 0, PivotSummaryType::Max),
        pivotField(QStringLiteral("Fecha"), PivotArea::Row, 0) };
    byDate.rowGrandTotals = false;
    e.setLayout(byDate);
    out.dates = rowTexts(e).mid(0, 2);
    out.latest = e.cellText(e.rowCount() - 1, 0);

    const auto units = integerGroups({ { "a", 1935379536 }, { "a", 9455232944 } });
    PivotLayout byGroup;
    byGroup.fields = { pivotField(QStringLiteral("Cantidad"), PivotArea::Data, 0),
        pivotField(QStringLiteral("Grupo"), PivotArea::Row, 0) };
    byGroup.fields[0].displayFormat = QStringLiteral("#,0");
    e.setTable(units.get(), byGroup);
    out.units = e.cellText(0, 0);
    return out;
}

// The pivot grid's cells and headers are in the user's separators and date form.
TEST(PivotUserLocale, CellsAndHeadersFollowTheUsersLocale)
{
    struct Case {
        QLocale locale;
        Shown expected;
    } const cases[] = {
        { chile(),
            { { "2.023", "2.024", "Total general" }, "16,00|30,00|46,00", { "05-01-2023", "01-03-2023" },
                "30-06-2024", "11.390.612.480" } },
        { QLocale::c(),
            { { "2,023", "2,024", "Total general" }, "16.00|30.00|46.00", { "05/01/2023", "01/03/2023" },
                "30/06/2024", "11,390,612,480" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const Shown shown = shownBy(c.locale);
        EXPECT_EQ(shown.columns, c.expected.columns);
        EXPECT_EQ(shown.grandTotal, c.expected.grandTotal);
        EXPECT_EQ(shown.dates, c.expected.dates);
        EXPECT_EQ(shown.latest, c.expected.latest);
        EXPECT_EQ(shown.units, c.expected.units);
    }
}

// The rows behind a cell are shown as the grid shows them; the canonical texts that key the
// expanded nodes and the filters do not change with the user.
TEST(PivotUserLocale, DrillDownFollowsTheUserAndKeysStayCanonical)
{
    UserLocale user(chile());
    auto table = pivotSales();
    PivotLayout l;
    l.fields = { pivotField(QStringLiteral("Monto"), PivotArea::Data, 0),
        pivotField(QStringLiteral("Fecha"), PivotArea::Row, 0) };
    PivotEngine e;
    e.setTable(table.get(), l);
    EXPECT_EQ(e.nodePath(PivotAxis::Rows, e.tree(PivotAxis::Rows).line(0).node),
        QStringList { QStringLiteral("2023-01-05") });
    EXPECT_EQ(e.distinctValues(1).first(), QStringLiteral("2023-01-05"));

    PivotDrillDownModel rows(table.get(), l, e.drillDownRows(0, 0));
    QStringList texts;
    for (int c = 0; c < rows.columnCount(); ++c)
        texts << rows.index(0, c).data().toString();
    EXPECT_EQ(texts, QStringList({ "10", "05-01-2023" }));
}

} // namespace
