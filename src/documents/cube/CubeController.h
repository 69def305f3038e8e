#pragma once

#include "documents/common/UserLayoutStore.h"

#include <QString>
#include <functional>
#include <memory>

namespace corvel {

class CubeView;
class MemTable;
class TvxQuery;

// The cube viewer's logic without widgets: loading the cube and its data set, applying the
// definition, running the statement, the user's own layout (read after loading, saved on
// close, never without a cube), the response time and the export. Failures of the statements
// propagate to the caller; an unreadable definition or stored layout is shown through the
// view as "Excepcion: %s" and the loading goes on. A class used from one thread.
class CubeController {
public:
    struct Services {
        CubeView& view;
        UserLayoutStore& layouts;
        std::function<void(const QString&)> log; // empty: the event log
        std::function<qint64()> clock; // milliseconds, monotonic; empty: the real clock
    };

    explicit CubeController(Services services);
    ~CubeController();
    CubeController(const CubeController&) = delete;
    CubeController& operator=(const CubeController&) = delete;

    void setEjecutaCallBack(std::function<void(const QString&)> callback) { FCAllBack = std::move(callback); }

    // Loads the cube: its row, its data set's statement and data source, the definition, a
    // run when it loads immediately, the user's layout, and the response-time message.
    void setActualId(qint64 id);
    qint64 ActualId() const { return FActualId; }
    // True once a cubo row was read.
    bool loaded() const { return m_loaded; }
    QString Nombre() const { return FNombre; }
    QString statementText() const { return FSentenciaSQL; }
    // Applies a definition text (both forms); the text is not kept.
    void setDatos(const QString& text);

    void Actualizar();
    void EjecutarCubo();
    void Pivotear();
    // The grid as shown, every group expanded, to an .xlsx file.
    void exportTo(const QString& path);
    // To the file named by the program parameter "NombreArchivo"; nothing when it is empty.
    void ExportarArchivo();

    void LeerConfiguracionDeUsuario();
    // Saves the user's layout; failures are shown, not raised. Nothing without a cube.
    void GrabarConfiguracionDeUsuario();
    // Before the viewer goes: its layout is saved.
    void closeDocument();

    const MemTable* rows() const;
    static QString Funcionalidades();
    static QString responseTimeMessage(qint64 milliseconds);

private:
    void readDefinition(qint64 id);
    void InformarTiempoRespuesta(qint64 milliseconds);
    UserLayoutStore::Clave key() const;
    qint64 now() const;
    void log(const QString& line) const;

    Services m_s;
    std::unique_ptr<TvxQuery> FQuery;
    QString FParametrosConexion;
    QString FSentenciaSQL;
    qint64 FActualId = 0;
    QString FNombre;
    QString FCodigoScript;
    std::function<void(const QString&)> FCAllBack;
    bool m_loaded = false;
    bool m_loadImmediately = false;
    qint64 m_lastRunMs = -1;
};

} // namespace corvel
