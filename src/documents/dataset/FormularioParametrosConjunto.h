#pragma once

namespace corvel {

// What the embedded parameter form offers the data set (a form viewer plugs in here).
class FormularioParametrosConjunto {
public:
    virtual ~FormularioParametrosConjunto() = default;
    // Publishes the form's values into PControl.Variables.
    virtual void ActualizarVariables() = 0;
};

} // namespace corvel
