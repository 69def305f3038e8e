#pragma once

#include <QString>

namespace corvel {

// Which workspaces of the customer switch on its CRM saving and its buttons. Names are
// compared in upper case.
class CustomerWorkspaces {
public:
    // Where records of the CRM database are inserted with the CRM's key and own columns.
    static bool crmAlInsertar(const QString& espacio);
    // Where their updates write the CRM's edit columns (another list than the inserts').
    static bool crmAlModificar(const QString& espacio);
    static bool chileno(const QString& espacio);
    static bool argentino(const QString& espacio);
    // The data source of the CRM's database.
    static constexpr int OrigenCrm = 3;
};

} // namespace corvel
