#pragma once

#include "platform/script/api/ScriptObject.h"
#include "runtime/TvxQuery.h"

#include <QString>
#include <memory>

namespace corvel {

// A script TvxQuery: one the script created (and frees), or one of the host's.
class QueryObject : public script::ScriptObject {
public:
    // Owns `query` when `owned`; else the host keeps it alive while the script runs.
    QueryObject(const script::ScriptClass* cls, TvxQuery* query, bool owned, QString name);

    TvxQuery& query() const;
    const QString& name() const { return m_name; }

protected:
    void onFree() override;

private:
    std::shared_ptr<TvxQuery> m_query;
    QString m_name;
};

} // namespace corvel
