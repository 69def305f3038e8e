#pragma once

#include "documents/definitions/FieldReference.h"
#include "platform/data/FieldKind.h"

#include <QString>
#include <optional>

namespace corvel {

// One `CAMPO` of a table definition.
struct FieldDefinition {
    QString name;
    QString type; // type name: "texto", "entero", ...; other names are kept as read
    int length = 0; // maximum length of "texto" fields
    QString format; // display and edit format of numeric editors
    QString description;
    bool isKey = false;
    bool required = false;
    FieldReference reference;

    // The caption: the description, or the name when the description is blank.
    QString caption() const;
    // The kind of the record field a form builds for it; nothing for a type outside the
    // vocabulary (such fields are listed by the editor but get no record field).
    std::optional<FieldKind> kind() const;
    // The type name of the relational field tables ("caracter", "fecha-hora", ...).
    QString fieldType() const { return fieldTypeOf(type); }
    // The same for a type name; "" for a type outside the vocabulary.
    static QString fieldTypeOf(const QString& type);

    bool operator==(const FieldDefinition&) const = default;
};

} // namespace corvel
