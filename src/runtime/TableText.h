#pragma once

#include "platform/data/FieldKind.h"

#include <QString>
#include <optional>

namespace corvel {

class MemTable;

// The names of field types in table definitions: "texto", "entero" (64-bit), "logico",
// "real", "fecha", "hora", "fecha-hora", "blob", "memo".
QString NombreTipoCampo(FieldKind kind);
// The kind for a type name, compared with letter case; nothing for any other name
// ("hexadecimal" included).
std::optional<FieldKind> TipoCampoDesdeNombre(const QString& name);

// Adds a visible field of the named type; the size counts for "texto" only, the label defaults
// to the name when blank. An unknown type adds nothing (false).
bool AgregarCampoTabla(
    MemTable& table, const QString& fieldName, const QString& typeName, const QString& label, int size);

// Builds and fills `table` from the text table format: lines ended by CR (an LF belongs to the
// line; text after the last CR is ignored), each a ";" parameter line kept in order: names,
// type names, sizes, labels, then one line per row. A row with fewer values than names raises
// CorvelError (and is dropped). A text without row lines leaves the table closed.
void CargarTablaDesdeTexto(const QString& text, MemTable& table);

} // namespace corvel
