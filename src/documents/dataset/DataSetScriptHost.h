#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace corvel {

class DocumentPage;
class TvxQuery;

// The data set's own script host: holds the definition's script, offers the viewer's host
// functions and runs routines by name.
class DataSetScriptHost {
public:
    using Funcion = std::function<void(const QList<qint64>& argumentos)>;

    virtual ~DataSetScriptHost() = default;
    virtual void setCodigo(const QString& codigo) = 0;
    virtual QString codigo() const = 0;
    // A function with integer arguments, declared with a text result it never gives.
    virtual void registrarFuncion(const QString& nombre, int argumentos, Funcion funcion) = 0;
    virtual void ejecutar(const QString& rutina) = 0;
    // Whether the script handles the component's event: its routine is named event then
    // component and declared with ";".
    virtual bool existeMetodo(const QString& componente, const QString& evento) const
    {
        return codigo().contains(evento + componente + QLatin1Char(';'));
    }
    // The viewer's query, which scripts reach as its data set; not owned.
    virtual void setConjuntoDeDatos(TvxQuery*) { }
    // Where the program's script functions send their messages to the main window.
    virtual void setCallBack(std::function<void(const QString&)>) { }
    // The document's tab, which scripts reach as `Pagina`; not owned.
    virtual void setPagina(DocumentPage*) { }
};

} // namespace corvel
