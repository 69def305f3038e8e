#pragma once

#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace corvel {

class MemTable;
class TvxQuery;

// The customer's buttons of a form, chosen by the button's caption in the customer's
// workspaces: code lookups in its older system, the taxpayer-number check, a mail about a new
// company, files attached to records and its data sets filtered on the current company.
// Values reach the databases as bound parameters. Files opened for viewing live in a folder of
// this object, removed with it (when the form closes).
//
// Settings (corvel.ini):
//   [customer] code_source=   data source of the code lookup by RUT (default 2)
//              rut_source=    data source of the taxpayer-number check (default 3)
//   [mail] host=, port=, user=, password=, sender=, security= (none, try, required, implicit);
//          the greeting names this computer
class CustomerButtons {
public:
    // What the actions need of the form and its window.
    struct Host {
        std::function<MemTable&()> record; // the form's record
        std::function<qint64()> formId;
        std::function<void(const QString&)> message;
        std::function<void(const QString&)> principal; // the main window's callback; may be empty
        std::function<QString()> chooseFile; // a chosen file, empty when none
        std::function<void(const QString&)> openFile; // opens a file with its program
        std::function<void(bool)> busy; // the busy cursor on (true) and off; may be empty
    };

    explicit CustomerButtons(Host host);
    ~CustomerButtons();
    CustomerButtons(const CustomerButtons&) = delete;
    CustomerButtons& operator=(const CustomerButtons&) = delete;

    // Runs the action of a button with this caption in `workspace`; false when it has none.
    bool run(const QString& workspace, const QString& title);

    void BuscarCodigoS85PorCodigoUnico();
    void BuscarCodigoS85PorRUT();
    void VerificarRUTDisponible();
    void NotificarCompaniaNueva();
    void MostrarConjuntoDeCliente(const QString& workspace, qint64 id);
    void LoadFile();
    void ViewFile();

    // The RUT's number: the text before its last two characters ("-" and the check digit),
    // without dots and blanks; empty when what is left is not a number.
    static QString rutNumber(const QString& rut);
    // A file extension that is safe to hand to the opener ("pdf"), empty otherwise.
    static QString safeExtension(const QString& extension);

private:
    QString text(const char* campo);
    void edit();
    // The system-85 code of the customer the filter picks, into `field` of the record.
    void copySystem85Code(int source, const QString& field, const std::function<void(TvxQuery&)>& filter);
    void writeTempFile(const QByteArray& data, const QString& extension);
    void sendNotice(const QString& recipient); // the new-company mail

    Host m_host;
    std::unique_ptr<QTemporaryDir> m_temporaries;
};

} // namespace corvel
