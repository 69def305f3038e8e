/*
 * Hosts a script engine for a document. The constructor registers the host functions, the script
 * classes and their constants. The setters then bind what a script works on: a memory table or
 * query under a given name, the page as "Pagina", and the dialogs. setCode loads the source and
 * RunRoutine calls into it. The helper classes share one HelperClasses record, so objects one
 * class hands out are built with the others' classes. m_memoryTable remembers whether a memory
 * table was bound last.
 */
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

QDateTime dateOf(const Value& v)
{
    return script::DateText::toQDateTime(v.toDateTime());
}

// The document tab as scripts see it.
class PageObject : public ScriptObject {
public:
    PageObject(const ScriptClass* cls, DocumentPage* page)
        : ScriptObject(cls)
        , documentPage(page)
    {
    }
    // The page must outlive any script object that wraps it.
    DocumentPage* documentPage; // not owned
};

} // namespace

TFrmEjecutarScript::TFrmEjecutarScript()
    : m_scripter(std::make_unique<script::ScriptEngine>())
    , m_classes(std::make_shared<HelperClasses>())
{
    m_scripter->setWatch(&m_watch);
    // The address of the shared PControl field is passed, not its current value.
    m_scripter->bindVariable(QStringLiteral("vxPivotalIdEmpleado"), &PControl.PivotalIdEmpleado);
    registerFunctions();
    registerClasses();
}

TFrmEjecutarScript::~TFrmEjecutarScript() = default;

void TFrmEjecutarScript::registerFunctions()
{
    script::ScriptEngine& e = *m_scripter;
    // Index 0 is the date and index 1 the text, which goes first to Fecha2SQLString.
    e.registerFunction(QStringLiteral("vxFecha2SQLString"), 2, true,
        [](CallArgs& a) { return Value(Fecha2SQLString(a.string(1), dateOf(a[0]))); });
    e.registerFunction(QStringLiteral("vxFechaHora2SQLString"), 2, true,
        [](CallArgs& a) { return Value(FechaHora2SQLString(a.string(1), dateOf(a[0]))); });
    // Shows the text as a message and returns 0 to the script.
    e.registerFunction(QStringLiteral("vxSeleccionarRegistro"), 1, true, [this](CallArgs& a) {
        display(SelectRecordText(a.string(0)));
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
        // The argument must be a script query object, a memory table must have been bound last
        // through setDataSet(MemTable*), and the query must have rows; otherwise the call raises.
        auto* query = dynamic_cast<QueryObject*>(&a.object(0));
        if (!query)
            throw CorvelError(QStringLiteral("vxCopiarAConjuntoDeDatos: el argumento no es un TvxQuery"));
        if (!m_memoryTable)
            throw CorvelError(
                QStringLiteral("vxCopiarAConjuntoDeDatos: el conjunto de datos no es una tabla en memoria"));
        MemTable* rows = query->query().DataSet();
        if (!rows)
            throw CorvelError(QStringLiteral("vxCopiarAConjuntoDeDatos: la consulta no está abierta"));
        // The query's rows are loaded into the bound memory table.
        m_memoryTable->loadFrom(*rows);
        return Value();
    });
    e.registerFunction(QStringLiteral("vxQCHMostrarDocumento"), 2, false, [this](CallArgs& a) {
        // Messages from showing the document go through display, so without dialogs they are
        // dropped.
        DocumentTunnel::ShowDocument(a.string(0), a.string(1), [this](const QString& m) { display(m); });
        return Value();
    });
}

