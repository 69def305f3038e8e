#pragma once

#include "documents/common/DataSetParameterForm.h"

#include <QtGlobal>
#include <functional>

class QWidget;

namespace corvel {

// A data set's parameter form as the data-set viewer places it above its grid: a form viewer
// that the viewer knows only through this.
class ParameterFormView : public DataSetParameterForm {
public:
    // The form's window, owned by the parent it was made in.
    virtual QWidget* widget() const = 0;
    // Loads data set `id`'s parameter form for filling in; throws when it cannot.
    virtual void load(qint64 id) = 0;
    // Called when the user asks for the data set again from one of the form's fields.
    virtual void setQuery(std::function<void()> query) = 0;
};

} // namespace corvel
