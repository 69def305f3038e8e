/*
 * Gives a script-created table its own TvxTable, lent to the data-set base through a provider that
 * reads m_own, so after onFree the provider returns null.
 */
#include "runtime/scripthost/TableObject.h"

#include "platform/core/CorvelError.h"

namespace corvel {

TableObject::TableObject(const script::ScriptClass* cls, const script::ScriptClass* fieldClass)
    : DataSetObject(cls, fieldClass, {}, QStringLiteral("vxQuery1"))
    , m_own(std::make_unique<TvxTable>())
{
    setProvider([this] { return m_own.get(); });
}

void TableObject::onFree()
{
    m_own.reset();
}

} // namespace corvel
