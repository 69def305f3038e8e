/*
 * Checks that a pivot field's filter popup under the chile() locale lists dates in that locale's
 * text, such as 05-01-2023, while the value it hides is kept in the layout as 2023-01-05.
 */
#include "../../pivot/PivotFixture.h"

#include "platform/widgets/GridFilterPopup.h"
#include "platform/widgets/PivotGrid.h"
#include "support/UserLocale.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// A field's filter lists its values as the grid shows them; what it hides are the values.
TEST(PivotFilterUserLocale, ListsTheUsersTextsAndHidesByTheValue)
{
    UserLocale user(chile());
    auto table = pivotSales();
    PivotGrid grid;
    grid.setTable(table.get(), salesLayout());
    QStringList listed;
    // The zero timer fires inside the popup's modal event loop. It records each listed text,
    // unchecks the first entry, checks the rest and accepts.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<GridFilterPopup*>(QApplication::activeModalWidget());
        if (!popup)
            return;
        auto* list = popup->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            list->item(i)->setCheckState(i == 0 ? Qt::Unchecked : Qt::Checked);
        }
        popup->accept();
    });
    // Returns only after the timer's accept has closed the popup.
    grid.openFilterPopup(4); // Fecha
    ASSERT_EQ(listed.size(), 7);
    EXPECT_EQ(listed.first(), "05-01-2023");
    EXPECT_EQ(listed.last(), "30-06-2024");
    // Only the unchecked first date is hidden, stored as its value rather than its listed text.
    EXPECT_EQ(grid.pivotLayout().fields[4].filterValues, QStringList { "2023-01-05" });
}

} // namespace
