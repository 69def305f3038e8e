#pragma once

#include "platform/script/value/CellBudget.h"
#include "platform/script/value/TypeDesc.h"

#include <vector>

namespace corvel::script {

// Storage of a record value.
class RecordData : public RefCounted {
public:
    RecordData() = default;
    RecordData(const RecordData& o)
        : RefCounted()
        , type(o.type)
    {
        m_charge.set(qint64(o.fields.size()));
        fields = o.fields;
    }
    RecordData& operator=(const RecordData&) = delete;

    Ptr<TypeDesc> type;
    std::vector<Value> fields;

    // Charges the cell budget for `count` fields before `fields` grows to them.
    void reserveCells(qint64 count) { m_charge.set(count); }

private:
    CellCharge m_charge;
};

} // namespace corvel::script
