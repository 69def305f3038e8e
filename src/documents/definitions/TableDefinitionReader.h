#pragma once

#include "documents/definitions/TableDefinition.h"

#include <QString>

namespace corvel {

// Reads table definitions. Element names match in any letter case; the root's own name is not
// looked at; texts are taken as they stand (the XML parser drops texts made of blanks only).
//
// Each CAMPO is read on its own: its children belong to it whatever their order, a child it
// lacks gives the empty text, 0 or false, and a CAMPO without NOMBRE is passed over. An
// ASIGNACION or OPCION lacking a child gets the empty text or 0 for it. When a CAMPO holds a
// child twice, the first counts.
class TableDefinitionReader {
public:
    // The XML document (`tabla`.`Datos`). A blank text is an empty definition; a text that is
    // not well-formed XML raises CorvelError with the parser's message.
    static TableDefinition read(const QString& text);

    // A `Parametros` text holds the document when it contains "<?xml" (exactly so); otherwise
    // it is the older parameter list.
    static bool isXmlDocument(const QString& parameters);
    // A `Parametros` text in either form.
    static TableDefinition readParameters(const QString& parameters);
    // The older parameter list (the text table): one field per column, with the type name of
    // its kind, its size and its label; no key, format, reference or assignment. The empty
    // text gives no field.
    static TableDefinition fromParameterList(const QString& text);
};

} // namespace corvel
