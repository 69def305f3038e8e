#pragma once

namespace corvel {

struct PrincipalSeams;

namespace ModeloLocalPrincipal {

// Plugs the rebuild of the local definition cache into the main window's seams; the rebuild
// keeps its connection for the rest of the run.
void conectar(PrincipalSeams& seams);

} // namespace ModeloLocalPrincipal
} // namespace corvel
