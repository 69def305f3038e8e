#pragma once

#include <QString>

namespace corvel {

// Which workspaces of the customer switch on its CRM saving and its buttons. Names are
// compared in upper case.
class CustomerWorkspaces {
public:
    // Records of the CRM database are inserted and updated with the CRM's own columns. One
    // list serves both, so a record created in a workspace is also updated the same way there.
    static bool guardaConCrm(const QString& espacio);
    static bool chileno(const QString& espacio);
    static bool argentino(const QString& espacio);
    // The data source of the CRM's database.
    static constexpr int OrigenCrm = 3;
};

} // namespace corvel
