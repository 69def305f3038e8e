/*
 * Checks, under two user locales, that the date column's filter popup lists values as that locale
 * writes them, narrows the list by the text the user types, and stores the ticked value in ISO
 * form. The test opens the date column's header menu, triggers its filter action, and drives the
 * modal popup from a zero-delay timer that runs inside the popup's event loop. After the popup is
 * accepted, the test checks the grid's filter state and the engine's row count.
 */
#include "../../model/GridFixture.h"

#include "platform/model/GridEngine.h"
#include "platform/model/GridTexts.h"
#include "platform/widgets/GridFilterPopup.h"
#include "platform/widgets/GroupingGrid.h"
#include "support/UserLocale.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;

namespace {

// Returns the texts of the items not hidden, in list order; the narrowing is read from which items
// the search box hid.
QStringList shownItems(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            out << list->item(i)->text();
    return out;
}

// The filter's value list reads as the grid: the user types what he reads to narrow it, and
// the value he ticks filters by the canonical value the filter keeps.
TEST(GridFilterPopupUserLocale, ListsTheUsersTextsAndFiltersByTheValue)
{
    struct Case {
        QLocale locale;
        const char* search;
        const char* shown;
    } const cases[] = {
        { test::chile(), "29-02", "29-02-2024" },
        { QLocale::c(), "29/02", "29/02/2024" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Held for the loop body, so the grid built below is created and shown under this case's
        // locale.
        test::UserLocale user(c.locale);
        auto table = test::salesTable();
        GroupingGrid grid;
        grid.resize(800, 500);
        grid.setTable(table.get());
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const int date = grid.state().columnByField(QStringLiteral("Fecha"));
        std::unique_ptr<QMenu> menu(grid.createHeaderMenu(date));
        QAction* filter = nullptr;
        // Matches the default caption of a default-built GridTexts; if several actions match, the
        // last one is kept.
        for (QAction* a : menu->actions())
            if (a->text() == GridTexts {}.filter)
                filter = a;
        ASSERT_NE(filter, nullptr);

        QStringList narrowed;
        // Triggering the action opens the popup modally, so the typing must run from the event
        // loop it starts. If no GridFilterPopup is the active modal widget, the lambda returns and
        // leaves narrowed empty, so the first expectation fails.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<GridFilterPopup*>(QApplication::activeModalWidget());
            if (!popup)
                return;
            auto* list = popup->findChild<QListWidget*>();
            QTest::keyClicks(popup->findChild<QLineEdit*>(), QString::fromLatin1(c.search));
            narrowed = shownItems(list);
            for (int i = 0; i < list->count(); ++i)
                if (!list->item(i)->isHidden())
                    list->item(i)->setCheckState(Qt::Checked);
            popup->accept();
        });
        filter->trigger();
        EXPECT_EQ(narrowed, QStringList { QString::fromLatin1(c.shown) });
        // Whichever locale showed the date, 29-02-2024 and 29/02/2024 both store 2024-02-29, and a
        // single sales row passes the filter.
        EXPECT_EQ(grid.state().filter.valuesOf(QStringLiteral("Fecha")), QStringList { "2024-02-29" });
        EXPECT_EQ(grid.engine().dataRowCount(), 1);
    }
}

} // namespace
