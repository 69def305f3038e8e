#pragma once

#include "platform/script/value/TypeDesc.h"

#include <vector>

namespace corvel::script {

// Storage of an array value; `low` is the index of the first element.
class ArrayData : public RefCounted {
public:
    std::vector<Value> items;
    qint64 low = 0;
    Ptr<TypeDesc> element; // null: elements are variants

    qint64 high() const { return low + qint64(items.size()) - 1; }
    Value* at(qint64 index);
};

} // namespace corvel::script
