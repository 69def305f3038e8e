/*
 * Turns the rows that take part into a tree of header values for one pivot axis, and then into
 * display lines with a leaf-to-line index. build gives each row a code built from its ordered rank
 * on every level, and renumbers the distinct codes into leaves in display order. It then builds
 * the nodes from one representative row per leaf. buildLines must follow build; it walks those
 * nodes depth first, using the caller's expanded and totals choices. Small code spaces are
 * numbered through a lookup table, larger ones by sorting in densify. A node's first child is
 * always the next node, and siblings are chained by nextSibling.
 */
#include "platform/pivot/PivotAxisTree.h"

#include "platform/data/GridColumnKeys.h"
#include "platform/pivot/PivotCodeMap.h"

#include <algorithm>
#include <limits>

namespace corvel {

namespace {

// Renumbers the codes of the rows taking part (>= 0) to 0..m-1 keeping their order; returns
// m. `representative`, when given, receives the first row of each new code.
int densify(std::vector<int64_t>& codes, int64_t bound, std::vector<int>* representative)
{
    PivotCodeMap map(bound, std::min<std::size_t>(codes.size(), 1u << 20));
    std::vector<int> firstRow;
    for (std::size_t r = 0; r < codes.size(); ++r) {
        if (codes[r] < 0)
            continue;
        const int before = map.size();
        const int32_t slot = map.slotOf(codes[r]);
        // A grown map means the code is new, so r is the first row carrying it.
        if (map.size() != before)
            firstRow.push_back(int(r));
        codes[r] = slot;
    }
    const int count = map.size();
    std::vector<std::pair<int64_t, int32_t>> bySlot(static_cast<std::size_t>(count));
    for (int s = 0; s < count; ++s)
        bySlot[std::size_t(s)] = { map.codes()[std::size_t(s)], s };
    // Sorting (code, slot) pairs and inverting them gives each slot its rank among the codes. For
    // example, codes 70, 12 and 40, met in that order, get slots 0, 1, 2 and then ranks 2, 0, 1.
    std::sort(bySlot.begin(), bySlot.end());
    std::vector<int32_t> order(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        order[std::size_t(bySlot[std::size_t(k)].second)] = k;
    for (int64_t& c : codes)
        if (c >= 0)
            c = order[std::size_t(c)];
    if (representative) {
        representative->assign(std::size_t(count), -1);
        // firstRow is indexed by slot, so each entry moves to its renumbered position.
        for (int s = 0; s < count; ++s)
            (*representative)[std::size_t(order[std::size_t(s)])] = firstRow[std::size_t(s)];
    }
    return count;
}

// Value combinations of an axis few enough for a table indexed by their code.
constexpr int64_t SmallCodeLimit = int64_t(1) << 20;

} // namespace

int32_t PivotAxisTree::orderedRank(const Level& level, int row) const
{
    const int32_t rank = level.keys->rankAt(row);
    if (!level.descending)
        return rank;
    // Descending values with NULL last.
    const int32_t distinct = level.keys->distinctCount();
    // With 3 distinct values, descending turns ranks 1, 2, 3 into 3, 2, 1 and NULL (0) into 4,
    // which stays below the radix distinct + 2.
    return rank == 0 ? distinct + 1 : distinct + 1 - rank;
}

void PivotAxisTree::build(const std::vector<Level>& levels, const std::vector<uint8_t>& rowPass, int rows)
{
    m_levels = levels;
    m_nodes.clear();
    m_roots.clear();
    m_leafOfRow.assign(std::size_t(rows), -1);
    // With no levels the axis has one leaf and no nodes, and every passing row joins that leaf.
    if (m_levels.empty()) {
        m_leafCount = 1;
        for (int r = 0; r < rows; ++r)
            if (rowPass.empty() || rowPass[std::size_t(r)])
                m_leafOfRow[std::size_t(r)] = 0;
        return;
    }

    // Each level's radix is distinct + 2, so digits 0 to distinct + 1 fit both orders. The product
    // is clamped after each step, so it cannot overflow and only tells whether a table fits; for
    // example, levels with 3 and 5 distinct values give 5 * 7 = 35 codes.
    int64_t combinations = 1;
    for (const Level& level : m_levels)
        combinations = std::min(combinations * (level.keys->distinctCount() + 2), SmallCodeLimit + 1);
    if (combinations <= SmallCodeLimit)
        buildFromSmallCodes(rowPass, rows, int32_t(combinations));
    else
        buildFromWideCodes(rowPass, rows);
}

void PivotAxisTree::buildFromSmallCodes(const std::vector<uint8_t>& rowPass, int rows, int32_t combinations)
{
    // A row's code is its ordered ranks as digits; codes in increasing order are the leaves
    // in display order, so a table by code replaces sorting, and each row is read twice.
    struct Digit {
        const int32_t* ranks;
        int32_t radix;
        int32_t flip; // descending: distinct + 1 - rank, NULL (0) last
    };
    std::vector<Digit> digits;
    for (const Level& level : m_levels) {
        const int32_t distinct = level.keys->distinctCount();
        // A flip of 0 marks an ascending level; a descending level stores distinct + 1, so the
        // formula below matches orderedRank.
        digits.push_back({ level.keys->ranks().data(), distinct + 2, level.descending ? distinct + 1 : 0 });
    }
    int32_t* leafOfRow = m_leafOfRow.data();
    std::vector<int32_t> firstRowOfCode(std::size_t(combinations), -1);
    for (int r = 0; r < rows; ++r) {
        if (!rowPass.empty() && !rowPass[std::size_t(r)])
            continue;
        int32_t code = 0;
        for (const Digit& d : digits) {
            const int32_t rank = d.ranks[r];
            // The first level is the most significant digit, so numeric order of codes is display
            // order.
            code = code * d.radix + (d.flip == 0 ? rank : rank == 0 ? d.flip : d.flip - rank);
        }
        leafOfRow[r] = code;
        if (firstRowOfCode[std::size_t(code)] < 0)
            firstRowOfCode[std::size_t(code)] = r;
    }
    // The same table, shifted by one so a row left out (-1) stays -1, now gives the leaf.
    std::vector<int32_t> leafOfCode(std::size_t(combinations) + 1, -1);
    std::vector<int> representative;
    // Codes that some row carries get leaves 0, 1, 2 and so on, in increasing code order; unused
    // codes keep -1.
    for (int32_t code = 0; code < combinations; ++code)
        if (const int32_t first = firstRowOfCode[std::size_t(code)]; first >= 0) {
            leafOfCode[std::size_t(code) + 1] = int32_t(representative.size());
            representative.push_back(first);
        }
    for (int r = 0; r < rows; ++r)
        leafOfRow[r] = leafOfCode[std::size_t(leafOfRow[r] + 1)];
    m_leafCount = int(representative.size());
    buildNodes(representative);
}

void PivotAxisTree::buildFromWideCodes(const std::vector<uint8_t>& rowPass, int rows)
{
    std::vector<int64_t> codes(std::size_t(rows), -1);
    for (int r = 0; r < rows; ++r)
        if (rowPass.empty() || rowPass[std::size_t(r)])
            codes[std::size_t(r)] = 0;
    int64_t bound = 1;
    for (const Level& level : m_levels) {
        const int64_t radix = level.keys->distinctCount() + 2;
        // Before the product would pass a quarter of the int64 range, the codes so far are
        // compressed to 0..m-1. That makes bound m, at most the number of rows, and order is kept.
        if (bound > (std::numeric_limits<int64_t>::max() / 4) / radix)
            bound = densify(codes, bound, nullptr);
        for (int r = 0; r < rows; ++r) {
            int64_t& c = codes[std::size_t(r)];
            if (c >= 0)
                c = c * radix + orderedRank(level, r);
        }
        bound *= radix;
    }
    std::vector<int> representative;
    // The final densify numbers the leaves in code order and records a first row for each.
    m_leafCount = densify(codes, bound, &representative);
    for (int r = 0; r < rows; ++r)
        m_leafOfRow[std::size_t(r)] = int32_t(codes[std::size_t(r)]);
    buildNodes(representative);
}

void PivotAxisTree::buildNodes(const std::vector<int>& representative)
{
    const int depth = levelCount();
    std::vector<int> path(std::size_t(depth), -1);
    std::vector<int32_t> previous(std::size_t(depth), -1);
    for (int leaf = 0; leaf < m_leafCount; ++leaf) {
        const int row = representative[std::size_t(leaf)];
        // first is the shallowest level where this leaf's row differs from the previous leaf, and
        // nodes above it are reused. For example, leaves (A,x) then (A,y) share node A and add
        // only y.
        int first = 0;
        if (leaf > 0)
            while (first < depth
                && m_levels[std::size_t(first)].keys->rankAt(row) == previous[std::size_t(first)])
                ++first;
        for (int lv = first; lv < depth; ++lv) {
            Node n;
            n.level = lv;
            n.rank = m_levels[std::size_t(lv)].keys->rankAt(row);
            n.parent = lv > 0 ? path[std::size_t(lv - 1)] : -1;
            n.leafBegin = leaf;
            const int index = int(m_nodes.size());
            // The new node at the diverging level becomes the next sibling of the earlier node
            // there; deeper new nodes are first children placed right after their parent.
            if (lv == first && leaf > 0)
                m_nodes[std::size_t(path[std::size_t(lv)])].nextSibling = index;
            if (lv == 0)
                m_roots.push_back(index);
            m_nodes.push_back(n);
            path[std::size_t(lv)] = index;
            previous[std::size_t(lv)] = n.rank;
        }
        // Every node on the current path extends through this leaf, which keeps leaf ranges
        // contiguous.
        for (int lv = 0; lv < depth; ++lv)
            m_nodes[std::size_t(path[std::size_t(lv)])].leafEnd = leaf + 1;
    }
}

void PivotAxisTree::buildLines(
    const std::function<bool(int)>& expanded, const std::function<bool(int)>& totals, bool grandTotal)
{
    // Clearing state from an earlier call leaves nodes hidden under a collapsed parent with
    // firstLine -1.
    m_lines.clear();
    for (Node& n : m_nodes) {
        n.expanded = false;
        n.firstLine = -1;
        n.lineCount = 0;
    }
    for (int root : m_roots)
        appendLines(root, expanded, totals);
    if (grandTotal || m_levels.empty())
        m_lines.push_back({ LineKind::GrandTotal, -1 });

    // A counting pass and a prefix sum give each leaf a slice of m_coverLines, and a second pass
    // fills it in ascending line order. For example, a leaf under an expanded node with its total
    // shown, plus the grand total, gets three lines.
    m_coverStart.assign(std::size_t(m_leafCount) + 1, 0);
    for (int l = 0; l < lineCount(); ++l) {
        const auto [begin, end] = leafRange(l);
        for (int leaf = begin; leaf < end; ++leaf)
            ++m_coverStart[std::size_t(leaf) + 1];
    }
    for (int leaf = 0; leaf < m_leafCount; ++leaf)
        m_coverStart[std::size_t(leaf) + 1] += m_coverStart[std::size_t(leaf)];
    m_coverLines.assign(std::size_t(m_coverStart.back()), 0);
    std::vector<int32_t> fill(m_coverStart.begin(), m_coverStart.end() - 1);
    for (int l = 0; l < lineCount(); ++l) {
        const auto [begin, end] = leafRange(l);
        for (int leaf = begin; leaf < end; ++leaf)
            m_coverLines[std::size_t(fill[std::size_t(leaf)]++)] = l;
    }
}

void PivotAxisTree::appendLines(
    int index, const std::function<bool(int)>& expanded, const std::function<bool(int)>& totals)
{
    const int first = lineCount();
    const int level = m_nodes[std::size_t(index)].level;
    if (hasChildren(index) && expanded(index)) {
        m_nodes[std::size_t(index)].expanded = true;
        // The first child is at index + 1, and the others follow nextSibling until -1.
        for (int child = index + 1; child >= 0; child = m_nodes[std::size_t(child)].nextSibling)
            appendLines(child, expanded, totals);
        if (totals(level))
            m_lines.push_back({ LineKind::Total, index });
    } else {
        // A collapsed node, or one on the last level, takes a single value line covering all its
        // leaves.
        m_lines.push_back({ LineKind::Value, index });
    }
    // The span is taken after the recursion, so it includes the children's lines and the total.
    Node& n = m_nodes[std::size_t(index)];
    n.firstLine = first;
    n.lineCount = lineCount() - first;
}

int PivotAxisTree::headerLineCount(int node) const
{
    const Node& n = m_nodes[std::size_t(node)];
    if (!n.expanded || n.lineCount == 0)
        return n.lineCount;
    const Line& last = m_lines[std::size_t(n.firstLine + n.lineCount - 1)];
    // Only the node's own total is dropped; a child's total that happens to come last stays.
    return last.kind == LineKind::Total && last.node == node ? n.lineCount - 1 : n.lineCount;
}

std::pair<int, int> PivotAxisTree::leafRange(int line) const
{
    const Line& l = m_lines[std::size_t(line)];
    // The grand-total line covers every leaf.
    if (l.node < 0)
        return { 0, m_leafCount };
    const Node& n = m_nodes[std::size_t(l.node)];
    return { n.leafBegin, n.leafEnd };
}

} // namespace corvel
