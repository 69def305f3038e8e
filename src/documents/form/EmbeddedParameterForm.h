#pragma once

#include "documents/common/ParameterFormView.h"
#include "documents/form/TFrmMostrarFormulario.h"

#include <QPointer>

namespace corvel {

// A data set's parameter form as the data set sees it: the form viewer embedded above its grid.
class EmbeddedParameterForm : public ParameterFormView {
public:
    explicit EmbeddedParameterForm(TFrmMostrarFormulario* form);
    ~EmbeddedParameterForm() override;

    void ActualizarVariables() override;
    QWidget* widget() const override;
    void load(qint64 id) override;
    void setQuery(std::function<void()> query) override;
    TFrmMostrarFormulario* formulario() const { return m_form.data(); }

private:
    QPointer<TFrmMostrarFormulario> m_form; // owned by the data-set viewer
};

} // namespace corvel
