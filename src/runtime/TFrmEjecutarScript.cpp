#include "runtime/TFrmEjecutarScript.h"

#include "platform/core/CorvelError.h"
#include "platform/script/value/DateText.h"
#include "runtime/DocumentPage.h"
#include "runtime/DocumentTunnel.h"
#include "runtime/PControl.h"
#include "runtime/SqlDateLiterals.h"
#include "runtime/TvxQuery.h"
#include "runtime/scripthost/DataSetObject.h"
#include "runtime/scripthost/QueryObject.h"
#include "runtime/scripthost/ScriptClasses.h"

namespace corvel {

using script::CallArgs;
using script::Ptr;
using script::ScriptClass;
using script::ScriptObject;
using script::Value;

namespace {

QDateTime fechaDe(const Value& v)
{
    return script::DateText::toQDateTime(v.toDateTime());
}

// The document tab as scripts see it.
class PaginaObject : public ScriptObject {
public:
    PaginaObject(const ScriptClass* cls, DocumentPage* page)
        : ScriptObject(cls)
        , pagina(page)
    {
    }
    DocumentPage* pagina; // not owned
};

} // namespace

TFrmEjecutarScript::TFrmEjecutarScript()
    : m_scripter(std::make_unique<script::ScriptEngine>())
    , m_clases(std::make_shared<HelperClasses>())
{
    m_scripter->setWatch(&m_watch);
    m_scripter->bindVariable(QStringLiteral("vxPivotalIdEmpleado"), &PControl.PivotalIdEmpleado);
    registrarFunciones();
    registrarClases();
}

TFrmEjecutarScript::~TFrmEjecutarScript() = default;

void TFrmEjecutarScript::registrarFunciones()
{
    script::ScriptEngine& e = *m_scripter;
    e.registerFunction(QStringLiteral("vxFecha2SQLString"), 2, true,
        [](CallArgs& a) { return Value(Fecha2SQLString(a.string(1), fechaDe(a[0]))); });
    e.registerFunction(QStringLiteral("vxFechaHora2SQLString"), 2, true,
        [](CallArgs& a) { return Value(FechaHora2SQLString(a.string(1), fechaDe(a[0]))); });
    e.registerFunction(QStringLiteral("vxSeleccionarRegistro"), 1, true, [this](CallArgs& a) {
        mostrar(TextoSeleccionarRegistro(a.string(0)));
        return Value(0);
    });
    e.registerFunction(QStringLiteral("vxObtenerParametrosDeConexion"), 1, true,
        [](CallArgs& a) { return Value(TvxQuery::ObtenerParametrosConexion(int(a.integer(0)))); });
    e.registerFunction(QStringLiteral("vxMostrarConjuntoDeDatos"), 1, true,
        [this](CallArgs& a) { return Value(vxMostrarConjuntoDeDatos(FCallBack, int(a.integer(0)))); });
    e.registerFunction(QStringLiteral("vxAsignarVariable"), 2, false, [](CallArgs& a) {
        vxAsignarVariable(a.string(0), a.string(1));
        return Value();
    });
    e.registerFunction(QStringLiteral("vxMostrarMensaje"), 1, false, [this](CallArgs& a) {
        vxMostrarMensaje(FCallBack, a.string(0));
        return Value();
    });
    // The engine evaluates both sides of "and" and "or", so a condition's calls all run.
    e.registerFunction(QStringLiteral("SI"), 3, true,
        [](CallArgs& a) { return Value(SI(a.boolean(0), a.integer(1), a.integer(2))); });
    e.registerFunction(QStringLiteral("vxCopiarAConjuntoDeDatos"), 1, false, [this](CallArgs& a) {
        auto* query = dynamic_cast<QueryObject*>(&a.object(0));
        if (!query)
            throw CorvelError(QStringLiteral("vxCopiarAConjuntoDeDatos: el argumento no es un TvxQuery"));
        if (!m_tablaEnMemoria)
            throw CorvelError(
                QStringLiteral("vxCopiarAConjuntoDeDatos: el conjunto de datos no es una tabla en memoria"));
        MemTable* filas = query->query().DataSet();
        if (!filas)
            throw CorvelError(QStringLiteral("vxCopiarAConjuntoDeDatos: la consulta no está abierta"));
        m_tablaEnMemoria->loadFrom(*filas);
        return Value();
    });
    e.registerFunction(QStringLiteral("vxQCHMostrarDocumento"), 2, false, [this](CallArgs& a) {
        DocumentTunnel::MostrarDocumento(a.string(0), a.string(1), [this](const QString& m) { mostrar(m); });
        return Value();
    });
}

void TFrmEjecutarScript::registrarClases()
{
    script::ScriptEngine& e = *m_scripter;
    const auto field = claseTField();
    m_claseDataSet = claseTDataSet(m_clases);
    const auto address = claseTIdEmailAddressItem();
    const auto addressList = claseTIdEMailAddressList(m_clases);
    const auto strings = e.findClass(QStringLiteral("TStrings"));
    m_clases->field = field.get();
    m_clases->dataSet = m_claseDataSet.get();
    m_clases->address = address.get();
    m_clases->addressList = addressList.get();
    m_clases->strings = strings.get();

    m_claseTvxQuery = claseTvxQuery(m_clases);
    e.registerClass(m_claseTvxQuery);
    e.registerClass(strings);
    e.registerClass(claseTvxTable(m_claseDataSet, m_clases));
    e.registerClass(claseTIdSMTP());
    e.registerClass(claseTIdPOP3());
    e.registerClass(claseTIdMessage(m_clases));
    // The classes of the objects those hand out.
    e.registerClass(field);
    e.registerClass(m_claseDataSet);
    e.registerClass(address);
    e.registerClass(addressList);

    const char* const estados[] = { "dsInactive", "dsBrowse", "dsEdit", "dsInsert" };
    for (int i = 0; i < 4; ++i)
        e.registerConstant(QLatin1String(estados[i]), Value(i));
    const char* const tls[] = { "utNoTLSSupport", "utUseImplicitTLS", "utUseRequireTLS", "utUseExplicitTLS" };
    for (int i = 0; i < 4; ++i)
        e.registerConstant(QLatin1String(tls[i]), Value(i));
    const char* const auth[] = { "satNone", "satDefault", "satSASL" };
    for (int i = 0; i < 3; ++i)
        e.registerConstant(QLatin1String(auth[i]), Value(i));

    m_clasePagina = std::make_shared<ScriptClass>(QStringLiteral("TcxTabSheet"));
    m_clasePagina->addProperty(QStringLiteral("Caption"),
        ScriptClass::getter<PaginaObject>([](PaginaObject& p) { return Value(p.pagina->Caption()); }),
        ScriptClass::setter<PaginaObject>(
            [](PaginaObject& p, const Value& v) { p.pagina->setCaption(v.toString()); }));
    e.registerClass(m_clasePagina);
}

void TFrmEjecutarScript::setConjuntoDeDatos(MemTable* tablaEnMemoria, const QString& nombre)
{
    m_tablaEnMemoria = tablaEnMemoria;
    RegistrarConjuntoDeDatos(tablaEnMemoria, nombre);
}

void TFrmEjecutarScript::RegistrarConjuntoDeDatos(MemTable* tabla, const QString& nombre)
{
    m_scripter->registerObject(nombre,
        Ptr<ScriptObject>(new DataSetObject(
            m_claseDataSet.get(), m_clases->field, [tabla] { return tabla; }, nombre)));
}

void TFrmEjecutarScript::setConjuntoDeDatos(TvxQuery* query, const QString& nombre)
{
    m_tablaEnMemoria = nullptr;
    m_scripter->registerObject(
        nombre, Ptr<ScriptObject>(new QueryObject(m_claseTvxQuery.get(), query, false, nombre)));
}

void TFrmEjecutarScript::setPagina(DocumentPage* pagina)
{
    m_scripter->registerObject(QStringLiteral("Pagina"),
        pagina ? Ptr<ScriptObject>(new PaginaObject(m_clasePagina.get(), pagina)) : Ptr<ScriptObject>());
}

void TFrmEjecutarScript::setDialogs(script::ScriptDialogs* dialogs)
{
    m_dialogs = dialogs;
    m_scripter->setDialogs(dialogs);
}

void TFrmEjecutarScript::setCodigo(const QString& codigo)
{
    if (!codigo.isEmpty())
        m_scripter->setSource(codigo);
}

bool TFrmEjecutarScript::ExisteMetodo(const QString& NombreComponente, const QString& NombreMetodo)
{
    const QString nombre = NombreMetodo + NombreComponente;
    if (!m_scripter->source().contains(nombre + QLatin1Char(';'), Qt::CaseSensitive))
        return false;
    return m_scripter->hasRoutine(nombre);
}

Value TFrmEjecutarScript::EjecutarRutina(const QString& nombre, const QList<Value>& argumentos)
{
    return m_scripter->runRoutine(nombre, argumentos);
}

void TFrmEjecutarScript::mostrar(const QString& texto)
{
    if (m_dialogs)
        m_dialogs->showMessage(texto);
}

} // namespace corvel
