/*
 * Keeps a table in memory as one MemTableColumn per field, with a cursor, Browse, Edit and Insert
 * states and an optional row filter. Field 0 is a row id without storage: its value is the row's
 * 1-based position among the rows that pass the filter. The cursor holds a physical row index.
 * When a filter is active, positions map through view, a sorted list of passing rows that
 * ensureView builds lazily and refreshRow keeps in step after writes, appends and posts. Cursor
 * moves and structure or filter changes post any pending edit first, and edit snapshots the row
 * into saved so that cancel can restore it.
 */
#include "platform/data/MemTable.h"

#include "platform/core/WallClock.h"
#include "platform/data/FieldValueCodec.h"
#include "platform/data/MemTableColumn.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace corvel {

using Columns = std::vector<std::unique_ptr<MemTableColumn>>;

// Private state of MemTable; its mutable members are caches filled from const calls: the name map
// and the filter view.
struct MemTable::Impl {
    FieldDef recId { MemTable::recIdName(), FieldKind::Int32, 0, QString(), false, true };
    Columns cols; // fields 1..n
    // Field positions by case-folded name, built by the first lookup after the fields change.
    mutable QHash<QString, int> byName;
    mutable bool byNameBuilt = false;
    int rows = 0;
    TableState state = TableState::Inactive;

    int cur = -1; // physical row under the cursor
    bool eof = true;
    bool bof = true;

    int editRow = -1; // row in Edit or Insert
    // Cursor row before append, put back by cancel.
    int beforeInsert = -1;
    Columns saved; // the edited row as it was, one cell per field

    RowFilter filter;
    bool filtered = false;
    mutable std::vector<int> view; // physical rows that pass, ascending
    mutable bool viewBuilt = false;
    // Set while the predicate runs, so that counts and RecId reads made inside it neither rebuild
    // the view nor report positions.
    mutable bool inFilter = false;

    // A filter only counts when it is enabled and a predicate is set; otherwise positions equal
    // physical rows.
    bool filterActive() const { return filtered && filter; }
    void fieldsChanged()
    {
        byName.clear();
        byNameBuilt = false;
    }
    void buildByName() const
    {
        // Backwards, so that of two names equal but for case the first one counts.
        for (std::size_t i = cols.size(); i-- > 0;)
            byName.insert(cols[i]->def().name.toCaseFolded(), int(i) + 1);
        byNameBuilt = true;
    }
    // Field n lives at cols[n - 1].
    MemTableColumn& col(int field) { return *cols[std::size_t(field - 1)]; }
    const MemTableColumn& col(int field) const { return *cols[std::size_t(field - 1)]; }

    bool passes(const MemTable& t, int row) const
    {
        // The row being edited stays reachable until it is posted.
        if (row == editRow)
            return true;
        // inFilter is cleared on every exit, including when the predicate throws.
        inFilter = true;
        bool ok = false;
        try {
            ok = filter(t, row);
        } catch (...) {
            inFilter = false;
            throw;
        }
        inFilter = false;
        return ok;
    }

    void ensureView(const MemTable& t) const
    {
        // inFilter: a predicate that asks for counts must not rebuild the view it is building.
        if (!filterActive() || viewBuilt || inFilter)
            return;
        // Rebuilt from scratch in physical order, so view stays ascending, which the binary
        // searches in posOf, refreshRow and eraseRow rely on.
        view.clear();
        for (int r = 0; r < rows; ++r) {
            if (passes(t, r))
                view.push_back(r);
        }
        viewBuilt = true;
    }

    int count(const MemTable& t) const
    {
        ensureView(t);
        return filterActive() ? int(view.size()) : rows;
    }

    // pos must lie in 0..count() - 1; it is not checked.
    int physAt(int pos) const { return filterActive() ? view[std::size_t(pos)] : pos; }

    // Position of `row` among the rows as filtered; `exact` false when the row is filtered out
    // (the position is then that of the next row that passes).
    int posOf(const MemTable& t, int row, bool& exact) const
    {
        ensureView(t);
        if (!filterActive()) {
            exact = row >= 0 && row < rows;
            return row;
        }
        // Example: with view {2, 5, 9}, row 5 gives position 1 exact; row 6 gives 2, not exact;
        // row 10 gives 3, one past the end.
        const auto it = std::lower_bound(view.begin(), view.end(), row);
        exact = it != view.end() && *it == row;
        return int(it - view.begin());
    }

