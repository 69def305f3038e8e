#pragma once

#include "platform/data/MemTable.h"
#include "platform/script/api/ScriptObject.h"

#include <QString>
#include <functional>

namespace corvel {

// A script TDataSet over a memory table that the host owns, or that the object gets from a
// provider each time (a query's rows, which are replaced when it runs again).
class DataSetObject : public script::ScriptObject {
public:
    using Provider = std::function<MemTable*()>;

    DataSetObject(
        const script::ScriptClass* cls, const script::ScriptClass* fieldClass, Provider table, QString name);

    // Raises CorvelError when the provider has no table (a query not yet run).
    MemTable& table() const;
    const QString& name() const { return m_name; }
    const script::ScriptClass* fieldClass() const { return m_fieldClass; }

protected:
    void setProvider(Provider table) { m_table = std::move(table); }

private:
    const script::ScriptClass* m_fieldClass; // not owned: the engine keeps its classes
    Provider m_table;
    QString m_name;
};

} // namespace corvel
