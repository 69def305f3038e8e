/*
 * Stores a grid filter as a tree of And/Or group nodes and leaf conditions under `root`, and edits
 * it column by column. Each direct child of `root` counts as belonging to one column when all its
 * conditions name the same field, compared case-insensitively. `setColumnNode` and `setValues`
 * replace a column's children; `valuesOf` reads back the shape `setValues` writes. The tree
 * round-trips through compact JSON text holding a version, the active flag and the root.
 * `describe` renders it as readable text, using the same operator symbol table that parsing uses.
 */
#include "platform/model/GridFilter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace corvel {

namespace {

// `fromText` rejects any text whose "version" is not exactly this number, including text with no
// version at all.
constexpr int textVersion = 1;

struct OperatorName {
    FilterOperator op;
    const char* symbol;
};
// One table serves both directions: `operatorSymbol` scans it by operator and `operatorFromSymbol`
// by exact, case-sensitive symbol, so an operator works in text only if it has a row here.
constexpr std::array<OperatorName, 10> operatorNames { {
    { FilterOperator::Equal, "=" },
    { FilterOperator::NotEqual, "<>" },
    { FilterOperator::Less, "<" },
    { FilterOperator::LessOrEqual, "<=" },
    { FilterOperator::Greater, ">" },
    { FilterOperator::GreaterOrEqual, ">=" },
    { FilterOperator::Like, "like" },
    { FilterOperator::NotLike, "not like" },
    { FilterOperator::Blank, "blank" },
    { FilterOperator::NonBlank, "nonblank" },
} };

// The column a node belongs to: the field shared by all its conditions, or empty.
QString fieldOf(const GridFilterNode& node)
{
    // A group with no children, a child with no common field, or children naming different fields
    // all give an empty result. The casing kept is the last child's: `a = 1 OR A = 2` gives "A".
    if (!node.isGroup)
        return node.condition.field;
    QString field;
    for (const auto& child : node.children) {
        const QString f = fieldOf(child);
        if (f.isEmpty() || (!field.isEmpty() && f.compare(field, Qt::CaseInsensitive) != 0))
            return QString();
        field = f;
    }
    return field;
}

// Groups are written as "join" and "items", leaves as "field", "op" (the symbol) and "value".
// `fromJson` tells the two apart by whether "join" is present.
QJsonObject toJson(const GridFilterNode& node)
{
    QJsonObject o;
    if (node.isGroup) {
        o[QStringLiteral("join")]
            = node.join == GridFilterNode::Join::And ? QStringLiteral("and") : QStringLiteral("or");
        QJsonArray items;
        for (const auto& child : node.children)
            items.append(toJson(child));
        o[QStringLiteral("items")] = items;
    } else {
        o[QStringLiteral("field")] = node.condition.field;
        o[QStringLiteral("op")] = GridFilter::operatorSymbol(node.condition.op);
        o[QStringLiteral("value")] = node.condition.value;
    }
    return o;
}

std::optional<GridFilterNode> fromJson(const QJsonValue& value, int depth)
{
    // The depth cap bounds recursion on deeply nested input. A single bad node anywhere fails the
    // whole parse rather than being dropped.
    if (!value.isObject() || depth > 64)
        return std::nullopt;
    const QJsonObject o = value.toObject();
    if (o.contains(QStringLiteral("join"))) {
        const QString join = o.value(QStringLiteral("join")).toString();
        if (join != QLatin1String("and") && join != QLatin1String("or"))
            return std::nullopt;
        if (!o.value(QStringLiteral("items")).isArray())
            return std::nullopt;
        GridFilterNode node = GridFilterNode::group(
            join == QLatin1String("and") ? GridFilterNode::Join::And : GridFilterNode::Join::Or);
        for (const auto& item : o.value(QStringLiteral("items")).toArray()) {
            auto child = fromJson(item, depth + 1);
            if (!child)
                return std::nullopt;
            node.children.append(*child);
        }
        return node;
    }
    const auto field = o.value(QStringLiteral("field"));
    const auto op = GridFilter::operatorFromSymbol(o.value(QStringLiteral("op")).toString());
    const auto val = o.value(QStringLiteral("value"));
    // A leaf needs a non-empty string field, a known operator symbol, and a value that is either a
    // string or absent; an absent value becomes an empty string.
    if (!field.isString() || field.toString().isEmpty() || !op || !(val.isString() || val.isUndefined()))
        return std::nullopt;
    return GridFilterNode::leaf({ field.toString(), *op, val.toString() });
}

// `nested` is true when the parent has more than one child. A group is parenthesised only then,
// and only if it has more than one part, giving e.g. `a = 1 AND (b = 2 OR b = 3)`. Blank and
// NonBlank print no value; `shown`, when set, supplies the value's text instead of the canonical
// value.
QString describeNode(
    const GridFilterNode& node, bool nested, const std::function<QString(const GridCondition&)>& shown)
{
    if (!node.isGroup) {
        const auto& c = node.condition;
        if (c.op == FilterOperator::Blank || c.op == FilterOperator::NonBlank)
            return c.field + u' ' + GridFilter::operatorSymbol(c.op);
        return c.field + u' ' + GridFilter::operatorSymbol(c.op) + u' ' + (shown ? shown(c) : c.value);
    }
    QStringList parts;
    for (const auto& child : node.children)
        parts << describeNode(child, node.children.size() > 1, shown);
    const QString joined = parts.join(
        node.join == GridFilterNode::Join::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    return nested && parts.size() > 1 ? u'(' + joined + u')' : joined;
}

} // namespace

GridFilterNode GridFilterNode::group(Join join, QVector<GridFilterNode> children)
{
    GridFilterNode n;
    n.isGroup = true;
    n.join = join;
    n.children = std::move(children);
    return n;
}

GridFilterNode GridFilterNode::leaf(GridCondition condition)
{
    GridFilterNode n;
    n.condition = std::move(condition);
    return n;
}

// Everything `root` holds for the field is removed first, so an empty group only clears the
// column.
void GridFilter::setColumnNode(const QString& field, const GridFilterNode& node)
{
    clearField(field);
    if (node.isGroup && node.children.isEmpty())
        return;
    root.children.append(node);
}

// One value becomes a bare Equal leaf and several become an Or group. An empty list gives an empty
// Or group, which `setColumnNode` turns into a plain clear.
void GridFilter::setValues(const QString& field, const QStringList& values)
{
    QVector<GridFilterNode> equalities;
    for (const auto& v : values)
        equalities.append(GridFilterNode::leaf({ field, FilterOperator::Equal, v }));
    if (equalities.size() == 1)
        setColumnNode(field, equalities.first());
    else
        setColumnNode(field, GridFilterNode::group(GridFilterNode::Join::Or, equalities));
}

void GridFilter::clearField(const QString& field)
{
    // Only direct children of `root` are matched, through their shared field. A child mixing
    // fields has an empty `fieldOf` and is left in place for any named field.
    root.children.removeIf(
        [&](const GridFilterNode& n) { return fieldOf(n).compare(field, Qt::CaseInsensitive) == 0; });
}

bool GridFilter::hasField(const QString& field) const
{
    for (const auto& n : root.children)
        if (fieldOf(n).compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Only Equal conditions are returned, either a bare leaf or the direct leaves of an Or group; And
// groups and other operators add nothing.
QStringList GridFilter::valuesOf(const QString& field) const
{
    QStringList values;
    for (const auto& n : root.children) {
        if (fieldOf(n).compare(field, Qt::CaseInsensitive) != 0)
            continue;
        if (!n.isGroup && n.condition.op == FilterOperator::Equal)
            values << n.condition.value;
        if (n.isGroup && n.join == GridFilterNode::Join::Or)
            for (const auto& c : n.children)
                if (!c.isGroup && c.condition.op == FilterOperator::Equal)
                    values << c.condition.value;
    }
    return values;
}

QString GridFilter::describe(const std::function<QString(const GridCondition&)>& shown) const
{
    return describeNode(root, false, shown);
}

QString GridFilter::toText() const
{
    QJsonObject o;
    o[QStringLiteral("version")] = textVersion;
    o[QStringLiteral("active")] = active;
    o[QStringLiteral("root")] = toJson(root);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<GridFilter> GridFilter::fromText(const QString& text)
{
    QJsonParseError error;
    // The text is trimmed before parsing. The document must be a JSON object with the expected
    // version and a group as its root.
    const auto doc = QJsonDocument::fromJson(text.trimmed().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("version")).toInt(-1) != textVersion)
        return std::nullopt;
    auto root = fromJson(o.value(QStringLiteral("root")), 0);
    if (!root || !root->isGroup)
        return std::nullopt;
    GridFilter filter;
    filter.root = *root;
    // A missing "active" reads as true.
    filter.active = o.value(QStringLiteral("active")).toBool(true);
    return filter;
}

// An operator missing from the table yields an empty string.
QString GridFilter::operatorSymbol(FilterOperator op)
{
    for (const auto& n : operatorNames)
        if (n.op == op)
            return QString::fromLatin1(n.symbol);
    return QString();
}

std::optional<FilterOperator> GridFilter::operatorFromSymbol(const QString& symbol)
{
    for (const auto& n : operatorNames)
        if (symbol == QLatin1String(n.symbol))
            return n.op;
    return std::nullopt;
}

} // namespace corvel