    void refreshRow(const MemTable& t, int row)
    {
        // An unbuilt view is left alone; the next count builds it from the row's current values.
        if (!filterActive() || !viewBuilt)
            return;
        const auto it = std::lower_bound(view.begin(), view.end(), row);
        const bool present = it != view.end() && *it == row;
        // Inserting at lower_bound keeps the view ascending.
        const bool wanted = passes(t, row);
        if (wanted && !present)
            view.insert(it, row);
        else if (!wanted && present)
            view.erase(it);
    }

    // Puts the cursor back on a row that passes: the same one, else the next, else the last.
    void settleCursor(const MemTable& t)
    {
        const int n = count(t);
        if (n == 0) {
            cur = -1;
            eof = bof = true;
            return;
        }
        if (cur < 0)
            cur = 0;
        bool exact = false;
        // Example: with view {2, 5}, cur 3 moves to 5, the next passing row; cur 7 gives position
        // 2, which is clamped to 1, so also 5, the last.
        const int pos = posOf(t, std::min(cur, rows - 1), exact);
        cur = physAt(std::min(pos, n - 1));
    }

    void resizeRows(int n)
    {
        rows = n;
        for (auto& c : cols)
            c->resize(n);
    }

    void eraseRow(int row)
    {
        for (auto& c : cols)
            c->erase(row);
        --rows;
        // Rows after the erased one shift down by one, and so do their entries: view {2, 5, 9}
        // with row 5 erased becomes {2, 8}.
        if (filterActive() && viewBuilt) {
            const auto it = std::lower_bound(view.begin(), view.end(), row);
            auto from = it;
            if (it != view.end() && *it == row)
                from = view.erase(it);
            for (auto i = from; i != view.end(); ++i)
                --*i;
        }
    }

    // Empties every column but keeps the fields; an open table stays open in Browse state.
    void dropRows()
    {
        for (auto& c : cols)
            c->clear();
        rows = 0;
        cur = -1;
        eof = bof = true;
        editRow = beforeInsert = -1;
        saved.clear();
        view.clear();
        viewBuilt = false;
        if (state != TableState::Inactive)
            state = TableState::Browse;
    }
};

namespace {

[[noreturn]] void closedTable()
{
    throw CorvelError(QStringLiteral("La tabla está cerrada"));
}

} // namespace

MemTable::MemTable()
    : d(std::make_unique<Impl>())
{
}

MemTable::~MemTable() = default;

// --- structure ------------------------------------------------------------------------------

int MemTable::addField(const FieldDef& def)
{
    // Names must be non-blank and not already taken, since fieldIndex finds fields by name
    // regardless of case.
    if (def.name.trimmed().isEmpty())
        throw CorvelError(QStringLiteral("El campo no tiene nombre"));
    if (hasField(def.name))
        throw CorvelError(QStringLiteral("El campo %1 está repetido").arg(def.name));
    // Ends a pending edit or insert first, so the table is in Browse state when its set of columns
    // grows.
    if (d->state == TableState::Edit || d->state == TableState::Insert)
        post();
    auto column = std::make_unique<MemTableColumn>(def);
    // The new column gets one cell for each existing row.
    column->resize(d->rows);
    d->cols.push_back(std::move(column));
    // Only a name map that is already built is updated; an unbuilt one picks this field up when it
    // is built.
    if (d->byNameBuilt)
        d->byName.insert(def.name.toCaseFolded(), fieldCount() - 1);
    return fieldCount() - 1;
}

int MemTable::addField(const QString& name, FieldKind kind, int size)
{
    FieldDef def;
    def.name = name;
    def.kind = kind;
    def.size = size;
    return addField(def);
}

void MemTable::removeFields()
{
    // Rows and stored fields go; RecId stays, so fieldCount becomes 1.
    d->dropRows();
    d->cols.clear();
    d->fieldsChanged();
}

int MemTable::fieldCount() const
{
    // Counts RecId as well as the stored columns.
    return int(d->cols.size()) + 1;
}

const FieldDef& MemTable::fieldDef(int index) const
{
    if (index == RecIdField)
        return d->recId;
    checkCell(-1, index);
    return d->col(index).def();
}

