/*
 * Records what a ResultTextReader reports, so tests can compare it afterwards. Statuses pile up in
 * order. Each columns call replaces the column list and drops the rows gathered so far. Each row
 * starts as a QVariantList of null values, one per current column, and the typed setters fill it
 * by column index. columnText condenses the columns into one string for a single comparison.
 */
#pragma once

#include "runtime/webquery/ResultTextSink.h"
#include "support/QtPrinters.h"

#include <QDebug>
#include <QVariant>
#include <ostream>
#include <vector>

// gtest looks up this PrintTo overload to show QVariant values in failure messages, using QDebug's
// formatting, since QVariant has no stream operator of its own.
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    QString text;
    QDebug(&text) << v;
    *os << text.toStdString();
}

namespace corvel::test {

// Keeps what a ResultTextReader reports, the way a table would hold it.
struct RecordingSink : ResultTextSink {
    std::vector<ResultStatus> statuses;
    ResultColumns cols;
    // cols keeps only the latest header, so this count is what shows how many headers were
    // reported.
    int columnCalls = 0;
    std::vector<QVariantList> rows;

    void status(const ResultStatus& s) override { statuses.push_back(s); }
    void columns(const ResultColumns& c) override
    {
        cols = c;
        // A new header starts a new result, so rows from an earlier block must not mix with rows
        // typed by the new columns.
        rows.clear();
        ++columnCalls;
    }
    // The row is sized to the current column count, so any column no setter reaches stays a null
    // QVariant.
    void beginRow() override { rows.push_back(QVariantList(cols.size())); }
    void setNull(int c) override { rows.back()[c] = QVariant(); }
    void setInt(int c, qint64 v) override { rows.back()[c] = qlonglong(v); }
    void setReal(int c, double v) override { rows.back()[c] = v; }
    void setText(int c, QByteArrayView v) override { rows.back()[c] = QString::fromUtf8(v); }
    void setDate(int c, QDate v) override { rows.back()[c] = v; }
    // Stored as one QDateTime, which is also what the dt helper in the reader tests builds for
    // comparison.
    void setDateTime(int c, QDate d, QTime t) override { rows.back()[c] = QDateTime(d, t); }
    // Kept as QByteArray rather than text, so blob expectations compare raw bytes, including zero
    // and high bytes.
    void setBytes(int c, QByteArray&& v) override { rows.back()[c] = v; }
    void endRow() override { }

    // "Id:int,Nombre:string"
    QString columnText() const
    {
        QStringList parts;
        for (const auto& c : cols)
            parts << c.name + ':' + c.typeName;
        return parts.join(',');
    }
};

} // namespace corvel::test
