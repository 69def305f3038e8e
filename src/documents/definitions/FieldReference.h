#pragma once

#include "documents/definitions/ReferenceOption.h"

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// The `REFERENCIA` of a field: no reference, a reference to a registered table (integer fields
// hold the key of a record of that table) or a list of options.
struct FieldReference {
    static constexpr int NoReference = 0;
    static constexpr int Tabla = 1;
    static constexpr int List = 2;

    int type = NoReference; // any other number is kept as read; it means no reference
    QStringList tables; // kind 1: the TABLA elements (one in practice)
    QList<ReferenceOption> options; // kind 2

    // The referenced table: the first TABLA, empty when none.
    QString tabla() const { return tables.value(0); }
    bool isTable() const { return type == Tabla; }
    bool isList() const { return type == List; }

    // Reads the children of a REFERENCIA element. Every TABLA and every OPCION is kept whatever
    // the kind; an OPCION lacking VALOR_ENTERO or VALOR_TEXTO gets 0 or the empty text.
    static FieldReference fromElement(const QDomElement& reference);
    // The element as written into documents: TIPO, then the TABLA elements for kind 1 or the
    // OPCION elements for kind 2 (VALOR_ENTERO as a decimal, 0 when empty); TIPO alone for any
    // other kind.
    QString toXml() const;

    bool operator==(const FieldReference&) const = default;
};

} // namespace corvel
