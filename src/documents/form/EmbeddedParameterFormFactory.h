#pragma once

#include "documents/common/ParameterFormFactory.h"

namespace corvel {

class DataSetPicker;

// Data sets' parameter forms as form viewers, which pick records with `picker`.
class EmbeddedParameterFormFactory : public ParameterFormFactory {
public:
    explicit EmbeddedParameterFormFactory(DataSetPicker* picker) // not owned, may be null
        : m_picker(picker)
    {
    }

    std::unique_ptr<ParameterFormView> createParameterForm(
        QWidget* parent, CaptionTranslator* translator) override;

private:
    DataSetPicker* m_picker;
};

} // namespace corvel
