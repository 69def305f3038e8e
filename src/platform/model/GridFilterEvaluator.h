#pragma once

#include "platform/model/GridFilter.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace corvel {

class GridColumnKeys;
class MemTable;

// Applies a GridFilter to a table's rows. Each condition is tested once per distinct value of
// its field (through the field's GridColumnKeys), then rows are looked up by rank.
// A condition on a field the table does not have passes every row.
class GridFilterEvaluator {
public:
    using KeysFor = std::function<const GridColumnKeys&(int field)>;

    // The physical rows (ascending) that pass.
    static std::vector<int32_t> apply(
        const GridFilter& filter, const MemTable& table, const KeysFor& keysFor);

    // Whether one value of the keys (rank, 0 = NULL) passes the condition.
    static std::vector<uint8_t> matchingRanks(const GridCondition& condition, const GridColumnKeys& keys);
};

} // namespace corvel
