#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace corvel {

enum class FilterOperator {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Like, // "%" any text, "_" one character; ignores case
    NotLike,
    Blank, // NULL or empty text
    NonBlank,
};

// One test of a field's value. The value is text: numbers with ".", dates ISO
// ("yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss"); it is read by the kind of the field it tests.
struct GridCondition {
    QString field;
    FilterOperator op = FilterOperator::Equal;
    QString value;

    bool operator==(const GridCondition&) const = default;
};

// A node of the condition tree: either a condition or a group joining its children.
struct GridFilterNode {
    enum class Join { And, Or };

    bool isGroup = false;
    Join join = Join::And;
    QVector<GridFilterNode> children; // groups only
    GridCondition condition; // conditions only

    static GridFilterNode group(Join join, QVector<GridFilterNode> children = {});
    static GridFilterNode leaf(GridCondition condition);
    bool operator==(const GridFilterNode&) const = default;
};

// The grid's filter: an AND of nodes (usually one per column), switched on or off as a whole.
// Its text form (toText / fromText) is what the layout stores.
class GridFilter {
public:
    GridFilterNode root = GridFilterNode::group(GridFilterNode::Join::And);
    bool active = true;

    bool isEmpty() const { return root.children.isEmpty(); }
    bool operator==(const GridFilter&) const = default;

    // The column's node: the equalities of `values` joined by OR (replacing what the column had);
    // no values removes the column's node.
    void setValues(const QString& field, const QStringList& values);
    // Replaces the column's node by `node` (an empty group removes it).
    void setColumnNode(const QString& field, const GridFilterNode& node);
    void clearField(const QString& field);
    // The values of the column's plain "=" conditions (what a value list shows as ticked).
    QStringList valuesOf(const QString& field) const;
    bool hasField(const QString& field) const;

    // Readable form for the filter bar, e.g. "Ciudad = MULCHEN OR Ciudad = MOLINA"; `shown`
    // gives a condition's value as the user reads it (the value itself when not given).
    QString describe(const std::function<QString(const GridCondition&)>& shown = {}) const;

    QString toText() const;
    // nullopt for text that is not a filter of a known version (the caller keeps its filter).
    static std::optional<GridFilter> fromText(const QString& text);

    static QString operatorSymbol(FilterOperator op);
    static std::optional<FilterOperator> operatorFromSymbol(const QString& symbol);
};

} // namespace corvel
