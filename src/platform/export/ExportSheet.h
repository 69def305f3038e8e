#pragma once

#include "platform/export/ExportColumn.h"
#include "platform/export/ExportRow.h"

#include <QVector>
#include <functional>

namespace corvel {

// What a writer exports: captioned columns and the rows in order. Sources hand each row to the
// visitor once; the row object may be reused between calls, so visitors copy what they keep.
class ExportSheet {
public:
    virtual ~ExportSheet() = default;
    virtual QVector<ExportColumn> columns() const = 0;
    // The number of rows forEachRow visits, for progress reports.
    virtual qint64 rowCount() const = 0;
    virtual void forEachRow(const std::function<void(const ExportRow&)>& visit) const = 0;
};

} // namespace corvel
