/*
 * Creates one shared DescargaModeloLocal and captures it in the seam's callback, which keeps it
 * alive as long as the callback exists.
 */
#include "shell/cache/ModeloLocalPrincipal.h"

#include "shell/PrincipalSeams.h"
#include "shell/cache/DescargaModeloLocal.h"

#include <memory>

namespace corvel::ModeloLocalPrincipal {

void conectar(PrincipalSeams& seams)
{
    auto descarga = std::make_shared<DescargaModeloLocal>();
    seams.descargarModeloLocal = [descarga] { descarga->DescargarModeloLocal(); };
}

} // namespace corvel::ModeloLocalPrincipal
