/*
 * Exercises the script host TFrmEjecutarScript end to end. Each test loads Pascal-like source with
 * setCode, runs a routine by name with RunRoutine, and checks the printed lines, the shared
 * PControl globals, the recording dialogs, data sets and the document page the host exposes. The
 * ScriptHost fixture resets PControl before and after each test, since scripts read and write it
 * directly, and routes WriteLn into a list that run() clears and returns. Data sets are MemTable
 * or TvxQuery objects registered under a name the script can use. Errors raised inside scripts
 * reach C++ as ScriptError carrying the routine's name.
 */
#include "ScriptHostSupport.h"

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "runtime/DocumentPage.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/SkippedMidnights.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using script::ScriptError;
using script::Value;

namespace {

class ScriptHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PControl is process-wide and scripts write to it, so each test starts from its reset
        // state.
        resetPControl();
        // Message boxes raised by scripts land in dialogs.messages instead of a real window.
        host.setDialogs(&dialogs);
        host.Scripter().setOutput([this](const QString& line) { output << line; });
    }
    void TearDown() override { resetPControl(); }

    QStringList run(const QString& source, const QString& routine = QStringLiteral("Go"))
    {
        // Returns only this run's lines, not those of earlier runs in the same test.
        output.clear();
        host.setCode(source);
        host.RunRoutine(routine);
        return output;
    }

    TFrmEjecutarScript host;
    test::RecordingDialogs dialogs;
    QStringList output;
};

// Records caption changes made from a script through Pagina, and starts with a known caption to
// read.
class FakePage : public DocumentPage {
public:
    QString caption = QStringLiteral("Ventas");
    QString Caption() const override { return caption; }
    void setCaption(const QString& c) override { caption = c; }
};

} // namespace

TEST_F(ScriptHost, PivotalIdEmpleadoIsTheGlobalItself)
{
    // The script reads 41 and adds one. The 42 seen afterwards shows vxPivotalIdEmpleado is bound
    // to the global itself, not to a copy.
    PControl.PivotalIdEmpleado = 41;
    EXPECT_EQ(run(QStringLiteral("procedure Go; begin WriteLn(vxPivotalIdEmpleado); vxPivotalIdEmpleado := "
                                 "vxPivotalIdEmpleado + 1; end;")),
        QStringList { QStringLiteral("41") });
    EXPECT_EQ(PControl.PivotalIdEmpleado, 42);
}

TEST_F(ScriptHost, SiEvaluatesEveryOperandOfItsCondition)
{
    // Marca counts its calls in n. For False and True both operands run (n = 2) although the first
    // already decides the and, so SI gives 2. True or False likewise gives 1 with n = 2, and SI's
    // result works in arithmetic: 10 + 1 = 11.
    const QString source = QStringLiteral(R"(
var n: Integer;
function Marca(b: Boolean): Boolean; begin n := n + 1; Result := b; end;
procedure Go;
begin
  n := 0; WriteLn(SI(Marca(False) and Marca(True), 1, 2), ' ', n);
  n := 0; WriteLn(SI(Marca(True) or Marca(False), 1, 2), ' ', n);
  WriteLn(SI(3 > 2, 10, 20) + 1);
end;
)");
    EXPECT_EQ(
        run(source), (QStringList { QStringLiteral("2 2"), QStringLiteral("1 2"), QStringLiteral("11") }));
}

TEST_F(ScriptHost, CallbackTextsAreSentOnlyWhenACallbackIsSet)
{
    const QString source = QStringLiteral(
        "procedure Go; begin WriteLn(vxMostrarConjuntoDeDatos(12)); vxMostrarMensaje('Listo'); end;");
    // Without a callback, vxMostrarConjuntoDeDatos still returns 0 and vxMostrarMensaje sends
    // nothing.
    EXPECT_EQ(run(source), QStringList { QStringLiteral("0") });

    QStringList sent;
    // The callback gets one request text per call, in call order, each written as
    // accion=...;key=value.
    host.setCallBack([&](const QString& t) { sent << t; });
    EXPECT_EQ(run(source), QStringList { QStringLiteral("0") });
    EXPECT_EQ(sent,
        (QStringList { QStringLiteral("accion=MostrarConjuntoDeDatos;Id=12"),
            QStringLiteral("accion=MostrarMensaje;Mensaje=Listo") }));
}

