#pragma once

#include "runtime/BoundStatement.h"

namespace corvel {

// The statements of the customer's workspaces (SQL Server functions; data sources 1, 3 and 8).
// Names and numbers travel as bound values, never inside the text.
class CustomerStatements {
public:
    static constexpr int kBilling = 8; // billing tables, inventory
    static constexpr int kCrm = 3; // opportunities, employees, companies, alerts
    static constexpr int kDefinitions = 1;

    // --- billing dashboard (data source 8) --------------------------------------------------
    static BoundStatement states();
    static BoundStatement webStates(const QString& state);
    static BoundStatement contractors(const QString& state, const QString& webState);
    static BoundStatement agencies();

    // --- sales dashboard (data source 3) ----------------------------------------------------
    static BoundStatement closedByMonth();
    static BoundStatement ongoingByMonth();
    static BoundStatement monthTarget(); // also the server's year, for the captions
    static BoundStatement monthExecutives(int month);
    static BoundStatement opportunities(int month, qint64 executiveId); // 0: no executive
    static BoundStatement closedThisYear();
    static BoundStatement wonByExecutive();
    static BoundStatement currentMonth();
    static BoundStatement funnel();
    static BoundStatement goal();
    static BoundStatement wonThisMonth();

    // --- hooks and buttons ------------------------------------------------------------------
    static BoundStatement alerts(qint64 companyId); // data source 3
    static BoundStatement clearInventory(); // data source 8
    static BoundStatement documentation(); // data source 1
};

} // namespace corvel
