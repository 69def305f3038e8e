#pragma once

#include "documents/definitions/FieldReference.h"

#include <QString>

namespace corvel {

// The reference of one field as the table-definition editor hands it to the field-reference
// dialog and gets it back. Two forms:
// - XML: the REFERENCIA element without a declaration (a text containing "<REFERENCIA>");
// - older: a parameter line in the URL encoding of HTML forms, without the kind:
//   "NombreTabla=%s" (kind 1), "Numero%d=%d;Texto%d=%s;...Items=%d" (kind 2), "" otherwise.
// A ";" inside a table name or option text is written as "\;" so the line reads back whole.
class FieldReferenceDetail {
public:
    static bool isXml(const QString& detail);

    // The dialog's reading: an XML detail carries its own kind (its TIPO replaces
    // `callerKind`); an older one is read by `callerKind`. A malformed XML detail or "%"
    // escape raises CorvelError.
    static FieldReference read(const QString& detail, int callerKind);
    // The editor's reading when it writes the document: the kind is the one of the editor's
    // row, the tables or options come from the detail in whichever form it is (an empty
    // detail gives TIPO alone).
    static FieldReference toReference(const QString& detail, int kind);

    // The dialog's answer in the requested form. The older form cannot carry characters
    // outside the Windows-1252 code page: such a reference is answered in XML, which every
    // reader here accepts.
    static QString write(const FieldReference& reference, bool xmlForm);
    // XML form; an option without a number gets an empty VALOR_ENTERO.
    static QString writeXml(const FieldReference& reference);
    // Older form, before and after its URL encoding.
    static QString olderLine(const FieldReference& reference);
    static QString writeOlder(const FieldReference& reference);
};

} // namespace corvel
