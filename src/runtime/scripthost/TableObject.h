#pragma once

#include "runtime/TvxTable.h"
#include "runtime/scripthost/DataSetObject.h"

#include <memory>

namespace corvel {

// A TvxTable a script created: it owns the table until the script frees it.
class TableObject : public DataSetObject {
public:
    TableObject(const script::ScriptClass* cls, const script::ScriptClass* fieldClass);

protected:
    void onFree() override;

private:
    std::unique_ptr<TvxTable> m_own;
};

} // namespace corvel
