/*
 * Checks that MeasuredHeaderView reports the same sizeHint and per-section sizeHint as a plain
 * QHeaderView. Two table views share one 500-by-3 model, and one of them gets measured headers on
 * both axes. A list of steps changes captions, fonts, sort indicators and visibility, and after
 * each step both orientations and sections 0 to 2 are compared. The steps are cumulative, so each
 * later comparison also covers every earlier change.
 */
#include "platform/widgets/MeasuredHeaderView.h"

#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

using namespace corvel;

// Whatever happens to the grid, the measured header asks for the room a plain one asks for.
TEST(MeasuredHeaderView, SizesAsAPlainHeaderThroughEveryChange)
{
    QStandardItemModel model(500, 3);
    QTableView plain;
    QTableView measured;
    // The header is installed with the view as its parent, so the view owns it.
    measured.setVerticalHeader(new MeasuredHeaderView(Qt::Vertical, &measured));
    measured.setHorizontalHeader(new MeasuredHeaderView(Qt::Horizontal, &measured));
    // Both views use the same model, so each caption change reaches both at once.
    for (QTableView* view : { &plain, &measured })
        view->setModel(&model);

    const auto expectSame = [&](const char* step) {
        for (const Qt::Orientation o : { Qt::Vertical, Qt::Horizontal }) {
            const auto header = [o](QTableView& v) {
                return o == Qt::Vertical ? v.verticalHeader() : v.horizontalHeader();
            };
            EXPECT_EQ(header(measured)->sizeHint(), header(plain)->sizeHint()) << step;
            for (const int section : { 0, 1, 2 })
                EXPECT_EQ(header(measured)->sectionSizeHint(section), header(plain)->sectionSizeHint(section))
                    << step << " section " << section;
        }
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        { "as built", [] {} },
        { "a longer row caption",
            [&] { model.setHeaderData(480, Qt::Vertical, QStringLiteral("una fila de nombre largo")); } },
        { "a caption back to a number", [&] { model.setHeaderData(480, Qt::Vertical, 481); } },
        { "a column caption",
            [&] { model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Razón social")); } },
        { "an empty caption and a null one",
            [&] {
                // An empty string and a null QString are different values, so the caption check
                // covers both.
                model.setHeaderData(0, Qt::Vertical, QString(QLatin1String("")));
                model.setHeaderData(1, Qt::Vertical, QString());
            } },
        { "a larger font",
            [&] {
                // The larger font is set the same way on both views, so any difference can only
                // come from the header.
                for (QTableView* view : { &plain, &measured }) {
                    QFont f = view->font();
                    f.setPointSize(f.pointSize() + 9);
                    view->setFont(f);
                }
            } },
        { "a section's own font",
            [&] {
                QFont f;
                f.setPointSize(30);
                // FontRole sets a font for vertical section 2 alone, one of the sections compared.
                model.setHeaderData(2, Qt::Vertical, f, Qt::FontRole);
            } },
        { "a sort indicator",
            [&] {
                for (QTableView* view : { &plain, &measured }) {
                    view->verticalHeader()->setSortIndicatorShown(true);
                    view->horizontalHeader()->setSortIndicatorShown(true);
                }
            } },
        { "shown",
            [&] {
                // Showing both views lets the hints be compared once the widgets are visible.
                plain.show();
                measured.show();
            } },
    };
    for (const auto& [step, change] : steps) {
        change();
        expectSame(step);
    }
}
