/*
 * Creates each data set's parameter form as a new TFrmMostrarFormulario under `parent`, named and
 * given the shared picker, and wraps it in an EmbeddedParameterForm.
 */
#include "documents/form/EmbeddedParameterFormFactory.h"

#include "documents/form/EmbeddedParameterForm.h"

namespace corvel {

std::unique_ptr<ParameterFormView> EmbeddedParameterFormFactory::createParameterForm(
    QWidget* parent, CaptionTranslator* translator)
{
    // The wrapper does not own this viewer; it only tracks it.
    auto* form = new TFrmMostrarFormulario(parent, translator);
    form->setObjectName(QStringLiteral("FormularioParametros"));
    form->setDataSetPicker(m_picker);
    return std::make_unique<EmbeddedParameterForm>(form);
}

} // namespace corvel