FieldDef& MemTable::fieldDef(int index)
{
    if (index == RecIdField)
        return d->recId;
    checkCell(-1, index);
    return d->col(index).def();
}

// Returns -1 for an unknown name; surrounding spaces and letter case are ignored.
int MemTable::fieldIndex(const QString& name) const
{
    const QString wanted = name.trimmed();
    if (wanted.compare(d->recId.name, Qt::CaseInsensitive) == 0)
        return RecIdField;
    if (!d->byNameBuilt)
        d->buildByName();
    return d->byName.value(wanted.toCaseFolded(), -1);
}

// --- lifecycle ------------------------------------------------------------------------------

void MemTable::open()
{
    // Opening an open table does nothing, so the cursor is not reset.
    if (d->state != TableState::Inactive)
        return;
    d->state = TableState::Browse;
    first();
}

void MemTable::close()
{
    // Rows go but the fields stay, so the table can be reopened with the same structure.
    d->dropRows();
    d->state = TableState::Inactive;
}

bool MemTable::isActive() const
{
    return d->state != TableState::Inactive;
}

void MemTable::clear()
{
    d->dropRows();
}

TableState MemTable::state() const
{
    return d->state;
}

// --- cursor ---------------------------------------------------------------------------------

void MemTable::first()
{
    // Each cursor move posts a pending edit first, which can itself move the cursor when the
    // posted row fails the filter.
    post();
    const int n = d->count(*this);
    d->cur = n ? d->physAt(0) : -1;
    d->bof = true;
    d->eof = n == 0;
}

void MemTable::next()
{
    post();
    const int n = d->count(*this);
    if (n == 0 || d->cur < 0) {
        d->settleCursor(*this);
        // An empty table raises eof; otherwise the flag keeps its value.
        d->eof = n == 0 || d->eof;
        return;
    }
    // Example: with view {2, 5, 9} and cur 6, posOf gives 2, not exact; pos becomes 1, and the
    // cursor moves to row 9.
    bool exact = false;
    int pos = d->posOf(*this, d->cur, exact);
    if (!exact)
        --pos; // the cursor's row was filtered out: the next row is the one after it
    if (pos + 1 < n) {
        d->cur = d->physAt(pos + 1);
        d->eof = false;
    } else {
        // On the last row the cursor stays where it is and only eof is raised.
        d->eof = true;
    }
    d->bof = false;
}

void MemTable::prior()
{
    post();
    const int n = d->count(*this);
    if (n == 0 || d->cur < 0) {
        d->settleCursor(*this);
        d->bof = true;
        return;
    }
    bool exact = false;
    const int pos = d->posOf(*this, d->cur, exact);
    if (pos > 0) {
        // When the cursor row is filtered out, pos is the position of the next passing row, so pos
        // - 1 is the row before it. min covers pos == n: with view {2, 5, 9} and cur 10, pos is 3
        // and the cursor goes to 9.
        d->cur = d->physAt(std::min(pos - 1, n - 1));
        d->bof = false;
    } else {
        d->bof = true;
    }
    d->eof = false;
}

void MemTable::last()
{
    post();
    const int n = d->count(*this);
    d->cur = n ? d->physAt(n - 1) : -1;
    d->eof = n == 0;
    d->bof = n == 0;
}

bool MemTable::eof() const
{
    // An empty table reports both ends whatever the flags hold.
    return d->eof || d->count(*this) == 0;
}

bool MemTable::bof() const
{
    return d->bof || d->count(*this) == 0;
}

int MemTable::recordCount() const
{
    return d->count(*this);
}

int MemTable::recNo() const
{
    // Gives the 1-based position of the cursor, or 0 when there is none.
    const int n = d->count(*this);
    if (n == 0 || d->cur < 0)
        return 0;
    bool exact = false;
    const int pos = d->posOf(*this, d->cur, exact);
    // min covers a cursor past the last passing row, where posOf returns n.
    return std::min(pos + 1, n);
}

void MemTable::setRecNo(int recNo)
{
    post();
    const int n = d->count(*this);
    if (n == 0)
        return;
    // recNo is clamped: 0 goes to the first row, and 99 with three rows goes to the third.
    d->cur = d->physAt(std::clamp(recNo, 1, n) - 1);
    d->eof = d->bof = false;
}

