#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvel {

class CustomerData;

// The page of "Analisis de Facturacion": machines by state, by web state within each state
// and by agency, from data source 8.
class BillingDashboard {
public:
    BillingDashboard(CustomerData& data, QString templates);
    QString page();

    // Shown and queried in place of an empty name.
    static QString notFound() { return QStringLiteral("[No encontrado]"); }

private:
    struct Estado {
        QString name;
        QString detail; // HTML of the detail tables of its web states
    };
    QString statesChart();
    QString stateChart(int k, Estado& state);
    QString contractorTable(int k, int j, const QString& state, const QString& webState);
    QString agencyChart();
    QString body() const;

    CustomerData& m_data; // not owned
    QString m_templates;
    QVector<Estado> m_states;
};

} // namespace corvel
