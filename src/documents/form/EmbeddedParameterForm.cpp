#include "documents/form/EmbeddedParameterForm.h"

#include "documents/form/TFrmMostrarFormulario.h"

namespace corvel {

EmbeddedParameterForm::EmbeddedParameterForm(TFrmMostrarFormulario* form)
    : m_form(form)
{
}

EmbeddedParameterForm::~EmbeddedParameterForm() = default;

void EmbeddedParameterForm::ActualizarVariables()
{
    if (m_form)
        m_form->ActualizarVariables();
}

} // namespace corvel
