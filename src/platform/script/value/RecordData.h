#pragma once

#include "platform/script/value/TypeDesc.h"

#include <vector>

namespace corvel::script {

// Storage of a record value.
class RecordData : public RefCounted {
public:
    Ptr<TypeDesc> type;
    std::vector<Value> fields;
};

} // namespace corvel::script
