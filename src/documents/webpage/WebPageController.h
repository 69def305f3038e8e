#pragma once

#include <QString>

namespace corvel {

class WebNavigator;

// The web-page viewer's logic: a stored page (a pagina_web row of data source 1, whose
// address may hold "@" variables) or an address given as it is.
class WebPageController {
public:
    explicit WebPageController(WebNavigator& navigator);

    // Reads the row and navigates to its address with the variables put in. Without a row
    // nothing is shown and the name stays empty. Load errors raise CorvelError.
    void setActualId(qint64 id);
    qint64 ActualId() const { return FActualId; }
    bool Loaded() const { return m_loaded; } // the row of ActualId was found

    void setURL(const QString& url); // navigates to the text unchanged
    QString URL() const { return FURL; }
    QString Nombre() const { return FNombre; }
    static QString Funcionalidades();

    void Actualizar();
    void PaginaInicio();
    void PaginaAnterior();
    void PaginaSiguiente();

    // A stored address as the viewer opens it: values go in as they are (never escaped as SQL).
    static QString ResolvedAddress(const QString& stored);

private:
    WebNavigator& m_navigator;
    QString FURL;
    QString FNombre;
    qint64 FActualId = 0;
    bool m_loaded = false;
};

} // namespace corvel
