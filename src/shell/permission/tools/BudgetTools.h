#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace corvel {

class TvxQuery;
class WorkbookWait;

// The budget system's one-off tools: staging transfer, sales cost calculation, workbook loads
// and the income split by account. Data sources: 8 staging, 10 budget (prefix "pre_").
// Values read from databases and workbooks reach statements bound or as escaped literals.
class BudgetTools {
public:
    using Progress = std::function<void(const QString&)>;
    explicit BudgetTools(Progress progress = {})
        : m_progress(std::move(progress))
    {
    }

    // The two statements that rebuild the staging copy of a legacy table. Raises for a name
    // that is not a plain identifier (it cannot be bound).
    static QStringList transferStatements(const QString& tabla);
    void TransferirTablaPresupuesto(const QString& tabla);

    // The twelve monthly cost updates of a revision, then the closing procedure call.
    static QStringList salesCostStatements(int revision);
    void CalcularCostoVentas(int revision = 32);

    // Told of each workbook reader the loads start, and may cancel it.
    void setWorkbookWait(WorkbookWait* wait) { m_wait = wait; }

    // Appends the statement lines of a workbook load to `file`; returns how many.
    int CargarPlanillaPayroll(const QString& workbook, const QString& file, int revision = 32);
    int CargarPlanillaRenta(const QString& workbook, const QString& file);

    struct SplitReport {
        qint64 inserted = 0;
        QStringList noAccount; // "division/subdivision/line month": no account to give it to
    };
    // "Carga Planilla Renta Etapa 02": empties the split table and fills it again, all in one
    // transaction on the budget database.
    SplitReport SplitIncome(const QString& revision = QStringLiteral("2017 RV 00"));

    static void addLines(const QString& file, const QStringList& lines);

private:
    void display(const QString& text) const;
    void splitPass(TvxQuery& rows, bool sales, const QString& revision, SplitReport& report);

    Progress m_progress;
    WorkbookWait* m_wait = nullptr; // not owned
};

} // namespace corvel
