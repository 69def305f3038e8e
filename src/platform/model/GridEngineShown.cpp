// GridEngine: the rows as shown, for copying, exporting and the filter's value list.
#include "platform/model/GridEngine.h"

#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"

#include <QLocale>

namespace corvel {

// Cells come in `shownColumns()` order. An unbound column (`fieldOf` < 0) gives an empty string,
// so every list has exactly one entry per shown column and lines up with the footer and
// group-footer values.
QStringList GridEngine::visibleValues(int tableRow, const ValueLocale& locale) const
{
    QStringList values;
    for (int c : shownColumns()) {
        const int field = fieldOf(c);
        values << (field < 0 ? QString() : GridValueText::cell(*m_table, tableRow, field, locale));
    }
    return values;
}

void GridEngine::forEachShownRow(bool expandAllGroups, const std::function<void(const GridShownRow&)>& visit,
    const ValueLocale& locale) const
{
    // With `expandAllGroups` and at least one group, a local flat list is built from each top
    // group with `forceExpanded`, so collapsed groups still yield their rows. `m_rows` is left
    // untouched, which keeps the method const. Without groups, `m_rows` already holds every data
    // row.
    std::vector<Row> allExpanded;
    const std::vector<Row>* rows = &m_rows;
    if (expandAllGroups && !m_groups.empty()) {
        for (int g : m_topGroups)
            appendGroupRows(allExpanded, g, true);
        rows = &allExpanded;
    }
    const QVector<int> shown = shownColumns();
    for (const Row& r : *rows) {
        GridShownRow out;
        out.level = r.level;
        switch (r.kind) {
        case RowKind::Data:
            out.kind = GridShownRow::Kind::Data;
            // A data row's `ref` is a position in `m_order`, so it is mapped to the physical table
            // row before its values are read.
            out.tableRow = m_order[std::size_t(r.ref)];
            out.values = visibleValues(out.tableRow, locale);
            break;
        case RowKind::Group:
            out.kind = GridShownRow::Kind::Group;
            out.group = r.ref;
            out.groupColumn = groupColumn(r.level);
            out.groupValue = groupValueText(r.ref, locale);
            out.text = groupRowText(r.ref, locale);
            break;
        case RowKind::GroupFooter:
            out.kind = GridShownRow::Kind::GroupFooter;
            out.group = r.ref;
            // Each shown column's cell joins the texts of every group-placed summary on that
            // column's name with "; ", so two totals on one column read "a; b". A column with none
            // gets an empty string to keep alignment.
            for (int c : shown) {
                QStringList texts;
                for (const auto& s : m_state.summaries)
                    if (s.placement == SummaryPlacement::Group && s.column == m_state.columns[c].name)
                        texts << summaryText(s, r.ref, locale);
                out.values << texts.join(QStringLiteral("; "));
            }
            break;
        }
        visit(out);
    }
    // The footer comes last, only when it is visible and at least one summary is placed in it;
    // group -1 asks for whole-result totals.
    if (m_state.footerVisible && !m_state.summariesAt(SummaryPlacement::Footer).isEmpty()) {
        GridShownRow footer;
        footer.kind = GridShownRow::Kind::Footer;
        for (int c : shown) {
            QStringList texts;
            for (const auto& s : m_state.summaries)
                if (s.placement == SummaryPlacement::Footer && s.column == m_state.columns[c].name)
                    texts << summaryText(s, -1, locale);
            footer.values << texts.join(QStringLiteral("; "));
        }
        visit(footer);
    }
}

std::vector<GridShownRow> GridEngine::rowsAsShown(bool expandAllGroups, const ValueLocale& locale) const
{
    std::vector<GridShownRow> rows;
    forEachShownRow(
        expandAllGroups, [&](const GridShownRow& r) { rows.push_back(r); }, locale);
    return rows;
}

QString GridEngine::copyText(const std::vector<int>& flatRows) const
{
    QStringList lines;
    const QVector<int> shown = shownColumns();
    for (int flat : flatRows) {
        // Out-of-range flat rows are skipped silently. Copying follows the current `m_rows`, so
        // collapsed groups stay collapsed, and always uses the user locale.
        if (flat < 0 || flat >= rowCount())
            continue;
        const Row r = m_rows[std::size_t(flat)];
        if (r.kind == RowKind::Data) {
            lines << visibleValues(m_order[std::size_t(r.ref)], ValueLocale::user()).join(u'\t');
        } else if (r.kind == RowKind::Group) {
            lines << groupText(flat);
        } else {
            QStringList cells;
            for (int c : shown)
                cells << groupFooterTexts(flat, c).join(QStringLiteral("; "));
            lines << cells.join(u'\t');
        }
    }
    return lines.join(u'\n');
}

QStringList GridEngine::distinctValues(int column, int limit, const ValueLocale& locale) const
{
    QStringList values;
    const int field = fieldOf(column);
    if (field < 0)
        return values;
    const GridColumnKeys& k = keys(field);
    // Dictionary codes are read from 1 up to `distinctCount`. The duplicate check compares only
    // with the previous text, so it relies on equal texts arriving next to each other. `limit`
    // counts listed texts, not codes.
    for (int r = 1; r <= k.distinctCount() && values.size() < limit; ++r) {
        QString text = k.displayOf(r, locale);
        if (values.isEmpty() || values.last() != text) // values that look alike are listed once
            values << std::move(text);
    }
    return values;
}

QString GridEngine::shownValue(const QString& column, const QString& canonical) const
{
    const int at = state().columnIndex(column);
    const int index = at < 0 ? -1 : fieldOf(at);
    // An unknown or unbound column returns the canonical text unchanged, as do kinds other than
    // Double, Date and DateTime, and values that fail to parse.
    if (index < 0)
        return canonical;
    const ValueLocale& user = ValueLocale::user();
    switch (m_table->fieldDef(index).kind) {
    case FieldKind::Double: {
        bool ok = false;
        // Canonical numbers are parsed in the C locale, so "1234.5" is read and then formatted in
        // the user's locale.
        const double value = QLocale::c().toDouble(canonical, &ok);
        return ok ? user.number(value) : canonical;
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        // a date, or a date and its time of day after "T" or a blank
        const QDate date = QDate::fromString(canonical.left(10), ValueLocale::c().dateFormat());
        if (!date.isValid())
            return canonical;
        QString time = canonical.mid(10);
        if (time.startsWith(u'T'))
            time[0] = u' ';
        return user.date(date) + time;
    }
    default:
        return canonical;
    }
}

} // namespace corvel
