#pragma once

#include <QString>

namespace corvel {

// The two boxes of the update check, so that tests answer them without a window.
class UpdateDialogs {
public:
    virtual ~UpdateDialogs() = default;
    // A Yes/No question without icon; true for Yes.
    virtual bool preguntar(const QString& texto) = 0;
    // An information box whose only button is Yes.
    virtual void informar(const QString& texto) = 0;
};

} // namespace corvel
