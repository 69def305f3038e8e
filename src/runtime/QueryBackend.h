#pragma once

#include "runtime/BoundStatement.h"

#include <QString>

namespace corvel {

class MemTable;

// The inner data set of one back end of TvxQuery: runs statements and holds the rows of the
// last one. TvxQuery keeps the statement text and the description; a back end only executes.
class QueryBackend {
public:
    virtual ~QueryBackend() = default;

    virtual QString TipoConexion() const = 0; // "ADO", "HTTP" or "UNIDAC"
    virtual void setConnectionString(const QString& text) = 0;

    virtual void open(const BoundStatement& statement) = 0; // rows into dataSet()
    // Runs a statement without rows; returns the rows it changed (matched, for updates).
    virtual qint64 exec(const BoundStatement& statement) = 0;
    // Runs an insert; the key of the new row, 0 when the engine gives none.
    virtual qint64 insert(const BoundStatement& statement) = 0;
    virtual void close() = 0; // drops the rows
    virtual MemTable* dataSet() = 0;

    virtual int commandTimeOut() const = 0;
    virtual void setCommandTimeOut(int seconds) = 0;
};

} // namespace corvel