int MemTable::currentRow() const
{
    // Returns -1 when there is no cursor row or the row no longer exists.
    if (d->cur < 0 || d->cur >= d->rows)
        return -1;
    return d->cur;
}

int MemTable::physicalRow(int position) const
{
    const int n = d->count(*this);
    // position is 0-based; the message reports it 1-based.
    if (position < 0 || position >= n)
        throw CorvelError(QStringLiteral("El registro %1 está fuera de rango").arg(position + 1));
    return d->physAt(position);
}

MemField MemTable::fieldByName(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw CorvelError(QStringLiteral("No existe el campo %1").arg(name));
    return MemField(this, index);
}

MemField MemTable::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw CorvelError(QStringLiteral("Índice de campo fuera de rango: %1").arg(index));
    return MemField(this, index);
}

// --- editing --------------------------------------------------------------------------------

void MemTable::append()
{
    // Appending opens an inactive table.
    if (d->state == TableState::Inactive)
        open();
    post();
    // Kept so that cancel can put the cursor back.
    d->beforeInsert = d->cur;
    const int row = d->rows;
    d->resizeRows(row + 1);
    // editRow must be set before refreshRow, because passes admits the edited row unconditionally,
    // so the blank row enters the view even if the filter would reject it.
    d->editRow = row;
    d->state = TableState::Insert;
    d->refreshRow(*this, row);
    d->cur = row;
    d->eof = d->bof = false;
}

void MemTable::insert()
{
    // There is no positional insert: the new row always goes at the end.
    append();
}

void MemTable::edit()
{
    if (d->state == TableState::Inactive)
        closedTable();
    if (d->state != TableState::Browse)
        return;
    // Editing an empty table starts an insert instead.
    if (d->count(*this) == 0) {
        append();
        return;
    }
    d->settleCursor(*this);
    const int row = currentRow();
    d->saved.clear();
    // Snapshot of the row, one single-cell column per field, that cancel copies back.
    for (const auto& c : d->cols) {
        auto copy = std::make_unique<MemTableColumn>(c->def());
        copy->resize(1);
        copy->copyCell(0, *c, row);
        d->saved.push_back(std::move(copy));
    }
    d->editRow = row;
    d->state = TableState::Edit;
}

void MemTable::post()
{
    if (d->state != TableState::Edit && d->state != TableState::Insert)
        return;
    const int row = d->editRow;
    // State and editRow are cleared before refreshRow, so passes now applies the real filter: a
    // row that no longer passes leaves the view, and settleCursor moves to the next one.
    d->state = TableState::Browse;
    d->editRow = d->beforeInsert = -1;
    d->saved.clear();
    d->refreshRow(*this, row);
    d->settleCursor(*this);
}

void MemTable::cancel()
{
    // Cancelling an insert erases the appended row and returns to the cursor kept by append;
    // cancelling an edit restores the snapshot and rechecks the row against the filter.
    if (d->state == TableState::Insert) {
        const int row = d->editRow;
        const int back = d->beforeInsert;
        d->state = TableState::Browse;
        d->editRow = d->beforeInsert = -1;
        d->eraseRow(row);
        d->cur = back;
        d->settleCursor(*this);
    } else if (d->state == TableState::Edit) {
        const int row = d->editRow;
        for (std::size_t i = 0; i < d->saved.size() && i < d->cols.size(); ++i)
            d->cols[i]->copyCell(row, *d->saved[i], 0);
        d->state = TableState::Browse;
        d->editRow = -1;
        d->saved.clear();
        d->refreshRow(*this, row);
        d->settleCursor(*this);
    }
}

void MemTable::deleteRecord()
{
    if (d->state == TableState::Inactive)
        closedTable();
    // Deleting during an insert only discards the new row.
    if (d->state == TableState::Insert) {
        cancel();
        return;
    }
    // A pending edit is undone before the row is deleted.
    cancel();
    d->settleCursor(*this);
    const int row = currentRow();
    if (row < 0 || d->count(*this) == 0)
        throw CorvelError(QStringLiteral("La tabla está vacía"));
    d->eraseRow(row);
    // The row that followed now has the deleted row's index.
    d->cur = row;
    // If the deleted row was the last, settleCursor moves the cursor to the new last row.
    d->settleCursor(*this);
    d->eof = d->bof = d->count(*this) == 0;
}

// --- direct access --------------------------------------------------------------------------

