#pragma once

#include "platform/data/FieldKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace corvel {

class MemTable;
class MemTableColumn;

// A field of a MemTable seen through the table's cursor: reads and writes the current row.
// A light handle (table + index); valid while the table and the field exist.
class MemField {
public:
    MemField(MemTable* table, int index)
        : m_table(table)
        , m_index(index)
    {
    }

    int index() const { return m_index; }
    QString name() const;
    QString displayLabel() const;
    FieldKind kind() const;
    int size() const;

    bool isNull() const;
    QVariant value() const; // null QVariant for NULL
    // Conversions follow the table's rules: NULL reads as "", 0, 0.0, false, invalid date.
    QString asString() const; // numbers with ".", dates ISO ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss.zzz")
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Writes go to the current row; the table must be in Edit or Insert state and the field
    // not read-only (raises CorvelError otherwise).
    void setValue(const QVariant& v);
    void setNull();
    void setAsString(const QString& v);
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsBoolean(bool v);
    void setAsDateTime(const QDateTime& v);

private:
    int writableRow() const;
    template <typename R> R read(R (*convert)(const MemTableColumn&, int), R empty) const;

    MemTable* m_table; // not owned
    int m_index;
};

} // namespace corvel
