#include "shell/FabricaVisores.h"

#include "shell/VisorConjuntoDato.h"

namespace corvel {

DataSetViewer* FabricaVisores::crearConjuntoDato(TabKey)
{
    return new VisorConjuntoDato; // the window owns it once it sits on the page
}

} // namespace corvel
