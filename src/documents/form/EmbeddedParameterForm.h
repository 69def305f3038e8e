#pragma once

#include "documents/common/DataSetParameterForm.h"
#include "documents/form/TFrmMostrarFormulario.h"

#include <QPointer>

namespace corvel {

// A data set's parameter form as the data set sees it: the form viewer embedded above its grid.
class EmbeddedParameterForm : public DataSetParameterForm {
public:
    explicit EmbeddedParameterForm(TFrmMostrarFormulario* form);
    ~EmbeddedParameterForm() override;

    void ActualizarVariables() override;
    TFrmMostrarFormulario* formulario() const { return m_form.data(); }

private:
    QPointer<TFrmMostrarFormulario> m_form; // owned by the data-set viewer
};

} // namespace corvel
