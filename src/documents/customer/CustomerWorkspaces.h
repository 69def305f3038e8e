#pragma once

#include <QString>

namespace corvel {

// Which workspaces of the customer switch on its CRM saving and its buttons. Names are
// compared in upper case.
class CustomerWorkspaces {
public:
    // Where records of the CRM database are inserted with the CRM's key and own columns.
    static bool crmOnInsert(const QString& workspace);
    // Where their updates write the CRM's edit columns (another list than the inserts').
    static bool crmOnModify(const QString& workspace);
    static bool chilean(const QString& workspace);
    static bool argentine(const QString& workspace);
    // The data source of the CRM's database.
    static constexpr int CrmSource = 3;
};

} // namespace corvel
