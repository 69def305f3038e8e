/*
 * Wraps a TvxQuery for scripts in a shared pointer whose deleter frees it only when owned; after
 * onFree drops the pointer, query() raises CorvelError naming the object.
 */
#include "runtime/scripthost/QueryObject.h"

#include "platform/core/CorvelError.h"

namespace corvel {

QueryObject::QueryObject(const script::ScriptClass* cls, TvxQuery* query, bool owned, QString name)
    : ScriptObject(cls)
    , m_query(owned ? std::shared_ptr<TvxQuery>(query) : std::shared_ptr<TvxQuery>(query, [](TvxQuery*) {}))
    , m_name(std::move(name))
{
}

TvxQuery& QueryObject::query() const
{
    if (!m_query)
        throw CorvelError(QStringLiteral("%1 ya fue liberado").arg(m_name));
    return *m_query;
}

void QueryObject::onFree()
{
    m_query.reset();
}

} // namespace corvel
