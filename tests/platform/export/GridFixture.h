#pragma once

#include "ExportFixture.h"

#include "platform/model/GridEngine.h"

namespace corvel::test {

// The sales grouped by city, amounts summed per city and in the footer, quantities counted in
// the footer; every group footer and the footer shown.
struct GroupedSales {
    std::unique_ptr<MemTable> table = salesTable();
    GridEngine engine;

    GroupedSales()
    {
        GridState state;
        state.columns = GridEngine::columnsFor(*table);
        state.groupBy(QStringLiteral("Campo1"));
        state.setSummaries({
            { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"), QStringLiteral("Campo2") },
            { SummaryPlacement::Footer, SummaryKind::Sum, QStringLiteral("#,0.00"),
                QStringLiteral("Campo2") },
            { SummaryPlacement::Footer, SummaryKind::Count, QString(), QStringLiteral("Campo3") },
        });
        state.columns[1].width = 145;
        engine.setTable(table.get(), state);
    }
};

} // namespace corvel::test
