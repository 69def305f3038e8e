#pragma once

#include "runtime/BoundStatement.h"
#include "runtime/QueryDescription.h"

namespace corvel {

struct SqlDialect;

// Writes the select, insert and update of a description in the form of one back end.
// "ADO" and "UNIDAC" run on our drivers: every value and condition becomes a "?" placeholder
// with a bound value, except a text added without quotes (a server expression such as
// "getdate()"), which stays in the text. "HTTP" sends literals, escaped for the engine.
class StatementBuilder {
public:
    StatementBuilder(const QueryDescription& description, const QString& backEnd, const QString& engine);

    BoundStatement select() const;
    BoundStatement insert() const;
    // Raises CorvelError when there are no conditions: the update would change every row.
    BoundStatement update() const;

private:
    bool literals() const { return m_backEnd == QLatin1String("HTTP"); }
    const SqlDialect& dialect() const;
    QString value(const TvxTipoCampo& entry, SqlParams& params) const;
    QString conditionValue(const TvxTipoCampo& entry, SqlParams& params) const;
    QString table() const { return m_d.PrefijoTablas + m_d.TableName; }

    const QueryDescription& m_d;
    QString m_backEnd;
    QString m_engine;
};

} // namespace corvel
