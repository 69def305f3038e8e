#pragma once

#include "platform/data/MemTable.h"

namespace corvel {

// The memory table scripts create and pass around as text (DataSetText); nothing of its own.
class TvxTable : public MemTable {
public:
    using MemTable::MemTable;
};

} // namespace corvel
