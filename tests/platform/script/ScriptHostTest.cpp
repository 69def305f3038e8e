/*
 * Tests how host code extends a script engine and how scripts reach back into the host. Covered
 * are registered functions, variables bound to host storage, host classes with methods, var
 * arguments, plain and indexed properties, named objects, event handlers, and dialog and cursor
 * services. Most tests go through test::RecordingEngine, whose runMain returns the lines a program
 * writes and whose lines member collects output across runs. Host objects derive from
 * ScriptObject, are held through Ptr, and may override onFree to learn when a script frees them.
 * The later tests cover re-entrant runs, replacing the source mid-run, separate engines, and
 * boolean operators that evaluate both operands.
 */
#include "ScriptTestSupport.h"

#include "platform/script/api/DialogCodes.h"
#include "platform/script/api/StringListObject.h"

#include <QMap>
#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// A host class in the manner of the program's memory table: Create, methods with value and
// var arguments, read-only and read-write properties, an indexed property.
class Table : public ScriptObject {
public:
    using ScriptObject::ScriptObject;
    // rows backs LoadFromString, SaveToString, RecordCount and Rows; timeout backs CommandTimeout
    // and starts at 30.
    QStringList rows;
    int timeout = 30;
    bool destroyed = false;

protected:
    // onFree is the hook reached when a script frees the object; here it only records the fact.
    void onFree() override { destroyed = true; }
};

// The integer after each member name is the number of arguments a script must pass, as the "Wrong
// number of arguments" case shows.
std::shared_ptr<ScriptClass> tableClass()
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TTable"));
    c->addClassMethod(QStringLiteral("Create"), 0,
        [](const ScriptClass& cls, CallArgs&) { return Value(Ptr<ScriptObject>(new Table(&cls))); });
    // ScriptClass::method<Table> adapts a lambda that takes Table&. The Fail method below uses the
    // plain form that takes ScriptObject&.
    c->addMethod(QStringLiteral("LoadFromString"), 1, ScriptClass::method<Table>([](Table& t, CallArgs& a) {
        // "a;b;c" becomes three rows.
        t.rows = a.string(0).split(QLatin1Char(';'));
        return Value();
    }));
    c->addMethod(QStringLiteral("SaveToString"), 1, ScriptClass::method<Table>([](Table& t, CallArgs& a) {
        // Assigning a[0] sends the text back to the caller's variable. This works only because the
        // 0b1 mask below marks the first argument as var.
        a[0] = Value(t.rows.join(QLatin1Char(';')));
        return Value();
    }),
        0b1);
    c->addMethod(QStringLiteral("Fail"), 0,
        [](ScriptObject&, CallArgs&) -> Value { throw CorvelError(QStringLiteral("Campo no existe: X")); });
    // A property given only a getter is read only; assigning to it fails with "is read only".
    c->addProperty(QStringLiteral("RecordCount"),
        ScriptClass::getter<Table>([](Table& t) { return Value(qint64(t.rows.size())); }));
    // With both getter and setter, CommandTimeout can be read and written, so "t.CommandTimeout *
    // 2" stores 60.
    c->addProperty(QStringLiteral("CommandTimeout"),
        ScriptClass::getter<Table>([](Table& t) { return Value(qint64(t.timeout)); }),
        ScriptClass::setter<Table>([](Table& t, const Value& v) { t.timeout = int(v.toInt()); }));
    // The 1 is the number of index arguments. The getter uses QStringList::value, so an index
    // outside rows reads an empty string.
    c->addIndexedProperty(
        QStringLiteral("Rows"), 1,
        [](ScriptObject& o, CallArgs& i) {
            return Value(static_cast<Table&>(o).rows.value(int(i.integer(0))));
        },
        [](ScriptObject& o, CallArgs& i, const Value& v) {
            static_cast<Table&>(o).rows[int(i.integer(0))] = v.toString();
        });
    return c;
}

