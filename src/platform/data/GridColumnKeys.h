#pragma once

#include "platform/data/FieldKind.h"
#include "platform/text/ValueLocale.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace corvel {

class MemTable;
class MemTableColumn;

// A field's values dictionary-coded for sorting, grouping and filtering: every physical row
// gets the rank of its value among the field's distinct values (1 = smallest, 0 = NULL), so
// the engine sorts and groups by small integers and tests a filter once per distinct value.
// Numbers and dates rank by value, texts ignoring case first (then exactly).
class GridColumnKeys {
public:
    static GridColumnKeys build(const MemTable& table, int field);
    // The keys of several fields of one table, in the order given, coded side by side.
    static std::vector<GridColumnKeys> buildAll(const MemTable& table, const std::vector<int>& fields);

    int field() const { return m_field; }
    FieldKind kind() const { return m_kind; }
    int distinctCount() const { return m_distinct; }
    int32_t rankAt(int row) const { return m_rank[std::size_t(row)]; }
    const std::vector<int32_t>& ranks() const { return m_rank; }

    // Value of rank r (1-based). Integers, booleans and dates (days, or milliseconds for
    // date-times and times) read as ints; Double as reals; texts as texts.
    bool isInteger() const;
    bool isReal() const { return m_kind == FieldKind::Double; }
    bool isText() const;
    qint64 intOf(int32_t rank) const { return m_ints[std::size_t(rank - 1)]; }
    double realOf(int32_t rank) const { return m_reals[std::size_t(rank - 1)]; }
    const QString& textOf(int32_t rank) const { return m_texts[std::size_t(rank - 1)]; }
    // The value of the rank as text: canonical ("." decimals, ISO dates, as filters take
    // values) or in a reader's locale.
    QString displayOf(int32_t rank) const { return displayOf(rank, ValueLocale::c()); }
    QString displayOf(int32_t rank, const ValueLocale& locale) const;

    // Encodes a date or time the way this column ranks it (for filter values); text that is no
    // date of the kind sets *ok false and gives 0.
    static qint64 encodeDate(FieldKind kind, const QString& isoText, bool* ok);

private:
    // NULL ranks for every row, then the ranks of the values.
    static GridColumnKeys unfilled(const MemTable& table, int field);
    void fill(const MemTable& table);
    void codeTexts(const MemTableColumn& column);
    void codeValues(const MemTable& table, int field);

    int m_field = -1;
    FieldKind m_kind = FieldKind::Text;
    int m_distinct = 0;
    std::vector<int32_t> m_rank;
    std::vector<qint64> m_ints;
    std::vector<double> m_reals;
    std::vector<QString> m_texts;
};

} // namespace corvel
