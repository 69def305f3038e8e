/*
 * Maps ribbon item names of the customer workspace to actions. items lists every name handled
 * here, so a caller can tell which commands belong to this class. run looks a name up first in the
 * data-set button table, then among five single commands, and returns false for any other name.
 * Most actions call back into CustomerShell or CustomerWorkspaceHooks; ClearTable and
 * Documentacion also run statements through CustomerData, and the documentation file lives until
 * the next request or destruction.
 */
#include "shell/customer/CustomerCommands.h"

#include "platform/core/CorvelError.h"
#include "shell/customer/CustomerData.h"
#include "shell/customer/CustomerShell.h"
#include "shell/customer/CustomerStatements.h"
#include "shell/customer/CustomerWorkspaceHooks.h"

#include <QDir>
#include <QTemporaryFile>

namespace corvel {

namespace {

struct DataSetButton {
    const char* item;
    qint64 dataSet;
    bool guarded; // asks ExisteRevisionAbierta first
};

// run stops at the first matching name, so a name listed twice would always use its first row.
const DataSetButton kDataSetButtons[] = {
    // Budget
    { "dxBarLargeButton53", 3168, false },
    { "dxBarLargeButton45", 3152, true },
    { "dxBarLargeButton71", 3166, false },
    { "dxBarLargeButton72", 3169, false },
    { "dxBarLargeButton69", 3190, true },
    { "dxBarLargeButton48", 3154, true },
    { "dxBarLargeButton47", 3193, true },
    { "dxBarLargeButton70", 3191, false },
    { "dxBarLargeButton52", 3192, true },
    // Inventario
    { "dxBarLargeButton56", 3177, false },
    { "dxBarLargeButton55", 3178, false },
    // Bodega ("Envios" is below)
    { "dxBarLargeButton41", 103, false },
    { "dxBarLargeButton39", 117, false },
    { "dxBarLargeButton64", 124, false },
    // Facturacion
    { "dxBarLargeButton58", 3179, false },
    // Servipag
    { "dxBarLargeButton73", 3201, false },
    { "dxBarLargeButton75", 3199, false },
    { "dxBarLargeButton74", 3202, false },
    // Seguros
    { "dxBarLargeButton25", 11, false },
    { "dxBarLargeButton26", 45, false },
    { "dxBarLargeButton35", 15, false },
    { "dxBarLargeButton36", 22, false },
    { "dxBarLargeButton63", 41, false },
    { "dxBarLargeButton13", 34, false },
    { "dxBarLargeButton14", 35, false },
    { "dxBarLargeButton15", 36, false },
    { "dxBarLargeButton16", 37, false },
};

const char* const kShipments = "dxBarLargeButton38";
const char* const kDashBoard = "dxBarLargeButton59";
const char* const kClearTable = "dxBarLargeButton54";
const char* const kDocumentation = "dxBarLargeButton57";
const char* const kPolicyExpiry = "dxBarLargeButton68";

} // namespace

CustomerCommands::CustomerCommands(CustomerShell& shell, CustomerData& data, CustomerWorkspaceHooks& hooks)
    : m_shell(shell)
    , m_data(data)
    , m_hooks(hooks)
{
}

CustomerCommands::~CustomerCommands()
{
    // Removes the last documentation file, which Documentacion deliberately leaves on disk.
    if (!m_documentFile.isEmpty())
        QFile::remove(m_documentFile);
}

QStringList CustomerCommands::items()
{
    QStringList out;
    for (const DataSetButton& b : kDataSetButtons)
        out << QLatin1String(b.item);
    // The five single commands follow the table rows, which keep table order.
    out << QLatin1String(kShipments) << QLatin1String(kDashBoard) << QLatin1String(kClearTable)
        << QLatin1String(kDocumentation) << QLatin1String(kPolicyExpiry);
    return out;
}

bool CustomerCommands::run(const QString& item)
{
    for (const DataSetButton& b : kDataSetButtons) {
        if (item != QLatin1String(b.item))
            continue;
        // A guarded button opens its data set only when ExisteRevisionAbierta returns true. Either
        // way the item counts as handled, so run returns true even when nothing opens.
        if (!b.guarded || m_hooks.ExisteRevisionAbierta())
            m_shell.MostrarConjuntoDeDatos(b.dataSet);
        return true;
    }
    if (item == QLatin1String(kShipments)) {
        // Opens the data set first, then switches the active tab.
        m_shell.MostrarConjuntoDeDatos(116);
        m_shell.setActiveRibbonTab(QStringLiteral("dxRibbonTab1"));
    } else if (item == QLatin1String(kDashBoard)) {
        m_hooks.MostrarTableroAgencias();
    } else if (item == QLatin1String(kClearTable)) {
        ClearTable();
    } else if (item == QLatin1String(kDocumentation)) {
        Documentacion();
    } else if (item == QLatin1String(kPolicyExpiry)) {
        m_shell.MostrarObjeto(2, 3);
    } else {
        return false;
    }
    return true;
}

void CustomerCommands::ClearTable()
{
    // A "no" is reported and the statement never runs; only a "yes" reaches execute.
    if (!m_shell.ask(QString::fromUtf8("Esta opcion eliminará todos los registros de la tabla de inventario. "
                                       "¿Desea continuar?"))) {
        m_shell.inform(QStringLiteral("El proceso ha sido cancelado"));
        return;
    }
    m_data.execute(CustomerStatements::kBilling, CustomerStatements::clearInventory());
    // Shown right after execute returns, so it depends on execute reporting failure some other
    // way.
    m_shell.inform(QStringLiteral("Todos los registros de la tabla de inventario han sido eliminados"));
}

void CustomerCommands::Documentacion()
{
    const QVector<ResultRow> rows
        = m_data.rows(CustomerStatements::kDefinitions, CustomerStatements::documentation());
    // An empty result only informs the user; with several rows only the first row's Datos is used.
    if (rows.isEmpty()) {
        m_shell.inform(QStringLiteral("No se encontró la documentación (archivo 3)"));
        return;
    }
    const QByteArray data = rows.first().value(QStringLiteral("Datos")).toByteArray();
    // The desktop's viewer reads the file after this returns: it stays until the next request
    // or the end of the session.
    if (!m_documentFile.isEmpty())
        QFile::remove(m_documentFile);
    // QTemporaryFile replaces the XXXXXX with a unique part and keeps the .pdf suffix for the
    // external viewer.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/corvel-documentacion-XXXXXX.pdf"));
    // Auto-remove is off so the file survives this object going out of scope; the next call or the
    // destructor removes it.
    file.setAutoRemove(false);
    // A short write or a failed flush counts as a failure, and the partial file is removed before
    // the throw.
    if (!file.open() || file.write(data) != data.size() || !file.flush()) {
        const QString error = file.errorString();
        file.remove();
        throw CorvelError(QStringLiteral("no se pudo escribir la documentación: %1").arg(error));
    }
    file.close();
    // Recorded before openExternal, so the file is still removed later even if opening it throws.
    m_documentFile = file.fileName();
    m_shell.openExternal(m_documentFile);
}

} // namespace corvel