TEST(ScriptHost, HostFunctionsTakeArgumentsAndMayReturnNothing)
{
    test::RecordingEngine e;
    QStringList seen;
    // SI returns its second or third argument depending on its first, so "SI(1 < 2, 10, 20)"
    // writes 10. The true flag declares a result, so the call may sit inside an expression.
    e.engine.registerFunction(QStringLiteral("SI"), 3, true,
        [](CallArgs& a) { return a.boolean(0) ? Value(a.integer(1)) : Value(a.integer(2)); });
    // Declared with a text result that the function never sets.
    e.engine.registerFunction(QStringLiteral("vxCambiarTitulo"), 1, true, [&](CallArgs& a) {
        seen << a.string(0);
        return Value();
    });
    QStringList lines
        = e.runMain(QStringLiteral("begin WriteLn(SI(1 < 2, 10, 20)); vxCambiarTitulo('Nuevo'); WriteLn('[' "
                                   "+ vxCambiarTitulo('x') + ']'); end."));
    // An empty Value returned where a result is declared reads as '' in a string expression,
    // giving "[]". The call used as a statement writes nothing, yet still reaches the host, so
    // seen holds both arguments.
    EXPECT_EQ(lines, QStringList({ QStringLiteral("10"), QStringLiteral("[]") }));
    EXPECT_EQ(seen, QStringList({ QStringLiteral("Nuevo"), QStringLiteral("x") }));
}

TEST(ScriptHost, HostErrorsReachTheCallerWithTheirMessageAndAreCatchable)
{
    test::RecordingEngine e;
    // Caught inside the script, E.Message is the host's text unchanged.
    e.engine.registerFunction(QStringLiteral("Boom"), 0, false,
        [](CallArgs&) -> Value { throw CorvelError(QStringLiteral("Tabla no encontrada")); });
    EXPECT_EQ(
        e.runMain(QStringLiteral("begin try Boom; except on E: Exception do WriteLn(E.Message); end; end.")),
        QStringList { QStringLiteral("Tabla no encontrada") });

    e.engine.setSource(QStringLiteral("procedure Go;\nbegin\n  Boom;\nend;"));
    try {
        e.engine.runRoutine(QStringLiteral("Go"));
        FAIL() << "no error";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.message(), QStringLiteral("Tabla no encontrada"));
        EXPECT_EQ(err.routine(), QStringLiteral("Go"));
        EXPECT_EQ(err.line(), 3);
        EXPECT_EQ(err.column(), 3);
    }
}

