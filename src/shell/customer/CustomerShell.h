#pragma once

#include <QString>

namespace corvel {

// What the customer's hooks and buttons ask of the main window and the desktop.
class CustomerShell {
public:
    virtual ~CustomerShell() = default;
    virtual void MostrarConjuntoDeDatos(qint64 id) = 0;
    virtual void MostrarObjeto(int type, qint64 id) = 0;
    virtual void MostrarPaginaWebURL(const QString& url, const QString& caption) = 0;
    // A page written to a file of ours: shown in a web-page tab, deleted when the tab closes.
    virtual void showGeneratedPage(const QString& file, const QString& caption) = 0;
    // The desktop opens an address or a file with its own program.
    virtual void openExternal(const QString& target) = 0;
    // A question with the buttons Yes and Cancel, no icon; true for Yes.
    virtual bool ask(const QString& question) = 0;
    virtual void inform(const QString& text) = 0;
    // TFrmQuendaMostrarAlerta with this Nota, modal.
    virtual void showAlert(const QString& note) = 0;
    virtual void setActiveRibbonTab(const QString& tab) = 0;
};

} // namespace corvel
