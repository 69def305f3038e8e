#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

class CustomerData;

// The page of "Analisis de Oportunidades": this year's goal against won, lost and open
// opportunities, the funnel and the month's gauge, from data source 3.
class SalesDashboard {
public:
    SalesDashboard(CustomerData& data, QString templates);
    QString page();

private:
    QString targetChart();
    QString monthChart(int month);
    QString closedCharts();
    QString funnel();
    QString indicator();
    QString body() const;

    CustomerData& m_data; // not owned
    QString m_templates;
    int m_currentMonth = 0;
    QString m_year;
    QStringList m_details; // the detail tables of each month, 12 entries
};

} // namespace corvel
