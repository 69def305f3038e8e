#pragma once

#include <QString>
#include <optional>

namespace corvel {

// The modal choices a form's reference fields and related grids ask the user for, so that
// the logic runs without a window (tests answer them).
class FormPickers {
public:
    virtual ~FormPickers() = default;
    // The form picker over the forms of table `tableId` that the list allows: the chosen
    // form's Id, 0 on Cancel or when nothing is chosen.
    virtual qint64 chooseForm(const QString& formList, qint64 tableId) = 0;
    // The record picker running `statement` on data source `dataSourceId`: the chosen Id,
    // nothing on Cancel.
    virtual std::optional<qint64> selectRecord(int dataSourceId, const QString& statement) = 0;
    // The data-set viewer of data set `dataSetId` in picker mode: the chosen row's Id,
    // nothing on Cancel.
    virtual std::optional<qint64> selectFromDataSet(qint64 dataSetId) = 0;
    // A question with Yes and No; true on Yes.
    virtual bool confirm(const QString& question) = 0;
};

} // namespace corvel
