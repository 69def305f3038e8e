#pragma once

#include <QString>
#include <vector>

namespace corvel {

// The kinds of definition, by the code stored with their permissions, layouts and navigator
// items ("Tipo_objeto").
enum class ObjectType {
    Cube = 1,
    Report = 2,
    DataSet = 6,
    Chart = 7,
    Form = 11,
    WebPage = 12,
};

constexpr int typeCode(ObjectType type)
{
    return static_cast<int>(type);
}

// One kind of definition: its caption in the permission editor and the table its definitions
// are kept in.
struct ObjectTypeRow {
    ObjectType type;
    QString caption;
    QString table;
    // The functionality line of a type no viewer opens; null for the others, whose viewers
    // give theirs.
    QString functionalities = {};
};

// Every kind, in the order the permission editor offers them ("Conjunto de Datos" first).
const std::vector<ObjectTypeRow>& objectTypes();
const ObjectTypeRow& objectTypeRow(ObjectType type);
// Null for a code no kind has.
const ObjectTypeRow* objectTypeOfCode(int code);

} // namespace corvel
