#include "documents/definitions/LayoutComponent.h"

namespace corvel {

bool LayoutComponent::seConstruye() const
{
    if (tipo == campo())
        return !nombre.isEmpty() && !nombreCampo.isEmpty();
    if (tipo == conjuntoDatos() || tipo == etiqueta() || tipo == paginas())
        return !nombre.isEmpty();
    return tipo == boton();
}

} // namespace corvel
