/*
 * Turns a GridFilter into the list of table rows that pass it. apply starts from every physical
 * row and, unless the filter is off or empty, hands the tree to evaluateNode. A condition leaf
 * asks matchingRanks for a pass table over its field's distinct values, then reads each row's
 * answer through the field's rank of that row. Group nodes combine their children's per-row
 * results with AND or OR. matchingRanks reads the condition's text according to the field's kind:
 * text compares it without case, while bool, date and number fields parse the text first.
 */
#include "platform/model/GridFilterEvaluator.h"

#include "platform/data/GridColumnKeys.h"
#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"

#include <QLocale>
#include <QRegularExpression>

namespace corvel {

namespace {

// Maps a three-way result (-1, 0, 1) to the comparison operators; Like, NotLike, Blank and
// NonBlank fall to false here, and matchingRanks handles them before any comparison.
bool compareResult(FilterOperator op, int c)
{
    switch (op) {
    case FilterOperator::Equal:
        return c == 0;
    case FilterOperator::NotEqual:
        return c != 0;
    case FilterOperator::Less:
        return c < 0;
    case FilterOperator::LessOrEqual:
        return c <= 0;
    case FilterOperator::Greater:
        return c > 0;
    case FilterOperator::GreaterOrEqual:
        return c >= 0;
    default:
        return false;
    }
}

// Builds an anchored, case-insensitive regex: "%" and "*" become ".*", while "_" and "?" become
// "." for one character. Every other character is escaped, so "MUL%" matches "mulchen" but "a.b"
// only matches a literal dot.
QRegularExpression likePattern(const QString& pattern)
{
    QString rx;
    for (QChar c : pattern) {
        if (c == u'%' || c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'_' || c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// Uses only operator<, so the same code serves integers, doubles and date keys.
template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Returns one byte per entry of `rows`, in the same order, with 1 meaning the row passes.
std::vector<uint8_t> evaluateNode(const GridFilterNode& node, const MemTable& table,
    const GridFilterEvaluator::KeysFor& keysFor, const std::vector<int32_t>& rows)
{
    if (!node.isGroup) {
        const int field = table.fieldIndex(node.condition.field);
        // A field index of 0 or below is taken as a field the table lacks, so the condition passes
        // every row.
        if (field <= 0)
            return std::vector<uint8_t>(rows.size(), 1);
        const GridColumnKeys& keys = keysFor(field);
        const auto match = GridFilterEvaluator::matchingRanks(node.condition, keys);
        std::vector<uint8_t> out(rows.size());
        const auto& rank = keys.ranks();
        for (std::size_t i = 0; i < rows.size(); ++i)
            out[i] = match[std::size_t(rank[std::size_t(rows[i])])];
        return out;
    }
    const bool isAnd = node.join == GridFilterNode::Join::And;
    // AND starts from all 1s and OR from all 0s, so an OR group with children passes a row only
    // when a child does. An empty group of either kind passes everything.
    std::vector<uint8_t> acc(rows.size(), node.children.isEmpty() || isAnd ? 1 : 0);
    for (const auto& child : node.children) {
        const auto part = evaluateNode(child, table, keysFor, rows);
        for (std::size_t i = 0; i < acc.size(); ++i)
            acc[i] = isAnd ? (acc[i] & part[i]) : (acc[i] | part[i]);
    }
    return acc;
}

} // namespace

// Index r from 1 to distinctCount holds the answer for the r-th distinct value, and index 0 holds
// the answer for NULL.
std::vector<uint8_t> GridFilterEvaluator::matchingRanks(
    const GridCondition& condition, const GridColumnKeys& keys)
{
    const int count = keys.distinctCount();
    std::vector<uint8_t> match(std::size_t(count) + 1, 0);
    const FilterOperator op = condition.op;

    // NULL: blank, and unequal to anything.
    match[0] = op == FilterOperator::Blank || op == FilterOperator::NotEqual || op == FilterOperator::NotLike;

    if (op == FilterOperator::Blank || op == FilterOperator::NonBlank) {
        for (int r = 1; r <= count; ++r) {
            // Only an empty text value counts as blank; a non-NULL number or date is never blank.
            const bool blank = keys.isText() && keys.textOf(r).isEmpty();
            match[std::size_t(r)] = (op == FilterOperator::Blank) == blank;
        }
        return match;
    }
    if (op == FilterOperator::Like || op == FilterOperator::NotLike) {
        const auto rx = likePattern(condition.value);
        for (int r = 1; r <= count; ++r)
            match[std::size_t(r)] = rx.match(keys.displayOf(r)).hasMatch() == (op == FilterOperator::Like);
        return match;
    }

    if (keys.isText()) {
        for (int r = 1; r <= count; ++r)
            match[std::size_t(r)]
                = compareResult(op, keys.textOf(r).compare(condition.value, Qt::CaseInsensitive));
        return match;
    }

    bool ok = false;
    const bool isDate = keys.kind() == FieldKind::Date || keys.kind() == FieldKind::Time
        || keys.kind() == FieldKind::DateTime;
    double number = 0;
    qint64 dateKey = 0;
    // Bool fields accept "true" or "false" in any case, and otherwise a number in C locale, such
    // as "1".
    if (keys.kind() == FieldKind::Bool) {
        const QString v = condition.value.trimmed();
        ok = true;
        if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            number = 1;
        else if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            number = 0;
        else
            number = QLocale::c().toDouble(v, &ok);
    } else if (isDate) {
        // The value is encoded the same way as the column's stored keys, so dates compare as
        // integers with intOf.
        dateKey = GridColumnKeys::encodeDate(keys.kind(), condition.value, &ok);
    } else {
        // C locale means "." is the decimal mark: "3.5" parses, but "3,5" does not.
        number = QLocale::c().toDouble(condition.value.trimmed(), &ok);
    }
    const QString numberText = ok && keys.isReal() ? GridValueText::number(number) : QString();
    for (int r = 1; r <= count; ++r) {
        // When the value cannot be read, only NotEqual passes a non-NULL value; "abc" with "=" on
        // an Int column passes no row.
        if (!ok) {
            match[std::size_t(r)] = op == FilterOperator::NotEqual;
            continue;
        }
        int c = 0;
        if (isDate)
            c = threeWay(keys.intOf(r), dateKey);
        else if (keys.isReal() && GridValueText::number(keys.realOf(r)) == numberText)
            c = 0; // equal as shown: a value picked from the list matches 0.1 + 0.2 shown as 0.3
        else if (keys.isReal())
            c = threeWay(keys.realOf(r), number);
        else
            c = threeWay(double(keys.intOf(r)), number);
        match[std::size_t(r)] = compareResult(op, c);
    }
    return match;
}

// The result keeps ascending physical order; when the filter is off or has no nodes, every row is
// returned and keysFor is never called.
std::vector<int32_t> GridFilterEvaluator::apply(
    const GridFilter& filter, const MemTable& table, const KeysFor& keysFor)
{
    std::vector<int32_t> rows(std::size_t(table.rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = int32_t(i);
    if (!filter.active || filter.isEmpty())
        return rows;
    const auto pass = evaluateNode(filter.root, table, keysFor, rows);
    std::vector<int32_t> out;
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (pass[i])
            out.push_back(rows[i]);
    return out;
}

} // namespace corvel
