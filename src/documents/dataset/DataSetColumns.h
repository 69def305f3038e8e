#pragma once

#include "platform/model/GridState.h"

namespace corvel {

class MemTable;

// The grid columns of a result: one per field but "RecId" and "SEMAFORO" (any case), named
// "Campo%d" after the field's position among all fields (skipped ones count), captioned with
// the field name, bound to it by name; a blob field keeps an unbound column with its caption.
// Values keep their field's kind, so numbers and dates sort, group and total by value.
QVector<GridColumn> CrearColumnas(const MemTable& result);

} // namespace corvel
