#include "documents/definitions/LayoutComponent.h"

namespace corvel {

bool LayoutComponent::seConstruye() const
{
    if (tipo == campo())
        return !name.isEmpty() && !fieldName.isEmpty();
    if (tipo == dataSet() || tipo == etiqueta() || tipo == paginas())
        return !name.isEmpty();
    return tipo == boton();
}

} // namespace corvel
