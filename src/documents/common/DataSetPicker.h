#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

namespace corvel {

class CaptionTranslator;

// Picks a record in a data set's own viewer; the data-set viewer's kind implements it and
// whoever creates a form viewer hands one in.
class DataSetPicker {
public:
    virtual ~DataSetPicker() = default;
    // The viewer of data set `dataSetId` in picker mode over `window`: the chosen row's Id,
    // nothing on Cancel. `translator` may be null.
    virtual std::optional<qint64> pickRecord(QWidget* window, CaptionTranslator* translator, qint64 dataSetId)
        = 0;
};

} // namespace corvel
