// A large result opened in a tab that is not laid out yet, as the main window opens one.

#include "DataSetFixture.h"
#include "support/CountingDelegate.h"

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/GroupingGrid.h"

#include <QHeaderView>
#include <QScreen>
#include <QTest>

namespace corvel::test {
namespace {

constexpr int kRows = 100000;
const QString kWideCity = QStringLiteral("Puerto Natales de la Patagonia Austral");

class DataSetViewerFitTest : public CentralFixture {
protected:
    void SetUp() override
    {
        CentralFixture::SetUp();
        if (HasFatalFailure() || m_data.isEmpty())
            return;
        execute(m_data, QStringLiteral("create table mn_linea (Id integer, Ciudad text, Monto real)"));
        execute(m_data,
            QStringLiteral(
                "insert into mn_linea with recursive n(k) as (select 1 union all select k + 1 from n "
                "where k < %1) select k, case when k = 4 then '%2' else 'Angol' end, k * 1.5 from n")
                .arg(kRows)
                .arg(kWideCity));
        define(40, QStringLiteral("Lineas"), QStringLiteral("select Ciudad, Monto from mn_linea"), 1);
    }
};

// A user's first opening has no stored layout; a later one has the widths the user left, here
// a "Ciudad" too narrow for its widest value.
TEST_F(DataSetViewerFitTest, ALargeResultMeasuresAScreenfulBeforeItsTabShowsAndFitsTheRowsShown)
{
    QHash<QString, QString> kept; // the local cache's layouts between the two openings
    for (const bool stored : { false, true }) {
        SCOPED_TRACE(stored ? "with a stored layout" : "without a stored layout");
        QWidget tab;
        auto layouts = std::make_unique<MemoryLayoutStore>();
        layouts->rows = kept;
        MemoryLayoutStore* store = layouts.get();
        auto* viewer = new TFrmMostrarConjuntoDato(&tab, nullptr, std::move(layouts));
        GroupingGrid& grid = *viewer->cxGrid1();
        auto* counter = new CountingDelegate(grid.view());
        grid.view()->setItemDelegate(counter);

        viewer->setActualId(40);
        ASSERT_EQ(grid.engine().rowCount(), kRows);
        const QScreen* screen = grid.screen();
        const int screenRows
            = (screen ? screen->availableGeometry().height() : 2160) / grid.view()->fontMetrics().height();
        EXPECT_LE(counter->measured, 2L * (screenRows + 3)) << "every row was measured";
        EXPECT_EQ(store->saved.size(), 0);

        viewer->resize(900, 600);
        tab.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
        QHeaderView* header = grid.view()->header();
        const int city = grid.model()->sectionOf(0);
        const int needed = grid.view()->fontMetrics().horizontalAdvance(kWideCity);
        EXPECT_TRUE(QTest::qWaitFor([&] { return header->sectionSize(city) > needed; }))
            << "the widest city on screen is cut";
        EXPECT_LT(counter->measured, kRows / 100) << "showing the tab measured far more than its rows";

        if (!stored) {
            // The user narrows the city; closing the tab stores it for the next opening.
            GridState narrow = grid.state();
            narrow.columns[0].width = 20;
            grid.setState(narrow);
            viewer->closing();
            ASSERT_EQ(store->saved.size(), 1);
            kept = store->rows;
        }
    }
}

} // namespace
} // namespace corvel::test
