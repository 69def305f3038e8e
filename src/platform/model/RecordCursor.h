#pragma once

#include "platform/data/FieldKind.h"
#include "platform/data/MemTable.h"

#include <QObject>
#include <QVariant>

namespace corvel {

// The record-cursor contract shared by everything that shows a MemTable's current row (form
// editors, grids): reads and writes the current row and tells every holder about changes.
// A grid shares it by composition: its current-row signal drives moveToTableRow(), and
// tableRowChanged() drives the grid's current row.
// Writes go through here so that every bound control hears of them; a write on a browsing
// record puts it into edit state first, and post() keeps the row. The table is not owned.
// A class used from one thread.
class RecordCursor : public QObject {
    Q_OBJECT
public:
    explicit RecordCursor(MemTable* table, QObject* parent = nullptr);

    MemTable* table() const { return m_table; }
    bool hasRecord() const;
    bool hasField(const QString& field) const;
    FieldKind kind(const QString& field) const; // raises for an unknown field
    int size(const QString& field) const;

    // NULL and "no record" read as a null QVariant.
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;
    // Empty as a mandatory check sees it: NULL, or a blank text.
    bool isEmpty(const QString& field) const;

    // Writes the current row (raises for an unknown or read-only field, or without a record);
    // a null QVariant writes NULL. Nothing happens, and nothing is announced, when the value is
    // already the one stored.
    void setValue(const QString& field, const QVariant& value);

    TableState state() const { return m_table->state(); }
    void edit();
    // Asks every holder to hand over what it still holds, then posts.
    void post();
    void cancel();
    void moveTo(int recNo);
    // Makes physical row `row` current (a grid's row); false when the table's filter hides it.
    // Nothing happens when it already is.
    bool moveToTableRow(int row);
    int tableRow() const { return m_table->currentRow(); }
    // The table changed behind the cursor (loaded, appended, moved): every holder re-reads.
    void refresh();

signals:
    void recordChanged();
    void tableRowChanged(int row);
    void fieldChanged(const QString& field);
    void aboutToPost();
    void stateChanged(corvel::TableState state);

private:
    void announceState(TableState before);

    MemTable* m_table; // not owned
};

} // namespace corvel
