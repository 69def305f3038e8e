#pragma once

#include "documents/common/DataSetPicker.h"

namespace corvel {

class ParameterFormFactory;

// The data-set viewer in picker mode in a modal window, 80% by 60% of the screen, centred and
// on top; its data sets show their parameter forms made by `parameterForms`.
class DataSetPickerDialog : public DataSetPicker {
public:
    explicit DataSetPickerDialog(ParameterFormFactory* parameterForms) // not owned, may be null
        : m_parameterForms(parameterForms)
    {
    }

    std::optional<qint64> pickRecord(
        QWidget* window, CaptionTranslator* translator, qint64 dataSetId) override;

private:
    ParameterFormFactory* m_parameterForms;
};

} // namespace corvel
