#pragma once

namespace corvel {

// The kind of a value given to TvxQuery.
enum TvxTipoValor {
    vxtvNinguno = 0, // a select column, no value
    vxtvCadena = 1,
    vxtvEntero = 2,
    vxtvBlob = 3,
    vxtvReal = 4,
    vxtvFecha = 5,
    vxtvFechaHora = 6,
};

} // namespace corvel
