#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace corvel {

class GridColumnKeys;

// The header values of one axis (rows or columns) as a tree, and the lines the grid shows
// for them. Leaves are the distinct value combinations of all the axis' fields, numbered in
// display order, so every node covers a contiguous range of leaves.
class PivotAxisTree {
public:
    struct Level {
        const GridColumnKeys* keys = nullptr; // not owned
        bool descending = false;
    };
    struct Node {
        int level = 0;
        int32_t rank = 0; // the value's rank in its field's keys (0 = NULL)
        int parent = -1;
        int nextSibling = -1;
        int leafBegin = 0;
        int leafEnd = 0;
        bool expanded = false; // after buildLines; false for nodes of the last level
        int firstLine = -1; // lines the node's header spans (its own total line included)
        int lineCount = 0;
    };
    enum class LineKind : uint8_t { Value, Total, GrandTotal };
    struct Line {
        LineKind kind = LineKind::GrandTotal;
        int node = -1; // -1 for the grand total
    };

    // `rowPass` (empty: every row) marks the physical rows that take part.
    void build(const std::vector<Level>& levels, const std::vector<uint8_t>& rowPass, int rows);
    // Lines from the expanded state of each node with children and whether the total line
    // of a level is shown; an axis without fields always has its single grand-total line.
    void buildLines(const std::function<bool(int node)>& expanded,
        const std::function<bool(int level)>& totals, bool grandTotal);

    int levelCount() const { return int(m_levels.size()); }
    int leafCount() const { return m_leafCount; }
    int32_t leafOfRow(int row) const { return m_leafOfRow[std::size_t(row)]; }
    const std::vector<int32_t>& leavesOfRows() const { return m_leafOfRow; }
    int nodeCount() const { return int(m_nodes.size()); }
    const Node& node(int index) const { return m_nodes[std::size_t(index)]; }
    bool hasChildren(int node) const { return m_nodes[std::size_t(node)].level + 1 < levelCount(); }
    const std::vector<int>& roots() const { return m_roots; }
    int lineCount() const { return int(m_lines.size()); }
    const Line& line(int index) const { return m_lines[std::size_t(index)]; }
    // Lines the node's own header cell spans: its lines without its total line.
    int headerLineCount(int node) const;
    // Leaves a line adds up.
    std::pair<int, int> leafRange(int line) const;
    // Lines that add up a leaf (its value line, totals of its ancestors, the grand total).
    const int32_t* linesOfLeafBegin(int leaf) const
    {
        return m_coverLines.data() + m_coverStart[std::size_t(leaf)];
    }
    const int32_t* linesOfLeafEnd(int leaf) const
    {
        return m_coverLines.data() + m_coverStart[std::size_t(leaf) + 1];
    }

private:
    int32_t orderedRank(const Level& level, int row) const;
    void buildFromSmallCodes(const std::vector<uint8_t>& rowPass, int rows, int32_t combinations);
    void buildFromWideCodes(const std::vector<uint8_t>& rowPass, int rows);
    void buildNodes(const std::vector<int>& representativeRow);
    void appendLines(
        int node, const std::function<bool(int)>& expanded, const std::function<bool(int)>& totals);

    std::vector<Level> m_levels;
    int m_leafCount = 0;
    std::vector<int32_t> m_leafOfRow; // -1: the row does not take part
    std::vector<Node> m_nodes; // depth first, children after their parent
    std::vector<int> m_roots;
    std::vector<Line> m_lines;
    std::vector<int32_t> m_coverStart; // per leaf + 1, into m_coverLines
    std::vector<int32_t> m_coverLines;
};

} // namespace corvel
