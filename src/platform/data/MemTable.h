#pragma once

// The in-memory table every result, permission table, script table and form record lives in.
//
// Field 0 is always the hidden, calculated record number "RecId" (1-based position of the row
// in the table as filtered), so field positions match the ones the program counts with.
// Storage is by column (no heap object per cell); see MemTableColumn.h.
//
// Values cross the API as QVariant: null QVariant = NULL; Int32/Int64 -> qlonglong;
// Double -> double; Text/Memo -> QString; Bool -> bool; Date -> QDate; Time -> QTime;
// DateTime -> QDateTime (local time, no time zone conversion); Blob -> QByteArray.
// Setting converts from any of those (text is read with "." as decimal separator and ISO dates,
// whatever the process locale); an impossible conversion raises CorvelError.
//
// A class used from one thread.

#include "platform/core/CorvelError.h"
#include "platform/data/FieldDef.h"
#include "platform/data/MemField.h"

#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace corvel {

class MemTableColumn;

enum class TableState {
    Inactive, // closed: no rows, fields may be redefined
    Browse,
    Edit,
    Insert,
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // text values match by prefix
};

class MemTable {
public:
    MemTable();
    ~MemTable();
    MemTable(const MemTable&) = delete;
    MemTable& operator=(const MemTable&) = delete;

    // --- structure ------------------------------------------------------------------------
    static constexpr int RecIdField = 0;
    static QString recIdName() { return QStringLiteral("RecId"); }

    // Adds a field after the existing ones; returns its index (>= 1). Allowed while the table
    // has no rows; adding to a table with rows gives existing rows NULL in the new field.
    int addField(const FieldDef& def);
    int addField(const QString& name, FieldKind kind, int size = 0);
    // Removes every field but RecId (and every row).
    void removeFields();
    int fieldCount() const; // including RecId
    const FieldDef& fieldDef(int index) const;
    FieldDef& fieldDef(int index); // label, visible and read-only may be changed at any time
    // Index of the field named `name` ignoring case, or -1.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // --- lifecycle ------------------------------------------------------------------------
    // Appending to a closed table opens it first.
    void open(); // Inactive -> Browse (cursor on the first row)
    void close(); // drops the rows, keeps the fields, state Inactive
    bool isActive() const;
    void clear(); // drops the rows, stays open
    TableState state() const;

    // --- cursor over the rows as filtered -----------------------------------------------
    // Moving the cursor posts a pending edit or insert. first() sets bof(); next() on the last
    // row sets eof() and stays there; prior() on the first row sets bof().
    void first();
    void next();
    void prior();
    void last();
    bool eof() const; // past the last row, or no rows
    bool bof() const;
    int recordCount() const; // rows as filtered
    int recNo() const; // 1-based position of the current row, 0 when none
    void setRecNo(int recNo);
    // Physical index of the current row (for models and fast readers), -1 when none.
    int currentRow() const;

    // The field of the current row by name; raises CorvelError "field not found: NAME".
    MemField fieldByName(const QString& name);
    MemField field(int index);

    // --- editing of the current row (posts apply to the table; cancel restores) ----------
    void append(); // a new empty row at the end, state Insert
    void insert(); // same as append for this table
    void edit(); // state Edit on the current row; on an empty table, same as append
    void post(); // Edit/Insert -> Browse; nothing to do in Browse
    void cancel(); // drops an appended row or restores the edited one
    void deleteRecord(); // removes the current row; cursor stays at the same position

    // --- direct access by physical row (loaders, models, exporters) --------------------
    int rowCount() const; // physical rows, ignoring the filter
    // A new physical row of NULLs, no state change; returns its index. The first row of an
    // empty table gets the cursor.
    int appendRow();
    // `count` new rows of NULLs at once (loaders); returns the first one's index.
    int appendRows(int count);
    // Drops the physical rows from index `rows` on (a loader's unused rows); no state change.
    void truncateRows(int rows);
    QVariant value(int row, int field) const;
    bool isNull(int row, int field) const;
    void setValue(int row, int field, const QVariant& v);
    void setNull(int row, int field);
    // Typed fast paths for loaders (no QVariant) when the kind fits the field; a field of
    // another kind converts as setValue does. Reading NULL gives 0 / 0.0 / "".
    void setInt64(int row, int field, qint64 v);
    void setDouble(int row, int field, double v);
    void setText(int row, int field, QStringView v);
    void setBytes(int row, int field, const QByteArray& v);
    // Text given as UTF-8, decoded as QString::fromUtf8 would and stored without a temporary.
    void setTextUtf8(int row, int field, const char* utf8, qsizetype size);
    // A Date, Time or DateTime field takes the parts it holds (an invalid one stores NULL);
    // other kinds convert the local date-time as setValue does.
    void setDateTime(int row, int field, QDate date, QTime time);
    qint64 int64At(int row, int field) const;
    double doubleAt(int row, int field) const;
    QString textAt(int row, int field) const;
    // Text of a Text/Memo cell without a copy (empty for other kinds); valid until the next write.
    QStringView textViewAt(int row, int field) const;
    // Bytes of a Blob cell without a copy (empty for other kinds); valid until the next write.
    QByteArrayView bytesViewAt(int row, int field) const;
    void reserveRows(int rows);
    // Physical index of the row at 0-based `position` among the rows as filtered.
    int physicalRow(int position) const;
    // The cells of a field (>= 1, unchecked) for readers that walk many rows: read-only, valid
    // until the fields change.
    const MemTableColumn& column(int field) const;
    // The cells of a field (>= 1, unchecked) for a loader filling rows it appended itself: its
    // writes skip the filter's view, so there is none (nullptr while a filter is on).
    MemTableColumn* loadColumn(int field);

    // --- search and copy ------------------------------------------------------------------
    // Moves to the first row (as filtered) whose fields equal the values; false when none.
    // A NULL value matches NULL cells only; the options apply to Text and Memo fields.
    bool locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options = {});
    // Replaces this table's fields by `other`'s (RecId excepted); no rows.
    void copyStructureFrom(const MemTable& other);
    // Replaces fields and rows by `other`'s structure and its rows as filtered; opens on row 1.
    void loadFrom(const MemTable& other);

    // --- filter ---------------------------------------------------------------------------
    using RowFilter = std::function<bool(const MemTable& table, int row)>;
    void setFilter(RowFilter filter);
    void setFiltered(bool on);
    bool isFiltered() const;

    // Memory held by the rows, for benchmarks.
    qint64 bytesUsed() const;

private:
    friend class MemField;
    void checkCell(int row, int field) const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace corvel
