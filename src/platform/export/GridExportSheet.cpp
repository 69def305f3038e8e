/*
 * Turns a GridEngine's shown rows into export rows, one by one through forEachRow or, for writers
 * that read table columns directly, as runs of table rows through visitRows. Both follow the same
 * order: without groups, the engine's ordered rows and then the footer; with groups, the engine's
 * shown rows, expanded as m_expandAll says, in the C locale. fillShownRow builds group rows, group
 * footers and the footer, taking totals from fillTotals. A single ExportRow is reused for every
 * row handed out.
 */
#include "platform/export/GridExportSheet.h"

#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"

#include <QDateTime>
#include <vector>

namespace corvel {

namespace {

// A shown row of kind Footer and nothing else, so fillShownRow can build the grand footer where
// the engine lists no shown rows.
GridShownRow footerRow()
{
    GridShownRow footer;
    footer.kind = GridShownRow::Kind::Footer;
    return footer;
}

// The minimum or maximum of a date or time column, from the grid's text for it (ISO dates), so
// the spreadsheet gets a date rather than its text.
ExportCell dateTotal(FieldKind kind, const QString& shown)
{
    ExportCell cell;
    // Milliseconds are present when the fourth character from the end is a dot: "12:34:56.789" (12
    // characters) has it at index 8, and "12:34:56" does not.
    const QString timeForm = shown.size() > 8 && shown.at(shown.size() - 4) == u'.'
        ? QStringLiteral("HH:mm:ss.zzz")
        : QStringLiteral("HH:mm:ss");
    switch (kind) {
    case FieldKind::Date:
        cell.date = QDate::fromString(shown, Qt::ISODate);
        cell.kind = ExportCell::Kind::Date;
        break;
    case FieldKind::Time:
        cell.time = QTime::fromString(shown, timeForm);
        cell.kind = ExportCell::Kind::Time;
        break;
    case FieldKind::DateTime: {
        // The first 10 characters are the date, and the time follows a space at index 10. Without
        // that space the time stays invalid, so a date-time shown as a bare date falls back to
        // text.
        cell.date = QDate::fromString(shown.left(10), Qt::ISODate);
        cell.time = shown.size() > 11 && shown.at(10) == u' ' ? QTime::fromString(shown.mid(11), timeForm)
                                                              : QTime();
        cell.kind = ExportCell::Kind::DateTime;
        break;
    }
    default:
        return ExportCell::ofText(shown);
    }
    // A time needs only its time, a date only its date, and a date-time both; any part that did
    // not parse leaves the grid's text instead.
    const bool valid = (kind == FieldKind::Time || cell.date.isValid())
        && (kind == FieldKind::Date || cell.time.isValid());
    return valid ? cell : ExportCell::ofText(shown);
}

bool isDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

} // namespace

GridExportSheet::GridExportSheet(const GridEngine& engine, bool expandAll)
    : m_engine(engine)
    , m_expandAll(expandAll)
{
}

QVector<ExportColumn> GridExportSheet::columns() const
{
    QVector<ExportColumn> columns;
    const GridState& state = m_engine.state();
    for (int c : m_engine.shownColumns())
        columns.push_back({ state.columns[c].caption, state.columns[c].width });
    return columns;
}

qint64 GridExportSheet::rowCount() const
{
    const GridState& state = m_engine.state();
    qint64 rows = 0;
    // Counts without walking rows: each group adds its group row and, when group footers show with
    // group totals, a footer. For example, 100 data rows in 5 groups with footers give 110. With
    // collapsed groups the engine's own count of shown rows is used.
    if (m_expandAll || m_engine.groupCount() == 0) {
        rows = m_engine.dataRowCount();
        if (m_engine.groupCount() > 0) {
            const bool footers
                = state.groupFootersVisible && !state.summariesAt(SummaryPlacement::Group).isEmpty();
            rows += qint64(m_engine.groupCount()) * (footers ? 2 : 1);
        }
    } else {
        rows = m_engine.rowCount();
    }
    if (state.footerVisible && !state.summariesAt(SummaryPlacement::Footer).isEmpty())
        ++rows;
    return rows;
}

void GridExportSheet::fillTotals(ExportRow& row, int group) const
{
    const GridState& state = m_engine.state();
    const SummaryPlacement placement = group < 0 ? SummaryPlacement::Footer : SummaryPlacement::Group;
    for (int c : m_engine.shownColumns()) {
        QVector<const GridSummary*> totals;
        // Totals are matched to the column by name and by the placement chosen from `group`: below
        // 0 the footer's, otherwise the group's.
        for (const GridSummary& s : state.summaries)
            if (s.placement == placement && s.column == state.columns[c].name)
                totals << &s;
        if (totals.size() == 1) {
            const QString shown = m_engine.summaryText(*totals[0], group, ValueLocale::c());
            const std::optional<double> value = m_engine.summaryValue(*totals[0], group);
            const int f = m_engine.fieldOf(c);
            const bool extreme = totals[0]->kind == SummaryKind::Min || totals[0]->kind == SummaryKind::Max;
            // A single total keeps its value: an exact integer first, then a double, then, for a
            // minimum or maximum of a date or time field, a parsed date cell, and text only when
            // none of these applies.
            if (const std::optional<qint64> exact = m_engine.summaryInteger(*totals[0], group))
                row.cells.push_back(ExportCell::ofInteger(*exact, totals[0]->format, shown));
            else if (value)
                row.cells.push_back(ExportCell::ofNumber(*value, totals[0]->format, shown));
            else if (extreme && f > 0 && m_engine.table() && !shown.isEmpty()
                && isDateKind(m_engine.table()->fieldDef(f).kind))
                row.cells.push_back(dateTotal(m_engine.table()->fieldDef(f).kind, shown));
            else
                row.cells.push_back(ExportCell::ofText(shown));
            continue;
        }
        // Several totals under one column share the cell as text, as the grid shows them.
        QStringList texts;
        for (const GridSummary* s : totals)
            texts << m_engine.summaryText(*s, group, ValueLocale::c());
        row.cells.push_back(ExportCell::ofText(texts.join(QStringLiteral("; "))));
    }
}

std::vector<int> GridExportSheet::shownFields() const
{
    std::vector<int> fields;
    for (int c : m_engine.shownColumns())
        fields.push_back(m_engine.fieldOf(c));
    return fields;
}

bool GridExportSheet::footerShown() const
{
    const GridState& state = m_engine.state();
    return state.footerVisible && !state.summariesAt(SummaryPlacement::Footer).isEmpty();
}

void GridExportSheet::fillShownRow(ExportRow& out, const GridShownRow& shown) const
{
    out.level = shown.level;
    out.cells.clear();
    switch (shown.kind) {
    case GridShownRow::Kind::Data:
        out.kind = ExportRow::Kind::Data;
        break;
    case GridShownRow::Kind::Group:
        out.kind = ExportRow::Kind::Group;
        out.cells.push_back(ExportCell::ofText(shown.text));
        break;
    case GridShownRow::Kind::GroupFooter:
        out.kind = ExportRow::Kind::GroupFooter;
        out.level = shown.level + 1; // under its group, with the group's rows
        fillTotals(out, shown.group);
        break;
    case GridShownRow::Kind::Footer:
        out.kind = ExportRow::Kind::Footer;
        out.level = 0;
        fillTotals(out, -1);
        break;
    }
}

void GridExportSheet::forEachRow(const std::function<void(const ExportRow&)>& visit) const
{
    const MemTable* table = m_engine.table();
    if (!table)
        return;
    const std::vector<int> fields = shownFields();
    ExportRow out;
    // Reuses `out` for every row; a column bound to no field (-1) gets an empty cell.
    auto dataRow = [&](int tableRow, int level) {
        out.kind = ExportRow::Kind::Data;
        out.level = level;
        out.cells.clear();
        for (int f : fields)
            out.cells.push_back(f < 0 ? ExportCell {} : ExportCell::fromTable(*table, tableRow, f));
        visit(out);
    };

    if (m_engine.groupCount() == 0) {
        // Without groups the rows are the ordered rows: skip building their texts.
        for (int32_t tableRow : m_engine.orderedRows())
            dataRow(tableRow, 0);
        if (footerShown()) {
            fillShownRow(out, footerRow());
            visit(out);
        }
        return;
    }
    // Group rows and footers come from fillShownRow, while data rows still read their values from
    // the table rather than from the shown row.
    m_engine.forEachShownRow(
        m_expandAll,
        [&](const GridShownRow& shown) {
            if (shown.kind == GridShownRow::Kind::Data)
                return dataRow(shown.tableRow, shown.level);
            fillShownRow(out, shown);
            visit(out);
        },
        ValueLocale::c());
}

void GridExportSheet::visitRows(ExportVisitor& visitor) const
{
    const MemTable* table = m_engine.table();
    if (!table)
        return;
    const std::vector<int> fields = shownFields();
    ExportRow out;
    if (m_engine.groupCount() == 0) {
        visitor.tableRows({ table, fields, m_engine.orderedRows(), 0 });
        if (footerShown()) {
            fillShownRow(out, footerRow());
            visitor.row(out);
        }
        return;
    }
    // Consecutive data rows of one level go to the writer together.
    std::vector<int32_t> run;
    int runLevel = 0;
    auto flush = [&] {
        if (!run.empty())
            visitor.tableRows({ table, fields, run, runLevel });
        run.clear();
    };
    m_engine.forEachShownRow(
        m_expandAll,
        [&](const GridShownRow& shown) {
            if (shown.kind == GridShownRow::Kind::Data) {
                // A change of level ends the run, since a run carries one level for all its rows.
                if (!run.empty() && shown.level != runLevel)
                    flush();
                runLevel = shown.level;
                run.push_back(shown.tableRow);
                return;
            }
            // Any other row ends the run first, which keeps the writer's rows in shown order.
            flush();
            fillShownRow(out, shown);
            visitor.row(out);
        },
        ValueLocale::c());
    // The last data rows have no row after them to flush them.
    flush();
}

} // namespace corvel
