#pragma once

#include "shell/controller/CustomerHooks.h"

#include <QString>
#include <functional>

namespace corvel {

class CustomerData;
class CustomerShell;

// The main window's behaviour in the customer's workspaces: the intranet link of data set
// 3208, the dashboards in place of web pages 15 and 16, image 17 for form 7 and the company
// alerts after form 51. Every other workspace gets the plain behaviour.
class CustomerWorkspaceHooks : public CustomerHooks {
public:
    struct Settings {
        QString intranet; // base address of the customer's intranet
        QString templates; // base address of the template host of the dashboards
        std::function<QString()> workspace; // the signed-in workspace code
        std::function<qint64()> user; // the signed-in user's Id
        std::function<QString()> variables; // the variables text
    };
    // Settings from corvel.ini ([customer] intranet, templates) and the session (PControl).
    static Settings programSettings();

    CustomerWorkspaceHooks(CustomerShell& shell, CustomerData& data, Settings settings);

    static QString customerList()
    {
        return QStringLiteral("QUENDA-CHILE;QUENDA_CHILE_QA;QUENDA_BRASIL_QA;QUENDA_BRASIL_CDB");
    }
    static QString alertList() { return QStringLiteral("QUENDA-CHILE;"); }

    bool openDataSet(qint64 id) override;
    bool openWebPage(qint64 id) override;
    std::optional<int> formImage(qint64 id) override;
    void shownForm(const QString& tabla, qint64 id) override;

    void MostrarTableroAgencias();
    void MostrarTableroMetas();
    void MostrarAlertas();
    // Guards nothing: no revision is looked up, so the budget buttons always open.
    bool ExisteRevisionAbierta() const { return true; }

    // Writes a page as UTF-8 to a new temporary ".html" file of ours and returns its path.
    static QString writePage(const QString& page);

private:
    bool isCustomerWorkspace() const;
    void requireTemplates() const;
    void showPage(const QString& page, const QString& caption);

    CustomerShell& m_shell; // not owned
    CustomerData& m_data; // not owned
    Settings m_settings;
};

} // namespace corvel
