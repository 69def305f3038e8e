/*
 * Adapts a TFrmMostrarFormulario viewer to the ParameterFormView interface, passing each call on
 * to the viewer it tracks through a QPointer.
 */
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
    // The pointer clears when the viewer is destroyed, and this call then does nothing.
    if (m_form)
        m_form->ActualizarVariables();
}

QWidget* EmbeddedParameterForm::widget() const
{
    return m_form.data();
}

void EmbeddedParameterForm::load(qint64 id)
{
    // The table is set before the id, so the row is taken from conjunto_dato.
    m_form->setTabla(QStringLiteral("conjunto_dato"));
    m_form->setActualId(id);
    m_form->setDisenando(false);
}

void EmbeddedParameterForm::setQuery(std::function<void()> query)
{
    // The viewer's callback passes a text that the data set's query does not take, so the lambda
    // drops it.
    m_form->setCallBackConsulta([query = std::move(query)](const QString&) { query(); });
}

} // namespace corvel