void MemTable::checkCell(int row, int field) const
{
    if (field < 0 || field >= fieldCount())
        throw CorvelError(QStringLiteral("Índice de campo fuera de rango: %1").arg(field));
    // A row of -1 means only the field is checked, as fieldDef uses it.
    if (row != -1 && (row < 0 || row >= d->rows))
        throw CorvelError(QStringLiteral("Índice de fila fuera de rango: %1").arg(row));
}

const MemTableColumn& MemTable::column(int field) const
{
    return d->col(field);
}

MemTableColumn* MemTable::loadColumn(int field)
{
    // Returns null while a filter is active, because writes made straight into a column skip
    // refreshRow and would leave the view stale.
    return d->filterActive() ? nullptr : &d->col(field);
}

int MemTable::rowCount() const
{
    return d->rows;
}

// Adds a blank row without posting or entering Insert, as MariaDbResultReader does for each
// fetched row.
int MemTable::appendRow()
{
    if (d->state == TableState::Inactive)
        d->state = TableState::Browse;
    const int row = d->rows;
    d->resizeRows(row + 1);
    d->refreshRow(*this, row);
    // Places the cursor only when there was none; an existing cursor is left where it is.
    if (d->cur < 0) {
        d->settleCursor(*this);
        d->eof = d->bof = d->cur < 0;
    }
    return row;
}

int MemTable::appendRows(int count)
{
    if (d->state == TableState::Inactive)
        d->state = TableState::Browse;
    const int first = d->rows;
    // A count of zero or less changes nothing and returns the current row count.
    if (count <= 0)
        return first;
    d->resizeRows(first + count);
    // Only a built view is updated; an unbuilt one picks the rows up when it is built.
    if (d->filterActive() && d->viewBuilt) {
        for (int row = first; row < d->rows; ++row)
            d->refreshRow(*this, row);
    }
    if (d->cur < 0) {
        d->settleCursor(*this);
        d->eof = d->bof = d->cur < 0;
    }
    return first;
}

void MemTable::truncateRows(int rows)
{
    if (rows < 0 || rows >= d->rows)
        return;
    // An edited row that is about to be cut is posted first.
    if (d->editRow >= rows)
        post();
    d->resizeRows(rows);
    // The view may list rows that were cut, so it is rebuilt on next use.
    d->viewBuilt = false;
    if (d->cur >= rows) {
        // Example: with 10 rows, cur 8 and truncateRows(5), the cursor goes to row 4, else to the
        // next passing row, else to the last.
        d->cur = rows - 1;
        d->settleCursor(*this);
    }
}

QVariant MemTable::value(int row, int field) const
{
    checkCell(row, field);
    // RecId is the 1-based filtered position. It is NULL for a row the filter hides and while the
    // filter itself runs, so a predicate never sees positions of a view still being built.
    if (field == RecIdField) {
        if (d->inFilter)
            return {};
        bool exact = false;
        const int pos = d->posOf(*this, row, exact);
        return exact ? QVariant(qlonglong(pos + 1)) : QVariant();
    }
    return FieldValueCodec::read(d->col(field), row);
}

bool MemTable::isNull(int row, int field) const
{
    checkCell(row, field);
    if (field == RecIdField)
        return value(row, field).isNull();
    return d->col(field).isNull(row);
}

void MemTable::setValue(int row, int field, const QVariant& v)
{
    checkCell(row, field);
    if (field == RecIdField)
        throw CorvelError(QStringLiteral("El campo %1 es de solo lectura").arg(d->recId.name));
    FieldValueCodec::write(d->col(field), row, v);
    // A write can change whether the row passes, so the view is updated.
    d->refreshRow(*this, row);
}

void MemTable::setNull(int row, int field)
{
    setValue(row, field, QVariant());
}

void MemTable::setInt64(int row, int field, qint64 v)
{
    checkCell(row, field);
    // Fast path for an Int64 column; other kinds and RecId go through setValue, which converts the
    // value or rejects RecId.
    if (field != RecIdField && d->col(field).kind() == FieldKind::Int64) {
        d->col(field).setInt(row, v);
        d->refreshRow(*this, row);
        return;
    }
    setValue(row, field, QVariant(qlonglong(v)));
}

