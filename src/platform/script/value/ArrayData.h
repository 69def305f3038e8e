#pragma once

#include "platform/script/value/CellBudget.h"
#include "platform/script/value/TypeDesc.h"

#include <vector>

namespace corvel::script {

// Storage of an array value; `low` is the index of the first element. A dynamic array is a
// reference: every name holding it sees writes through the others. Other arrays (static
// arrays, sets, constants) are values, copied on write.
class ArrayData : public RefCounted {
public:
    ArrayData() = default;
    ArrayData(const ArrayData& o)
        : RefCounted()
        , low(o.low)
        , element(o.element)
        , dynamic(o.dynamic)
    {
        m_charge.set(qint64(o.items.size()));
        items = o.items;
    }
    ArrayData& operator=(const ArrayData&) = delete;

    std::vector<Value> items;
    qint64 low = 0;
    Ptr<TypeDesc> element; // null: elements are variants
    bool dynamic = false;

    qint64 high() const { return low + qint64(items.size()) - 1; }
    Value* at(qint64 index);
    // A set's members in ordinal order, each once: the order a set is walked in.
    void orderAsSet();
    // Charges the cell budget for `count` items before `items` grows to them.
    void reserveCells(qint64 count) { m_charge.set(count); }

private:
    CellCharge m_charge;
};

} // namespace corvel::script