TEST_F(ScriptHost, AsignarVariableRewritesTheVariablesSorted)
{
    // Starts with two items, so the script both inserts a new name in sorted place and removes
    // Zona by giving it an empty value.
    PControl.Variables = QStringLiteral("IdRegistro=3;Zona=Sur;");
    run(QStringLiteral(
        "procedure Go; begin vxAsignarVariable('Anio', '2024'); vxAsignarVariable('Zona', ''); end;"));
    EXPECT_EQ(PControl.Variables, QStringLiteral("Anio=2024;IdRegistro=3;"));
}

TEST_F(ScriptHost, DateLiteralsConnectionParametersAndSelection)
{
    // With these two globals set, vxObtenerParametrosDeConexion(1) in the script prints the text
    // held in ParametrosConexionOD.
    PControl.ModeloNegocioLocal = true;
    PControl.ParametrosConexionOD = QStringLiteral("<Parametros_conexion/>");
    // MSSQL dates become yyyyMMdd digits. MYSQL datetimes go through str_to_date with unpadded
    // fields and the milliseconds dropped. vxSeleccionarRegistro prints 0 here and shows its
    // statement through the dialogs.
    EXPECT_EQ(run(QStringLiteral(R"(
procedure Go;
begin
  WriteLn(vxFecha2SQLString(EncodeDate(2023, 3, 4), 'MSSQL'));
  WriteLn(vxFechaHora2SQLString(EncodeDate(2023, 3, 4) + EncodeTime(10, 5, 7, 42), 'MYSQL'));
  WriteLn(vxObtenerParametrosDeConexion(1));
  WriteLn(vxSeleccionarRegistro('select * from cliente'));
end;
)")),
        (QStringList { QStringLiteral("20230304"),
            QStringLiteral("str_to_date('2023-3-4 10:5:7', '%Y-%m-%d %H:%i:%s')"),
            QStringLiteral("<Parametros_conexion/>"), QStringLiteral("0") }));
    EXPECT_EQ(dialogs.messages, QStringList { QStringLiteral("Sentencia:[select * from cliente]") });
}

// Scripts count days on the wall clock: the days whose midnight the zone skips are dates like any
// other, read from fields, written to them and turned into SQL literals.
TEST_F(ScriptHost, SkippedMidnightDatesThroughScripts)
{
    // Checks the zone setting this test relies on before the listed days are used.
    test::expectZoneSkipsMidnightsWhenSet();
    MemTable record;
    record.addField(QStringLiteral("Dia"), FieldKind::Date);
    record.addField(QStringLiteral("Momento"), FieldKind::DateTime);
    record.addField(QStringLiteral("Copia"), FieldKind::Date);
    record.open();
    QStringList expected;
    // Each day whose midnight the zone skips becomes a row: the date, the wall-clock start of that
    // day, and an empty Copia field that the script fills.
    for (const QDate& day : test::skippedMidnights()) {
        record.append();
        record.fieldByName(QStringLiteral("Dia")).setValue(day);
        record.fieldByName(QStringLiteral("Momento")).setValue(WallClock::at(day));
        record.post();
        const QString dmy = day.toString(QStringLiteral("dd/MM/yyyy"));
        const QString digits = day.toString(QStringLiteral("yyyyMMdd"));
        // Per row, the script prints the date three times as dd/MM/yyyy, then the MSSQL literals:
        // the date's digits, and the same digits with a zero time, because WallClock::at gives the
        // start of the wall-clock day.
        expected << QStringLiteral("%1 %1 %1 %2 %2 00:00:00.000").arg(dmy, digits);
    }
    // The script reaches this table as ConjuntoDeDatos.
    host.setDataSet(&record, QStringLiteral("ConjuntoDeDatos"));
    // The last two lines come from a date built inside the script, outside the table.
    expected << QStringLiteral("20230903") << QStringLiteral("20230903 00:00:00.000");
    EXPECT_EQ(run(QStringLiteral(R"(
procedure Go;
var d: TDateTime;
begin
  with ConjuntoDeDatos do
  begin
    First;
    while not Eof do
    begin
      d := FieldByName('Dia').AsDateTime;
      WriteLn(DateToStr(d), ' ', DateTimeToStr(FieldByName('Momento').Value), ' ',
        DateToStr(FieldByName('Dia').Value), ' ', vxFecha2SQLString(d, 'MSSQL'), ' ',
        vxFechaHora2SQLString(FieldByName('Momento').AsDateTime, 'MSSQL'));
      Edit;
      FieldByName('Copia').AsDateTime := EncodeDate(YearOf(d), MonthOf(d), DayOf(d));
      Post;
      Next;
    end;
  end;
  WriteLn(vxFecha2SQLString(EncodeDate(2023, 9, 3), 'MSSQL'));
  WriteLn(vxFechaHora2SQLString(EncodeDate(2023, 9, 3), 'MSSQL'));
end;
)")),
        expected);
    // Copia, rebuilt in the script from year, month and day, must hold each row's original date.
    for (int row = 0; row < test::skippedMidnights().size(); ++row)
        EXPECT_EQ(record.value(row, 3).toDate(), test::skippedMidnights().at(row)) << row;
}

TEST_F(ScriptHost, ExisteMetodoNeedsTheNameWithItsSemicolonAndADeclaredRoutine)
{
    struct Case {
        const char* source;
        bool exists;
    };
    // ExisteMetodo needs the exact text ClickConjuntoDeDatos; (case included) and a compiled
    // routine of that name without parameters. A space before the semicolon, or lower case, fails
    // the text test. A comment holding the text with no such routine, a longer name, or a routine
    // that takes a parameter fails the second test.
    const Case cases[] = {
        { "procedure ClickConjuntoDeDatos;\nbegin\nend;", true },
        { "{ ClickConjuntoDeDatos; }\nprocedure ClickConjuntoDeDatos;\nbegin\nend;", true },
        // The text test alone decides these.
        { "procedure ClickConjuntoDeDatos ;\nbegin\nend;", false },
        { "procedure clickconjuntodedatos;\nbegin\nend;", false },
        // The text is there, but no such routine is declared.
        { "// ClickConjuntoDeDatos;\nprocedure Otra;\nbegin\nend;", false },
        { "procedure DobleClickConjuntoDeDatos;\nbegin\nend;", false },
        { "procedure ClickConjuntoDeDatos(x: Integer);\nbegin\nend;\n{ ClickConjuntoDeDatos; }", false },
    };
    for (const Case& c : cases) {
        TFrmEjecutarScript h;
        h.setCode(QString::fromUtf8(c.source));
        EXPECT_EQ(h.ExisteMetodo(QStringLiteral("ConjuntoDeDatos"), QStringLiteral("Click")), c.exists)
            << c.source;
    }
    TFrmEjecutarScript noCode;
    // No code at all gives false rather than an error.
    EXPECT_FALSE(noCode.ExisteMetodo(QStringLiteral("ConjuntoDeDatos"), QStringLiteral("Click")));
    // A script that does not compile says so instead of hiding its routine.
    TFrmEjecutarScript broken;
    // x := ; cannot compile, so ExisteMetodo throws instead of returning false.
    broken.setCode(QStringLiteral("procedure ClickConjuntoDeDatos;\nbegin\n  x := ;\nend;"));
    EXPECT_THROW(
        broken.ExisteMetodo(QStringLiteral("ConjuntoDeDatos"), QStringLiteral("Click")), ScriptError);
}

TEST_F(ScriptHost, RoutinesRunByNameWithArgumentsAndResults)
{
    host.setCode(QStringLiteral("function Suma(a, b: Integer): Integer; begin Result := a + b; end;\n"
                                "procedure Nada; begin end;"));
    // Arguments go as Value objects in declaration order: 2 + 40 = 42.
    EXPECT_EQ(host.RunRoutine(QStringLiteral("Suma"), { Value(2), Value(40) }).toInt(), 42);
    // A procedure's result is an empty Value, and an unknown name throws.
    EXPECT_TRUE(host.RunRoutine(QStringLiteral("Nada")).isEmpty());
    EXPECT_THROW(host.RunRoutine(QStringLiteral("NoExiste")), ScriptError);
    // An empty text keeps the script that was loaded.
    host.setCode(QString());
    // The previously loaded Suma still runs: 1 + 1 = 2.
    EXPECT_EQ(host.RunRoutine(QStringLiteral("Suma"), { Value(1), Value(1) }).toInt(), 2);
}

TEST_F(ScriptHost, CreatedObjectsAllCarryTheNameVxQuery1AndStaySeparate)
{
    // Every TvxQuery and TvxTable created in a script reports the Name vxQuery1, yet each keeps
    // its own SQL.
    EXPECT_EQ(run(QStringLiteral(R"(
procedure Go;
var a, b: TvxQuery; t: TvxTable;
begin
  a := TvxQuery.Create; b := TvxQuery.Create; t := TvxTable.Create;
  a.SQL := 'select 1'; b.SQL := 'select 2';
  WriteLn(a.Name, ' ', b.Name, ' ', t.Name, ' ', a.SQL, ' ', b.SQL);
  a.Destroy; b.Destroy; t.Destroy;
end;
)")),
        QStringList { QStringLiteral("vxQuery1 vxQuery1 vxQuery1 select 1 select 2") });
}

TEST_F(ScriptHost, ConjuntoDeDatosIsReachedByNameWithFieldsAndCursor)
{
    MemTable record;
    record.addField(QStringLiteral("Nombre"), FieldKind::Text, 40);
    record.addField(QStringLiteral("Monto"), FieldKind::Double);
    record.addField(QStringLiteral("Alta"), FieldKind::Date);
    record.addField(QStringLiteral("Activo"), FieldKind::Bool);
    record.open();
    record.append();
    record.fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Ana"));
    record.post();
    host.setDataSet(&record, QStringLiteral("ConjuntoDeDatos"));
    // Expected lines: the name, one row, the browse state and a null Monto; dsEdit after Edit.
    // Append followed by Cancel adds no row, so the loop prints two rows, the second with an empty
    // Monto and a null Alta. Delete on the last row leaves a count of 1.
    EXPECT_EQ(run(QStringLiteral(R"(
procedure Go;
var f: TField;
begin
  with ConjuntoDeDatos do
  begin
    WriteLn(Name, ' ', RecordCount, ' ', State = dsBrowse, ' ', FieldByName('Monto').IsNull);
    Edit;
    FieldByName('Monto').AsFloat := 12.5;
    FieldByName('Alta').AsDateTime := EncodeDate(2024, 2, 29);
    FieldByName('Activo').Value := True;
    WriteLn(State = dsEdit);
    Post;
    Append;
    FieldByName('Nombre').Value := 'Luis';
    Post;
    Append;
    Cancel;
    First;
    while not Eof do
    begin
      f := FieldByName('Nombre');
      WriteLn(f.AsString, ' ', FieldByName('Monto').AsString, ' ', VarIsNull(FieldByName('Alta').Value));
      Next;
    end;
    Last;
  end;
  // Inside "with", the standard Delete(text, index, count) would win over the method.
  ConjuntoDeDatos.Delete;
  WriteLn(ConjuntoDeDatos.RecordCount);
end;
)")),
        (QStringList { QStringLiteral("ConjuntoDeDatos 1 True True"), QStringLiteral("True"),
            QStringLiteral("Ana 12.5 False"), QStringLiteral("Luis  True"), QStringLiteral("1") }));
    // The first row kept the date and flag set in edit mode, because Delete removed the second
    // row.
    EXPECT_EQ(record.value(0, 3).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(record.value(0, 4).toBool(), true);
}

TEST_F(ScriptHost, FieldAndDataSetErrorsReachTheCaller)
{
    MemTable record;
    record.addField(QStringLiteral("Nombre"), FieldKind::Text);
    record.open();
    host.setDataSet(&record, QStringLiteral("Registro"));
    // Each body must throw a ScriptError naming Go. An empty message only requires that an error
    // is raised, since every text contains the empty text.
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        { "Registro.FieldByName('Falta');", "No existe el campo" },
        { "Registro.FieldByName('Nombre').AsString := 'x';", "" }, // not in edit mode
        { "TvxQuery.Create.FieldByName('x');", "" }, // a query that never ran
    };
    for (const auto& c : cases) {
        // Each case is wrapped in its own Go and compiled anew.
        host.setCode(QStringLiteral("procedure Go; begin %1 end;").arg(QString::fromUtf8(c.body)));
        try {
            host.RunRoutine(QStringLiteral("Go"));
            ADD_FAILURE() << c.body;
        } catch (const ScriptError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            EXPECT_EQ(e.routine(), QStringLiteral("Go"));
        }
    }
}

TEST_F(ScriptHost, CopiarAConjuntoDeDatosNeedsAMemoryTable)
{
    const QString source = QStringLiteral(R"(
procedure Copiar(parametros: string);
var q: TvxQuery;
begin
  q := TvxQuery.Create;
  q.ParametrosConexion := parametros;
  q.SQL := 'select 7 as Id, ''siete'' as Nombre union all select 8, ''ocho''';
  q.Open;
  vxCopiarAConjuntoDeDatos(q);
  q.Destroy;
end;
)");
    QTemporaryDir dir;
    // A SQLite file in the temporary folder gives the query something to run against.
    const QString parameters
        = test::sqliteParameters(dir.filePath(QStringLiteral("copia.db")), QString(), QStringLiteral("k"));
    host.setCode(source);
    // Copiar opens a two-row query over the given connection and copies it into the host's data
    // set.
    const auto copy = [&] { host.RunRoutine(QStringLiteral("Copiar"), { Value(parameters) }); };
    // A form's host has no data set; a data-set viewer's is its query.
    EXPECT_THROW(copy(), ScriptError);
    TvxQuery query;
    // A query registered as ConjuntoDeDatos is refused, with a message giving the reason.
    host.setDataSet(&query, QStringLiteral("ConjuntoDeDatos"));
    try {
        copy();
        ADD_FAILURE() << "copied into a query";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("vxCopiarAConjuntoDeDatos: el conjunto de datos no es una tabla en memoria"));
    }

    // Another named data set is reachable but is not the copy's target.
    MemTable record;
    // RegisterDataSet adds another name without changing ConjuntoDeDatos, so the copy still
    // targets the query and fails.
    host.RegisterDataSet(&record, QStringLiteral("Registro"));
    EXPECT_THROW(copy(), ScriptError);

    MemTable memory;
    memory.addField(QStringLiteral("Viejo"), FieldKind::Text);
    // A MemTable as ConjuntoDeDatos is the only target that takes the copy.
    host.setDataSet(&memory, QStringLiteral("ConjuntoDeDatos"));
    copy();
    ASSERT_EQ(memory.rowCount(), 2);
    // The copy replaces the table's fields with the query's columns, so Viejo is gone, and the
    // rows keep the query's order.
    EXPECT_FALSE(memory.hasField(QStringLiteral("Viejo")));
    EXPECT_EQ(
        memory.value(1, memory.fieldIndex(QStringLiteral("Nombre"))).toString(), QStringLiteral("ocho"));
}

TEST_F(ScriptHost, PaginaIsTheDocumentTab)
{
    FakePage page;
    // Pagina in scripts is this page: reading Caption returns its text, and assigning to it calls
    // setCaption.
    host.setPage(&page);
    EXPECT_EQ(run(QStringLiteral(
                  "procedure Go; begin WriteLn(Pagina.Caption); Pagina.Caption := 'Ventas 2024'; end;")),
        QStringList { QStringLiteral("Ventas") });
    EXPECT_EQ(page.caption, QStringLiteral("Ventas 2024"));
}
