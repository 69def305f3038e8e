#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

class CustomerData;
class CustomerShell;
class CustomerWorkspaceHooks;

// The buttons of the customer tabs "Budget", "Inventario", "Bodega", "Facturacion",
// "Servipag" and "Seguros".
class CustomerCommands {
public:
    CustomerCommands(CustomerShell& shell, CustomerData& data, CustomerWorkspaceHooks& hooks);
    // Deletes the last documentation file.
    ~CustomerCommands();
    CustomerCommands(const CustomerCommands&) = delete;
    CustomerCommands& operator=(const CustomerCommands&) = delete;

    // Every item this class runs, in ribbon order.
    static QStringList items();
    // Runs the item's action; false when it is not one of these items.
    bool run(const QString& item);

    void ClearTable();
    void Documentacion();

    // The file "Documentacion" handed to the desktop last; empty before.
    QString documentFile() const { return m_documentFile; }

private:
    CustomerShell& m_shell; // not owned
    CustomerData& m_data; // not owned
    CustomerWorkspaceHooks& m_hooks; // not owned
    QString m_documentFile;
};

} // namespace corvel