void TFrmEjecutarScript::registerClasses()
{
    script::ScriptEngine& e = *m_scripter;
    // The helper classes are created and their pointers stored in m_classes before tvxQueryClass
    // and the other classes that take m_classes are built.
    const auto field = tFieldClass();
    m_dataSetClass = tDataSetClass(m_classes);
    const auto address = emailAddressItemClass();
    const auto addressList = emailAddressListClass(m_classes);
    const auto strings = e.findClass(QStringLiteral("TStrings"));
    m_classes->field = field.get();
    m_classes->dataSet = m_dataSetClass.get();
    m_classes->address = address.get();
    m_classes->addressList = addressList.get();
    m_classes->strings = strings.get();

    // Kept in a member because setDataSet(TvxQuery*) builds query objects of this class.
    m_tvxQueryClass = tvxQueryClass(m_classes);
    e.registerClass(m_tvxQueryClass);
    e.registerClass(strings);
    e.registerClass(tvxTableClass(m_dataSetClass, m_classes));
    e.registerClass(smtpClass());
    e.registerClass(pop3Class());
    e.registerClass(messageClass(m_classes));
    // The classes of the objects those hand out.
    e.registerClass(field);
    e.registerClass(m_dataSetClass);
    e.registerClass(address);
    e.registerClass(addressList);

    const char* const states[] = { "dsInactive", "dsBrowse", "dsEdit", "dsInsert" };
    // Each name maps to its position in its list: dsInactive 0, dsBrowse 1, dsEdit 2, dsInsert 3.
    // The TLS and authentication names below follow the same scheme.
    for (int i = 0; i < 4; ++i)
        e.registerConstant(QLatin1String(states[i]), Value(i));
    const char* const tls[] = { "utNoTLSSupport", "utUseImplicitTLS", "utUseRequireTLS", "utUseExplicitTLS" };
    for (int i = 0; i < 4; ++i)
        e.registerConstant(QLatin1String(tls[i]), Value(i));
    const char* const auth[] = { "satNone", "satDefault", "satSASL" };
    for (int i = 0; i < 3; ++i)
        e.registerConstant(QLatin1String(auth[i]), Value(i));

    // Caption reads and writes go straight to the wrapped DocumentPage.
    m_pageClass = std::make_shared<ScriptClass>(QStringLiteral("TcxTabSheet"));
    m_pageClass->addProperty(QStringLiteral("Caption"),
        ScriptClass::getter<PageObject>([](PageObject& p) { return Value(p.documentPage->Caption()); }),
        ScriptClass::setter<PageObject>(
            [](PageObject& p, const Value& v) { p.documentPage->setCaption(v.toString()); }));
    e.registerClass(m_pageClass);
}

void TFrmEjecutarScript::setDataSet(MemTable* memoryTable, const QString& name)
{
    m_memoryTable = memoryTable;
    // The table is captured by pointer in the getter, so it must outlive the registered object.
    RegisterDataSet(memoryTable, name);
}

void TFrmEjecutarScript::RegisterDataSet(MemTable* tabla, const QString& name)
{
    m_scripter->registerObject(name,
        Ptr<ScriptObject>(new DataSetObject(
            m_dataSetClass.get(), m_classes->field, [tabla] { return tabla; }, name)));
}

void TFrmEjecutarScript::setDataSet(TvxQuery* query, const QString& name)
{
    // Clearing the memory table makes vxCopiarAConjuntoDeDatos raise while a query is the bound
    // data set.
    m_memoryTable = nullptr;
    m_scripter->registerObject(
        name, Ptr<ScriptObject>(new QueryObject(m_tvxQueryClass.get(), query, false, name)));
}

void TFrmEjecutarScript::setPage(DocumentPage* documentPage)
{
    // A null page registers an empty object under "Pagina".
    m_scripter->registerObject(QStringLiteral("Pagina"),
        documentPage ? Ptr<ScriptObject>(new PageObject(m_pageClass.get(), documentPage))
                     : Ptr<ScriptObject>());
}

void TFrmEjecutarScript::setDialogs(script::ScriptDialogs* dialogs)
{
    m_dialogs = dialogs;
    m_scripter->setDialogs(dialogs);
}

void TFrmEjecutarScript::setCode(const QString& code)
{
    // An empty code string leaves the previously loaded source in place.
    if (!code.isEmpty())
        m_scripter->setSource(code);
}

bool TFrmEjecutarScript::ExisteMetodo(const QString& NombreComponente, const QString& NombreMetodo)
{
    // A routine's name is the method name followed by the component name: method "Click" on
    // component "Boton1" looks for "ClickBoton1". It counts only when that name followed by ";"
    // appears in the source text (case-sensitive) and the engine also knows the routine.
    const QString name = NombreMetodo + NombreComponente;
    if (!m_scripter->source().contains(name + QLatin1Char(';'), Qt::CaseSensitive))
        return false;
    return m_scripter->hasRoutine(name);
}

Value TFrmEjecutarScript::RunRoutine(const QString& name, const QList<Value>& arguments)
{
    return m_scripter->runRoutine(name, arguments);
}

void TFrmEjecutarScript::display(const QString& text)
{
    // Without dialogs the message is dropped.
    if (m_dialogs)
        m_dialogs->showMessage(text);
}

} // namespace corvel
