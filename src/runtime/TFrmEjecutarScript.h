#pragma once

#include "platform/script/api/ScriptEngine.h"
#include "runtime/ScriptRunWatch.h"
#include "runtime/ScriptVocabulary.h"

#include <QList>
#include <QString>
#include <memory>

namespace corvel {

class MemTable;
class DocumentPage;
class TvxQuery;
struct HelperClasses;

// The script host: one engine with the program's vocabulary — the variable
// vxPivotalIdEmpleado (PControl.PivotalIdEmpleado), the functions vxFecha2SQLString,
// vxFechaHora2SQLString, vxSeleccionarRegistro, vxObtenerParametrosDeConexion,
// vxMostrarConjuntoDeDatos, vxAsignarVariable, vxMostrarMensaje, SI, vxCopiarAConjuntoDeDatos,
// vxQCHMostrarDocumento, and the classes TvxQuery, TStrings, TvxTable, TIdSMTP, TIdPOP3,
// TIdMessage (with TField and TDataSet for the rows they give).
//
// Every viewer makes its own, hands it what its scripts may touch, loads the definition's
// script and runs routines by name. Errors of scripts and of the functions they call reach
// the caller as script::ScriptError. Numbers and dates never follow the process locale.
// A run that passes `[scripts] max_seconds` of corvel.ini, or that the user stops in the stop
// window, ends with a script error naming the routine and line where it stood.
// A class used from one thread.
class TFrmEjecutarScript {
public:
    TFrmEjecutarScript();
    ~TFrmEjecutarScript();
    TFrmEjecutarScript(const TFrmEjecutarScript&) = delete;
    TFrmEjecutarScript& operator=(const TFrmEjecutarScript&) = delete;

    // Where viewers register functions, variables and objects of their own.
    script::ScriptEngine& Scripter() { return *m_scripter; }

    // Where vxMostrarConjuntoDeDatos and vxMostrarMensaje send; unset, they send nothing.
    void setCallBack(TGetStrProc callBack) { FCallBack = std::move(callBack); }
    const TGetStrProc& CallBack() const { return FCallBack; }

    // The viewer's data set, reached by scripts under `name`. A memory table is what
    // vxCopiarAConjuntoDeDatos fills; a query's rows are not one. Not owned: the viewer keeps
    // it alive while its scripts run.
    void setDataSet(MemTable* memoryTable, const QString& name);
    void setDataSet(TvxQuery* query, const QString& name);
    // Another data set under a name of its own (a form's record), without making it the
    // host's data set. Not owned.
    void RegisterDataSet(MemTable* tabla, const QString& name);
    // The document tab, reached by scripts as `Pagina`. Not owned.
    void setPage(DocumentPage* page);

    // Message boxes of the scripts and of vxSeleccionarRegistro and vxQCHMostrarDocumento; not
    // owned. Without one, the functions show nothing and the engine writes the scripts'
    // messages to its output.
    void setDialogs(script::ScriptDialogs* dialogs);

    // The window that offers "Detener" during a long run; not owned. Without one, only the time
    // limit stops a run.
    void setStopDialog(ScriptStopDialog* dialog) { m_watch.setDialog(dialog); }
    ScriptRunWatch& runWatch() { return m_watch; }

    // The definition's script; an empty text leaves the source as it was.
    void setCode(const QString& code);

    // True when the source contains the routine's name (NombreMetodo + NombreComponente)
    // followed by ";", letter case kept, and the engine has a routine of that name without
    // parameters declared. A script that does not compile raises its error.
    bool ExisteMetodo(const QString& NombreComponente, const QString& NombreMetodo);

    // Runs a routine of the script by name; answers its result (empty for a procedure).
    script::Value RunRoutine(const QString& name, const QList<script::Value>& arguments = {});

private:
    void registerFunctions();
    void registerClasses();
    void display(const QString& text);

    ScriptRunWatch m_watch; // before the engine, which keeps its address
    std::unique_ptr<script::ScriptEngine> m_scripter;
    std::shared_ptr<HelperClasses> m_classes;
    TGetStrProc FCallBack;
    MemTable* m_memoryTable = nullptr; // not owned
    script::ScriptDialogs* m_dialogs = nullptr; // not owned
    std::shared_ptr<script::ScriptClass> m_dataSetClass;
    std::shared_ptr<script::ScriptClass> m_tvxQueryClass;
    std::shared_ptr<script::ScriptClass> m_pageClass;
};

} // namespace corvel
