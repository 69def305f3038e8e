#pragma once

#include "documents/common/ParameterFormView.h"

#include <memory>

class QWidget;

namespace corvel {

class CaptionTranslator;

// Makes the parameter forms of data sets; the form viewer's kind implements it and whoever
// creates a data-set viewer hands one in.
class ParameterFormFactory {
public:
    virtual ~ParameterFormFactory() = default;
    // An empty form in `parent`, which owns its window; `translator` may be null.
    virtual std::unique_ptr<ParameterFormView> createParameterForm(
        QWidget* parent, CaptionTranslator* translator)
        = 0;
};

} // namespace corvel