void MemTable::setDouble(int row, int field, double v)
{
    checkCell(row, field);
    if (field != RecIdField && d->col(field).kind() == FieldKind::Double) {
        d->col(field).setDouble(row, v);
        d->refreshRow(*this, row);
        return;
    }
    setValue(row, field, QVariant(v));
}

void MemTable::setText(int row, int field, QStringView v)
{
    checkCell(row, field);
    if (field == RecIdField)
        throw CorvelError(QStringLiteral("El campo %1 es de solo lectura").arg(d->recId.name));
    FieldValueCodec::writeText(d->col(field), row, v);
    d->refreshRow(*this, row);
}

void MemTable::setBytes(int row, int field, const QByteArray& v)
{
    checkCell(row, field);
    if (field != RecIdField && d->col(field).kind() == FieldKind::Blob) {
        d->col(field).setBytes(row, v);
        d->refreshRow(*this, row);
        return;
    }
    setValue(row, field, QVariant(v));
}

void MemTable::setTextUtf8(int row, int field, const char* utf8, qsizetype size)
{
    checkCell(row, field);
    MemTableColumn* c = field == RecIdField ? nullptr : &d->col(field);
    if (c && (c->kind() == FieldKind::Text || c->kind() == FieldKind::Memo)) {
        c->setTextUtf8(row, utf8, size);
        d->refreshRow(*this, row);
        return;
    }
    setText(row, field, QString::fromUtf8(utf8, size));
}

void MemTable::setDateTime(int row, int field, QDate date, QTime time)
{
    checkCell(row, field);
    MemTableColumn* c = field == RecIdField ? nullptr : &d->col(field);
    if (c
        && (c->kind() == FieldKind::Date || c->kind() == FieldKind::Time
            || c->kind() == FieldKind::DateTime)) {
        FieldValueCodec::writeDateTime(*c, row, date, time);
        d->refreshRow(*this, row);
        return;
    }
    // Non-date kinds receive the combined date-time as a QVariant and convert it by their own
    // rules.
    setValue(row, field, WallClock::at(date, time));
}

qint64 MemTable::int64At(int row, int field) const
{
    checkCell(row, field);
    if (field == RecIdField)
        return value(row, field).toLongLong();
    const MemTableColumn& c = d->col(field);
    // NULL reads as 0; other kinds are converted by FieldValueCodec.
    if (c.kind() == FieldKind::Int64 || c.kind() == FieldKind::Int32)
        return c.isNull(row) ? 0 : c.intAt(row);
    return FieldValueCodec::toInteger(c, row);
}

double MemTable::doubleAt(int row, int field) const
{
    checkCell(row, field);
    if (field == RecIdField)
        return value(row, field).toDouble();
    const MemTableColumn& c = d->col(field);
    if (c.kind() == FieldKind::Double)
        return c.isNull(row) ? 0.0 : c.doubleAt(row);
    return FieldValueCodec::toFloat(c, row);
}

QString MemTable::textAt(int row, int field) const
{
    checkCell(row, field);
    if (field == RecIdField)
        return value(row, field).toString();
    return FieldValueCodec::toText(d->col(field), row);
}

QStringView MemTable::textViewAt(int row, int field) const
{
    checkCell(row, field);
    // RecId has no storage and gives an empty view.
    if (field == RecIdField)
        return {};
    return d->col(field).textAt(row);
}

QByteArrayView MemTable::bytesViewAt(int row, int field) const
{
    checkCell(row, field);
    if (field == RecIdField)
        return {};
    return d->col(field).bytesViewAt(row);
}

void MemTable::reserveRows(int rows)
{
    // Reserves capacity only; the row count does not change.
    for (auto& c : d->cols)
        c->reserve(rows);
}

// --- search and copy ------------------------------------------------------------------------

