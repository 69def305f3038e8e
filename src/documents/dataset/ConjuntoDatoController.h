#pragma once

#include "documents/dataset/AlmacenConfiguracionUsuario.h"
#include "documents/dataset/AnfitrionScript.h"
#include "documents/dataset/DefinicionConjuntoDato.h"
#include "documents/dataset/FormularioParametrosConjunto.h"
#include "platform/model/GridState.h"

#include <QString>
#include <functional>
#include <memory>

namespace corvel {

class AnfitrionScript;
class TraductorTitulos;
class TvxQuery;
class VistaConjuntoDato;

// The data-set viewer's logic without widgets: loading the definition, running its statement,
// the columns and their translated captions, the per-user grid layout and the script host's
// vxBuscadorGeneral. Errors of the definition read and the statement propagate to the caller.
// A class used from one thread.
class ConjuntoDatoController {
public:
    struct Servicios {
        VistaConjuntoDato& vista;
        AlmacenConfiguracionUsuario& configuracion;
        TraductorTitulos* traductor = nullptr; // none: captions stay the field names
        std::unique_ptr<AnfitrionScript> script; // none: a host on the script engine
        // Builds the parameter form of a data set whose Parametros and Formulario are set.
        std::function<std::unique_ptr<FormularioParametrosConjunto>(qint64 id)> crearFormularioParametros;
        std::function<void(const QString&)> log; // empty: the event log
    };

    explicit ConjuntoDatoController(Servicios servicios);
    ~ConjuntoDatoController();
    ConjuntoDatoController(const ConjuntoDatoController&) = delete;
    ConjuntoDatoController& operator=(const ConjuntoDatoController&) = delete;

    void setCallBackPrincipal(std::function<void(const QString&)> callback);
    // The tag of the tab the viewer sits on (0 without one).
    void setEtiquetaPagina(int etiqueta) { m_etiquetaPagina = etiqueta; }

    // Loads the definition and runs it when it loads immediately.
    void setActualId(qint64 id);
    qint64 ActualId() const { return FActualId; }
    // True once a conjunto_dato row was read.
    bool cargado() const { return m_cargado; }
    QString Nombre() const { return FDefinicion.Nombre; }
    const DefinicionConjuntoDato& definicion() const { return FDefinicion; }
    bool SeleccionandoRegistro = false;

    // Runs the data set again and translates the captions; nothing for an Id without a row.
    void Actualizar();
    void EjecutarConjuntoDeDatos();
    void TraducirTitulos();
    // The current layout into the user's row; failures are shown, not raised. Nothing before
    // the first run (a data set that never ran keeps the stored layout).
    void GrabarConfiguracionGrilla();
    // Before the viewer goes: its layout is saved.
    void cerrar();

    void vxBuscadorGeneral(qint64 idFormulario, qint64 idRegistro);
    void EjecutarSubrutinaScript(const QString& nombre);

    TvxQuery& Query() { return *FQuery; }
    AnfitrionScript& script() { return *FScript; }
    FormularioParametrosConjunto* formularioParametros() const { return FFormularioParametros.get(); }
    static QString Funcionalidades();
    static QString claveTitulo(qint64 idConjunto, const QString& columna);
    // The customer variables of the employee panel (workspaces that show it).
    std::function<QList<QPair<QString, QString>>()> variablesPanelCliente;

private:
    void leerDefinicion(qint64 id);
    void traducir(GridState& estado);
    void LeerConfiguracionGrilla(GridState& estado, bool& vacio);
    AlmacenConfiguracionUsuario::Clave clave() const;
    void log(const QString& linea) const;

    Servicios m_s;
    std::unique_ptr<TvxQuery> FQuery;
    std::unique_ptr<AnfitrionScript> FScript;
    std::unique_ptr<FormularioParametrosConjunto> FFormularioParametros;
    std::function<void(const QString&)> FCallBackPrincipal;
    DefinicionConjuntoDato FDefinicion;
    qint64 FActualId = 0;
    bool m_cargado = false;
    bool m_ejecutado = false;
    int m_etiquetaPagina = 0;
};

} // namespace corvel
