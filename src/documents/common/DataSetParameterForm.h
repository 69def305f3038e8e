#pragma once

namespace corvel {

// What the embedded parameter form offers the data set (a form viewer implements it).
class DataSetParameterForm {
public:
    virtual ~DataSetParameterForm() = default;
    // Publishes the form's values into PControl.Variables.
    virtual void ActualizarVariables() = 0;
};

} // namespace corvel