bool MemTable::locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options)
{
    QStringList names = fieldNames;
    // A single name that contains semicolons is split, so "a;b" searches fields a and b.
    if (names.size() == 1 && names.front().contains(QLatin1Char(';')))
        names = names.front().split(QLatin1Char(';'));
    if (names.size() != values.size() || names.isEmpty())
        throw CorvelError(QStringLiteral("La búsqueda necesita un valor por campo"));

    // Each search value is brought to its field's kind once, through a one-row column.
    std::vector<int> fields;
    Columns keys;
    for (int i = 0; i < names.size(); ++i) {
        const int f = fieldByName(names[i].trimmed()).index();
        if (f == RecIdField)
            throw CorvelError(QStringLiteral("No se puede buscar en %1").arg(d->recId.name));
        FieldDef def = d->col(f).def();
        def.size = 0; // a partial key longer than the field still has to miss, not be cut
        auto key = std::make_unique<MemTableColumn>(def);
        key->resize(1);
        // Converting each key once into its field's kind lets the row loop compare stored values
        // directly.
        FieldValueCodec::write(*key, 0, values[i]);
        fields.push_back(f);
        keys.push_back(std::move(key));
    }

    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](int row) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const MemTableColumn& c = d->col(fields[i]);
            const MemTableColumn& k = *keys[i];
            // NULL matches only NULL.
            if (k.isNull(0) || c.isNull(row)) {
                if (k.isNull(0) != c.isNull(row))
                    return false;
                continue;
            }
            switch (c.kind()) {
            case FieldKind::Text:
            case FieldKind::Memo: {
                const QStringView cell = c.textAt(row);
                const QStringView want = k.textAt(0);
                // A partial key matches a prefix: "Ana" matches "Anabel".
                const bool ok = options.partialKey ? cell.startsWith(want, cs) : cell.compare(want, cs) == 0;
                if (!ok)
                    return false;
                break;
            }
            case FieldKind::Double:
                if (c.doubleAt(row) != k.doubleAt(0))
                    return false;
                break;
            case FieldKind::Blob:
                if (c.bytesAt(row) != k.bytesAt(0))
                    return false;
                break;
            // All remaining kinds compare their integer values.
            default:
                if (c.intAt(row) != k.intAt(0))
                    return false;
                break;
            }
        }
        return true;
    };

    // The search runs in filtered order from the first row and moves the cursor only on a match.
    post();
    const int n = d->count(*this);
    for (int pos = 0; pos < n; ++pos) {
        const int row = d->physAt(pos);
        if (matches(row)) {
            d->cur = row;
            d->eof = d->bof = false;
            return true;
        }
    }
    return false;
}

void MemTable::copyStructureFrom(const MemTable& other)
{
    // Copying from itself keeps the fields and only drops the rows.
    if (&other == this) {
        clear();
        return;
    }
    const bool active = isActive();
    d->dropRows();
    d->cols.clear();
    for (const auto& c : other.d->cols)
        d->cols.push_back(std::make_unique<MemTableColumn>(c->def()));
    d->fieldsChanged();
    // The table keeps its open or closed state, with no rows.
    d->state = active ? TableState::Browse : TableState::Inactive;
}

void MemTable::loadFrom(const MemTable& other)
{
    // The copy is built aside before dropRows, so loading from this same table still reads its
    // rows; only the rows passing other's filter are taken, in that order.
    Columns cols;
    for (const auto& c : other.d->cols)
        cols.push_back(std::make_unique<MemTableColumn>(c->def()));
    const int n = other.recordCount();
    for (auto& c : cols)
        c->resize(n);
    for (int pos = 0; pos < n; ++pos) {
        const int from = other.d->physAt(pos);
        for (std::size_t i = 0; i < cols.size(); ++i)
            cols[i]->copyCell(pos, *other.d->cols[i], from);
    }
    d->dropRows();
    d->cols = std::move(cols);
    d->fieldsChanged();
    d->rows = n;
    // The table always ends open, on its first row.
    d->state = TableState::Browse;
    first();
}

// --- filter ---------------------------------------------------------------------------------

void MemTable::setFilter(RowFilter filter)
{
    // A new predicate invalidates the view; the cursor then stays on its row if the row passes,
    // else moves to the next passing row, else to the last.
    post();
    d->filter = std::move(filter);
    d->viewBuilt = false;
    d->settleCursor(*this);
}

void MemTable::setFiltered(bool on)
{
    post();
    d->filtered = on;
    d->viewBuilt = false;
    d->settleCursor(*this);
}

bool MemTable::isFiltered() const
{
    return d->filtered;
}

qint64 MemTable::bytesUsed() const
{
    // Counts the view's reserved capacity as well as each column's memory.
    qint64 total = qint64(d->view.capacity() * sizeof(int));
    for (const auto& c : d->cols)
        total += c->bytesUsed();
    return total;
}

} // namespace corvel