TEST(ScriptHost, BoundVariablesReadAndWriteHostStorage)
{
    test::RecordingEngine e;
    int userId = 7;
    bool cancelButton = false;
    QString companyName = QStringLiteral("ACME");
    // Each binding keeps the host variable's address, so script reads see the host's current value
    // and script writes change it directly. Here the bound types are int, bool and QString.
    e.engine.bindVariable(QStringLiteral("vxIdUsuario"), &userId);
    e.engine.bindVariable(QStringLiteral("vxCancelarGrabacion"), &cancelButton);
    e.engine.bindVariable(QStringLiteral("vxBotSIIRazonSocial"), &companyName);
    e.engine.setSource(QStringLiteral(R"(
procedure AntesDeGrabarFormulario;
begin
  WriteLn(vxIdUsuario, ' ', vxBotSIIRazonSocial);
  vxIdUsuario := vxIdUsuario + 1;
  vxCancelarGrabacion := True;
  vxBotSIIRazonSocial := vxBotSIIRazonSocial + ' Ltda';
end;
)"));
    e.engine.runRoutine(QStringLiteral("AntesDeGrabarFormulario"));
    // After one run, 7 + 1 = 8, the flag is true, and " Ltda" has been appended.
    EXPECT_EQ(userId, 8);
    EXPECT_TRUE(cancelButton);
    EXPECT_EQ(companyName, QStringLiteral("ACME Ltda"));
    userId = 100; // the host changes it between runs: the script reads the new value
    e.engine.runRoutine(QStringLiteral("AntesDeGrabarFormulario"));
    // The second run reads the host's 100, writes "100 ACME Ltda", then stores 101.
    EXPECT_EQ(e.lines.last(), QStringLiteral("100 ACME Ltda"));
    EXPECT_EQ(userId, 101);
}

TEST(ScriptHost, BoundVariablePassedAsVarArgumentWritesThrough)
{
    ScriptEngine e;
    int pivotal = 1;
    e.bindVariable(QStringLiteral("vxPivotalIdEmpleado"), &pivotal);
    e.setSource(
        QStringLiteral("procedure Bump(var x: Integer); begin x := x * 10; end;\n"
                       "procedure Go; begin Bump(vxPivotalIdEmpleado); Inc(vxPivotalIdEmpleado); end;"));
    e.runRoutine(QStringLiteral("Go"));
    // Bump's var parameter writes through the binding (1 * 10 = 10), then Inc raises it to 11.
    EXPECT_EQ(pivotal, 11);
}

TEST(ScriptHost, ClassesWithVarArgumentsPropertiesAndIndexedProperties)
{
    test::RecordingEngine e;
    e.engine.registerClass(tableClass());
    QStringList lines = e.runMain(QStringLiteral(R"(
var t: TTable; text: string;
begin
  t := TTable.Create;
  try
    t.LoadFromString('a;b;c');
    WriteLn(t.RecordCount, ' ', t.Rows[1]);
    t.Rows[1] := 'B';
    t.CommandTimeout := t.CommandTimeout * 2;
    t.SaveToString(text);
    WriteLn(text, ' ', t.CommandTimeout);
  finally
    t.Destroy;
  end;
end.
)"));
    // Rows counts from 0, so Rows[1] is "b". After the assignment SaveToString fills text with
    // "a;B;c", and the timeout of 30 doubled is 60.
    EXPECT_EQ(lines, QStringList({ QStringLiteral("3 b"), QStringLiteral("a;B;c 60") }));
}

// A data set whose FieldByName hands back a field object, as the program's query does.
class Field : public ScriptObject {
public:
    using ScriptObject::ScriptObject;
    // The text behind both AsString and AsInteger.
    QString value;
};

class DataSet : public ScriptObject {
public:
    DataSet(const ScriptClass* cls, const ScriptClass* fieldType)
        : ScriptObject(cls)
        , fieldClass(fieldType)
    {
    }
    const ScriptClass* fieldClass;
    // Upper-case field names mapped to shared Field objects.
    QMap<QString, Ptr<Field>> fields;
};

TEST(ScriptHost, MethodAndPropertyChains)
{
    test::RecordingEngine e;
    auto fieldClass = std::make_shared<ScriptClass>(QStringLiteral("TField"));
    fieldClass->addProperty(QStringLiteral("AsString"),
        ScriptClass::getter<Field>([](Field& f) { return Value(f.value); }),
        ScriptClass::setter<Field>([](Field& f, const Value& v) { f.value = v.toString(); }));
    fieldClass->addProperty(QStringLiteral("AsInteger"),
        ScriptClass::getter<Field>([](Field& f) { return Value(f.value.toLongLong()); }));
    auto dataSetClass = std::make_shared<ScriptClass>(QStringLiteral("TDataSet"));
    dataSetClass->addMethod(
        QStringLiteral("FieldByName"), 1, ScriptClass::method<DataSet>([](DataSet& d, CallArgs& a) {
            // Names are upper-cased before lookup, so 'Nombre', 'NOMBRE' and 'edad' all find their
            // fields. A missing one throws, quoting the name as the script wrote it.
            QString key = a.string(0).toUpper();
            if (!d.fields.contains(key))
                throw CorvelError(QStringLiteral("Campo '%1' no encontrado").arg(a.string(0)));
            // The same Field object is returned each time, so a value assigned through one call is
            // seen by the next.
            return Value(Ptr<ScriptObject>(d.fields[key]));
        }));
    e.engine.registerClass(fieldClass);
    e.engine.registerClass(dataSetClass);
    // The data set is built by the host and reached by the script only through the name given to
    // registerObject.
    Ptr<DataSet> record(new DataSet(dataSetClass.get(), fieldClass.get()));
    record->fields.insert(QStringLiteral("NOMBRE"), Ptr<Field>(new Field(fieldClass.get())));
    record->fields.insert(QStringLiteral("EDAD"), Ptr<Field>(new Field(fieldClass.get())));
    // EDAD holds "41"; AsInteger reads it with toLongLong and the script adds 1, giving 42.
    record->fields[QStringLiteral("EDAD")]->value = QStringLiteral("41");
    e.engine.registerObject(QStringLiteral("ConjuntoDeDatos"), record);
    QStringList lines = e.runMain(QStringLiteral(R"(
begin
  ConjuntoDeDatos.FieldByName('Nombre').AsString := 'Ana';
  WriteLn(ConjuntoDeDatos.FieldByName('NOMBRE').AsString, ' ', ConjuntoDeDatos.FieldByName('edad').AsInteger + 1);
  with ConjuntoDeDatos do
    WriteLn(FieldByName('Nombre').AsString);
  try
    ConjuntoDeDatos.FieldByName('Falta').AsString := 'x';
  except
    on E: Exception do WriteLn(E.Message);
  end;
end.
)"));
    // Inside with, FieldByName resolves against ConjuntoDeDatos. The missing field's error is
    // caught in the script and its message written.
    EXPECT_EQ(lines,
        QStringList({ QStringLiteral("Ana 42"), QStringLiteral("Ana"),
            QStringLiteral("Campo 'Falta' no encontrado") }));
    // The script's assignment reached the host-side Field.
    EXPECT_EQ(record->fields[QStringLiteral("NOMBRE")]->value, QStringLiteral("Ana"));
}

// The usual shape of a stored script: a query object with a statement list, a cursor loop and
// fields read through FieldByName, freed in a finally block.
class Query : public ScriptObject {
public:
    // The statement list and the field object are built along with the query, from the classes
    // passed in.
    Query(const ScriptClass* cls, const ScriptClass* strings, const ScriptClass* fieldClass)
        : ScriptObject(cls)
        , sql(new StringListObject(strings))
        , field(new Field(fieldClass))
    {
    }
    Ptr<StringListObject> sql;
    Ptr<Field> field;
    QStringList rows;
    int position = 0;
    // Points at a flag owned by the test, set by Create. onFree dereferences it, so it must be set
    // before the script frees the query.
    bool* freed = nullptr;

protected:
    void onFree() override { *freed = true; }
};

TEST(ScriptHost, QueryLoopInTheShapeOfStoredScripts)
{
    test::RecordingEngine e;
    // TStrings is the engine's built-in string list class. The query's SQL list uses it, so a
    // script can call Clear and Add on it.
    auto strings = e.engine.findClass(QStringLiteral("TStrings"));
    auto fieldClass = std::make_shared<ScriptClass>(QStringLiteral("TField"));
    fieldClass->addProperty(
        QStringLiteral("AsString"), ScriptClass::getter<Field>([](Field& f) { return Value(f.value); }));
    bool freed = false;
    QString executed;
    auto queryClass = std::make_shared<ScriptClass>(QStringLiteral("TvxQuery"));
    // Create captures freed, strings and fieldClass by reference, so they must stay alive while
    // the script runs.
    queryClass->addClassMethod(QStringLiteral("Create"), 0, [&](const ScriptClass& c, CallArgs&) {
        auto* q = new Query(&c, strings.get(), fieldClass.get());
        q->freed = &freed;
        return Value(Ptr<ScriptObject>(q));
    });
    queryClass->addProperty(QStringLiteral("SQL"),
        ScriptClass::getter<Query>([](Query& q) { return Value(Ptr<ScriptObject>(q.sql)); }));
    queryClass->addProperty(QStringLiteral("Eof"),
        ScriptClass::getter<Query>([](Query& q) { return Value(q.position >= q.rows.size()); }));
    queryClass->addMethod(QStringLiteral("Open"), 0, ScriptClass::method<Query>([&](Query& q, CallArgs&) {
        // Open records the list's text at that moment and loads two fixed rows.
        executed = q.sql->text();
        q.rows = { QStringLiteral("Ana"), QStringLiteral("Luis") };
        q.position = 0;
        return Value();
    }));
    queryClass->addMethod(QStringLiteral("Next"), 0, ScriptClass::method<Query>([](Query& q, CallArgs&) {
        ++q.position;
        return Value();
    }));
    queryClass->addMethod(
        QStringLiteral("FieldByName"), 1, ScriptClass::method<Query>([](Query& q, CallArgs&) {
            // The field name is not used: the shared field is filled with the current row, or with
            // an empty string once past the last row.
            q.field->value = q.rows.value(q.position);
            return Value(Ptr<ScriptObject>(q.field));
        }));
    e.engine.registerClass(fieldClass);
    e.engine.registerClass(queryClass);
    QStringList lines = e.runMain(QStringLiteral(R"(
var q: TvxQuery;
    nombres: string;
begin
  q := TvxQuery.Create;
  try
    q.SQL.Clear;
    q.SQL.Add('select nombre');
    q.SQL.Add('from cliente');
    q.Open;
    while not q.Eof do
    begin
      if nombres <> '' then nombres := nombres + ', ';
      nombres := nombres + q.FieldByName('nombre').AsString;
      q.Next;
    end;
    WriteLn(nombres);
  finally
    q.Destroy;
  end;
end.
)"));
    EXPECT_EQ(lines, QStringList { QStringLiteral("Ana, Luis") });
    // The list's text ends every line with CR LF, the last one included.
    EXPECT_EQ(executed, QStringLiteral("select nombre\r\nfrom cliente\r\n"));
    // q.Destroy in the finally block reached onFree.
    EXPECT_TRUE(freed);
}

TEST(ScriptHost, PropertyErrorsAndFreedObjects)
{
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        { "t.RecordCount := 3;", "Property TTable.RecordCount is read only" },
        { "t.Nothing;", "Method or property 'Nothing' not found in class TTable" },
        { "t.Fail;", "Campo no existe: X" },
        { "t.Free; t.LoadFromString('x');", "Object already freed: TTable.LoadFromString" },
        { "t := nil; t.Fail;", "Invalid object reference (nil) using Fail" },
        { "t.LoadFromString;", "Wrong number of arguments for TTable.LoadFromString" },
    };
    for (const Case& c : cases) {
        // A fresh engine per case, so a freed or nil t does not carry over to the next case.
        ScriptEngine e;
        e.registerClass(tableClass());
        e.setSource(QStringLiteral("var t: TTable;\nbegin\n  t := TTable.Create;\n  %1\nend.")
                        .arg(QLatin1String(c.body)));
        try {
            e.run();
            // ADD_FAILURE rather than FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.body << ": no error";
        } catch (const ScriptError& err) {
            EXPECT_EQ(err.message().toStdString(), c.message) << c.body;
            EXPECT_EQ(err.line(), 4) << c.body;
        }
    }
}

TEST(ScriptHost, NamedObjectsAreReachedByNameAndCanBeReplaced)
{
    test::RecordingEngine e;
    auto cls = tableClass();
    e.engine.registerClass(cls);
    Ptr<Table> first(new Table(cls.get()));
    first->rows = { QStringLiteral("uno") };
    e.engine.registerObject(QStringLiteral("ConjuntoDeDatos"), first);
    e.engine.setSource(QStringLiteral("procedure Show; begin WriteLn(ConjuntoDeDatos.Rows[0]); end;"));
    e.engine.runRoutine(QStringLiteral("Show"));
    Ptr<Table> second(new Table(cls.get()));
    second->rows = { QStringLiteral("dos") };
    // Registering again under a name that differs only in case replaces the object; the next run
    // of Show, from the same source, reads "dos".
    e.engine.registerObject(QStringLiteral("conjuntodedatos"), second);
    e.engine.runRoutine(QStringLiteral("Show"));
    EXPECT_EQ(e.lines, QStringList({ QStringLiteral("uno"), QStringLiteral("dos") }));
}

TEST(ScriptHost, HostListsAreStringListObjects)
{
    ScriptEngine e;
    auto strings = e.findClass(QStringLiteral("TStrings"));
    ASSERT_TRUE(strings);
    // A host-made list of the built-in TStrings class. The script's Clear and Add change its items
    // directly.
    Ptr<StringListObject> sql(new StringListObject(strings.get()));
    e.registerObject(QStringLiteral("SQL"), sql);
    e.setSource(QStringLiteral("begin SQL.Clear; SQL.Add('select 1'); SQL.Add('from dual'); end."));
    e.run();
    EXPECT_EQ(sql->items, QStringList({ QStringLiteral("select 1"), QStringLiteral("from dual") }));
}

TEST(ScriptHost, RoutinesByNameWithArgumentsAndResult)
{
    ScriptEngine e;
    e.setSource(QStringLiteral(R"(
function ObtenerSentenciaParaSeleccionar(Campo: string): string;
begin
  Result := 'select Id from ' + Campo;
end;
procedure CamposReferenciaAsignarValor(Campo: string; Id: Integer);
begin
end;
procedure ClickConjuntoDeDatos;
begin
end;
)"));
    EXPECT_EQ(
        e.runRoutine(QStringLiteral("ObtenerSentenciaParaSeleccionar"), { Value(QStringLiteral("cliente")) })
            .toString(),
        QStringLiteral("select Id from cliente"));
    // A procedure returns an empty Value.
    EXPECT_TRUE(
        e.runRoutine(QStringLiteral("CamposReferenciaAsignarValor"), { Value(QStringLiteral("c")), Value(3) })
            .isEmpty());

    struct HasCase {
        const char* name;
        bool declared;
    };
    // hasRoutine ignores case and matches whole names only ("ClickConjunto" is false). It is also
    // false for CamposReferenciaAsignarValor, which is declared but takes parameters.
    const HasCase cases[] = { { "ClickConjuntoDeDatos", true }, { "clickconjuntodedatos", true },
        { "CamposReferenciaAsignarValor", false }, { "ClickBoton1", false }, { "ClickConjunto", false } };
    for (const HasCase& c : cases)
        EXPECT_EQ(e.hasRoutine(QLatin1String(c.name)), c.declared) << c.name;

    try {
        e.runRoutine(QStringLiteral("ClickBoton1"));
        FAIL() << "no error";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.message(), QStringLiteral("routine not found: ClickBoton1"));
    }
    // One argument where two are declared throws a ScriptError.
    EXPECT_THROW(e.runRoutine(QStringLiteral("CamposReferenciaAsignarValor"), { Value(1) }), ScriptError);
}

TEST(ScriptHost, ANameOnlyInACommentIsNoRoutine)
{
    ScriptEngine e;
    // A name that appears only inside a comment is not taken as a declaration.
    e.setSource(QStringLiteral("// ClickConjuntoDeDatos;\nprocedure Other; begin end;"));
    EXPECT_FALSE(e.hasRoutine(QStringLiteral("ClickConjuntoDeDatos")));
}

TEST(ScriptHost, ReEntrantRunsShareTheProgramAndItsGlobals)
{
    test::RecordingEngine e;
    // A host function that, like a control change event, runs another routine of the same engine.
    e.engine.registerFunction(QStringLiteral("CambiarValor"), 1, false, [&](CallArgs& a) {
        e.engine.runRoutine(QStringLiteral("CambioCampo1"), { a[0] });
        return Value();
    });
    e.engine.setSource(QStringLiteral(R"(
var Nivel: Integer;
procedure CambioCampo1(v: Integer);
begin
  Nivel := Nivel + 1;
  WriteLn('cambio ', v, ' nivel ', Nivel);
  if v > 0 then CambiarValor(v - 1);
end;
procedure ClickBoton1;
var local: string;
begin
  local := 'antes';
  CambiarValor(2);
  WriteLn(local, ' ', Nivel);
end;
)"));
    e.engine.runRoutine(QStringLiteral("ClickBoton1"));
    // Each nested run adds to the shared global Nivel (1, 2, 3). ClickBoton1's local still holds
    // "antes" once the nested runs return.
    EXPECT_EQ(e.lines,
        QStringList({ QStringLiteral("cambio 2 nivel 1"), QStringLiteral("cambio 1 nivel 2"),
            QStringLiteral("cambio 0 nivel 3"), QStringLiteral("antes 3") }));
    // Running state ends only when the outermost run returns.
    EXPECT_FALSE(e.engine.isRunning());
}

TEST(ScriptHost, ReplacingTheSourceDuringARunKeepsTheRunningProgram)
{
    test::RecordingEngine e;
    // Reload replaces the source mid-run and runs the new Run. The outer call still finishes the
    // old program, so "old again" follows.
    e.engine.registerFunction(QStringLiteral("Reload"), 0, false, [&](CallArgs&) {
        e.engine.setSource(QStringLiteral("procedure Run; begin WriteLn('new'); end;"));
        e.engine.runRoutine(QStringLiteral("Run"));
        return Value();
    });
    e.engine.setSource(
        QStringLiteral("procedure Run; begin WriteLn('old'); Reload; WriteLn('old again'); end;"));
    e.engine.runRoutine(QStringLiteral("Run"));
    EXPECT_EQ(
        e.lines, QStringList({ QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("old again") }));
}

TEST(ScriptHost, RunningStateAndPendingOutput)
{
    test::RecordingEngine e;
    QList<bool> running;
    e.engine.registerFunction(QStringLiteral("Probe"), 0, false, [&](CallArgs&) {
        // Records isRunning as seen from inside a run.
        running << e.engine.isRunning();
        return Value();
    });
    // Text written without an end of line reaches the output when the run ends, also on error.
    EXPECT_THROW(
        e.runMain(QStringLiteral("begin Probe; Write('partial'); raise Exception.Create('x'); end.")),
        ScriptError);
    // 'partial' was written with Write and no end of line before the raise, yet it still arrives
    // as a line.
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("partial") });
    EXPECT_EQ(running, QList<bool> { true });
    EXPECT_FALSE(e.engine.isRunning());
}

// A control whose OnClick property keeps whatever the script assigns.
class Button : public ScriptObject {
public:
    using ScriptObject::ScriptObject;
    // Holds whatever Value the script assigns, including a routine reference.
    Value onClick;
};

TEST(ScriptHost, ScriptsHandTheirRoutinesToEventProperties)
{
    test::RecordingEngine e;
    auto cls = std::make_shared<ScriptClass>(QStringLiteral("TButton"));
    cls->addProperty(QStringLiteral("OnClick"),
        ScriptClass::getter<Button>([](Button& b) { return b.onClick; }),
        ScriptClass::setter<Button>([](Button& b, const Value& v) { b.onClick = v; }));
    e.engine.registerClass(cls);
    Ptr<Button> button1(new Button(cls.get())), button2(new Button(cls.get()));
    e.engine.registerObject(QStringLiteral("Boton1"), button1);
    e.engine.registerObject(QStringLiteral("Boton2"), button2);
    e.engine.setSource(QStringLiteral(R"(
procedure MiClick(Sender: TObject);
begin
  WriteLn('click ', Sender = Boton1);
end;
function Etiqueta: string;
begin
  Result := 'llamada';
end;
procedure Conectar;
var texto: string;
begin
  Boton1.OnClick := MiClick;
  Boton2.OnClick := @MiClick;
  texto := Etiqueta;  // a function named alone is still a call
  WriteLn(texto, ' ', Assigned(Boton1.OnClick));
  Boton1.OnClick(Boton2);  // scripts may run a handler too
end;
)"));
    // Conectar stores MiClick with and without @, calls Etiqueta named alone, and runs Boton1's
    // handler with Boton2 as Sender, which writes "click False".
    e.engine.runRoutine(QStringLiteral("Conectar"));
    ASSERT_TRUE(ScriptEngine::isHandler(button1->onClick));
    ASSERT_TRUE(ScriptEngine::isHandler(button2->onClick));
    EXPECT_FALSE(ScriptEngine::isHandler(Value(1)));
    // runHandler calls the stored routine with the given arguments; Sender = Boton1 is True only
    // for button1.
    e.engine.runHandler(button1->onClick, { Value(Ptr<ScriptObject>(button1)) });
    e.engine.runHandler(button2->onClick, { Value(Ptr<ScriptObject>(button2)) });
    EXPECT_EQ(e.lines,
        QStringList({ QStringLiteral("llamada True"), QStringLiteral("click False"),
            QStringLiteral("click True"), QStringLiteral("click False") }));

    // A stored handler belongs to the program it came from. After the source is replaced, it fails
    // with "routine not found", even though the new source declares a MiClick of the same shape.
    e.engine.setSource(QStringLiteral("procedure MiClick(Sender: TObject); begin end;"));
    try {
        e.engine.runHandler(button1->onClick, { Value() });
        FAIL() << "a handler of the replaced source ran";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.message(), QStringLiteral("routine not found: MiClick"));
    }
}

TEST(ScriptHost, EnginesSideBySideShareNothing)
{
    // Each engine has its own globals and its own registered functions. In a, x goes 1 then 2, and
    // each line ends with Only's 1, giving "11" and "21". In b, x is 10.
    test::RecordingEngine a, b;
    a.engine.registerFunction(QStringLiteral("Only"), 0, true, [](CallArgs&) { return Value(1); });
    a.engine.setSource(
        QStringLiteral("var x: Integer; procedure P; begin x := x + 1; WriteLn(x, Only); end;"));
    b.engine.setSource(QStringLiteral("var x: Integer; procedure P; begin x := x + 10; WriteLn(x); end;"));
    a.engine.runRoutine(QStringLiteral("P"));
    b.engine.runRoutine(QStringLiteral("P"));
    a.engine.runRoutine(QStringLiteral("P"));
    EXPECT_EQ(a.lines, QStringList({ QStringLiteral("11"), QStringLiteral("21") }));
    EXPECT_EQ(b.lines, QStringList({ QStringLiteral("10") }));
    b.engine.setSource(QStringLiteral("begin Only; end."));
    // Only was registered on a alone, so b's program fails.
    EXPECT_THROW(b.engine.run(), ScriptError);
}

// Records each dialog call as text. messageDlg answers with mrNo, and inputBox always reports OK
// with "typed".
class FakeDialogs : public ScriptDialogs {
public:
    QStringList shown;
    int answer = DialogCodes::mrNo;
    void showMessage(const QString& text) override { shown << QStringLiteral("msg:") + text; }
    int messageDlg(const QString& text, int type, int buttons) override
    {
        shown << QStringLiteral("dlg:%1:%2:%3").arg(text).arg(type).arg(buttons);
        return answer;
    }
    bool inputBox(const QString&, const QString& prompt, QString& value) override
    {
        shown << QStringLiteral("input:") + prompt;
        value = QStringLiteral("typed");
        return true;
    }
};

class FakeCursor : public ScriptCursor {
public:
    QList<int> set;
    // Returns the last value set, or 0 before any has been set.
    int cursor() const override { return set.isEmpty() ? 0 : set.last(); }
    void setCursor(int c) override { set << c; }
};

TEST(ScriptHost, DialogsAndCursorGoThroughTheServices)
{
    test::RecordingEngine e;
    FakeDialogs dialogs;
    FakeCursor cursor;
    e.engine.setDialogs(&dialogs);
    // ShowMessage, MessageDlg, InputBox and Screen.Cursor in scripts reach these services rather
    // than real dialogs.
    e.engine.setCursor(&cursor);
    QStringList lines = e.runMain(QStringLiteral(R"(
begin
  Screen.Cursor := crHourGlass;
  ShowMessage('hola');
  if MessageDlg('¿Borrar?', mtConfirmation, [mbYes, mbNo], 0) = mrNo then WriteLn('no');
  WriteLn(InputBox('T', 'Nombre', 'x'));
  Screen.Cursor := crDefault;
end.
)"));
    EXPECT_EQ(lines, QStringList({ QStringLiteral("no"), QStringLiteral("typed") }));
    // The message type and the button set reach messageDlg as integers, recorded after the text.
    EXPECT_EQ(dialogs.shown,
        QStringList({ QStringLiteral("msg:hola"), QStringLiteral("dlg:¿Borrar?:3:3"),
            QStringLiteral("input:Nombre") }));
    // The two cursor assignments reach setCursor in script order.
    EXPECT_EQ(cursor.set, QList<int>({ -11, 0 }));
}

TEST(ScriptHost, CompleteEvaluationRunsBothOperands)
{
    test::RecordingEngine e;
    int calls = 0;
    // Side counts its calls and returns its argument unchanged.
    e.engine.registerFunction(QStringLiteral("Side"), 1, true, [&](CallArgs& a) {
        ++calls;
        return Value(a.boolean(0));
    });
    struct Case {
        const char* expr;
        const char* result;
    };
    const Case cases[] = { { "Side(False) and Side(True)", "False" }, { "Side(True) or Side(False)", "True" },
        { "(Side(False) and Side(True)) or Side(False)", "False" },
        { "not Side(True) and Side(True)", "False" } };
    for (const Case& c : cases) {
        calls = 0;
        // The expected call count is the number of "Side(" in the expression, so every operand
        // must run even when the first already decides the result, as in "Side(False) and
        // Side(True)".
        int expected = QString::fromLatin1(c.expr).count(QStringLiteral("Side("));
        QStringList lines = e.runMain(QStringLiteral("begin WriteLn(%1); end.").arg(QLatin1String(c.expr)));
        EXPECT_EQ(lines, QStringList { QLatin1String(c.result) }) << c.expr;
        EXPECT_EQ(calls, expected) << c.expr;
    }
}

} // namespace
} // namespace corvel::script
