/*
 * Tests how a with statement resolves names when its value is a host object whose members share
 * names with standard routines. A DataSet keeps rows and one pending text. Append or Insert clears
 * the pending text and chooses the end or the front, a Field's AsString writes the pending text,
 * and Post stores it. The fixture registers both classes and exposes one DataSet as
 * ConjuntoDeDatos. The tests check that members win inside a with, that the innermost with-value
 * answers first, and that a value known only at run time decides per value.
 */
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// A data set in the manner of the program's: members named like standard routines (Delete,
// Insert, Copy, Length) and the Append / FieldByName / Post shape of stored scripts.
class DataSet : public ScriptObject {
public:
    using ScriptObject::ScriptObject;
    // Stored rows in order; `pending` holds the text AsString wrote since the last Append or
    // Insert.
    QStringList rows;
    QString pending;
    // Set by Insert, and makes Post put the pending text at index 0 instead of at the end.
    bool inserting = false;
};

class Field : public ScriptObject {
public:
    Field(const ScriptClass* cls, DataSet* owner)
        : ScriptObject(cls)
        , data(owner)
    {
    }
    // The DataSet this field came from. Every Field from FieldByName writes the same pending text,
    // and the name argument is never read.
    Ptr<ScriptObject> data;
};

struct DataSetClasses {
    std::shared_ptr<ScriptClass> dataSet = std::make_shared<ScriptClass>(QStringLiteral("TDatos"));
    std::shared_ptr<ScriptClass> field = std::make_shared<ScriptClass>(QStringLiteral("TCampo"));

    DataSetClasses()
    {
        // Downcasts the owner to reach its pending text. Fields here are made only by FieldByName,
        // which always passes a DataSet.
        auto pendingOf = [](Field& f) -> QString& { return static_cast<DataSet&>(*f.data.get()).pending; };
        field->addProperty(QStringLiteral("AsString"),
            ScriptClass::getter<Field>([=](Field& f) { return Value(pendingOf(f)); }),
            ScriptClass::setter<Field>([=](Field& f, const Value& v) { pendingOf(f) = v.toString(); }));
        // Append and Insert share this body and differ only in the captured flag.
        auto start = [](bool inserting) {
            return ScriptClass::method<DataSet>([inserting](DataSet& d, CallArgs&) {
                d.pending.clear();
                d.inserting = inserting;
                return Value();
            });
        };
        dataSet->addMethod(QStringLiteral("Append"), 0, start(false));
        dataSet->addMethod(QStringLiteral("Insert"), 0, start(true));
        dataSet->addMethod(QStringLiteral("Post"), 0, ScriptClass::method<DataSet>([](DataSet& d, CallArgs&) {
            // Inserting at rows.size() appends, so one call covers both Append and Insert.
            d.rows.insert(d.inserting ? 0 : d.rows.size(), d.pending);
            return Value();
        }));
        dataSet->addMethod(
            QStringLiteral("Delete"), 0, ScriptClass::method<DataSet>([](DataSet& d, CallArgs&) {
                // Takes no arguments and always drops the last row.
                d.rows.removeLast();
                return Value();
            }));
        dataSet->addMethod(QStringLiteral("Copy"), 0, ScriptClass::method<DataSet>([](DataSet& d, CallArgs&) {
            return Value(d.rows.join(QLatin1Char(',')));
        }));
        const ScriptClass* fieldClass = field.get();
        dataSet->addMethod(QStringLiteral("FieldByName"), 1,
            ScriptClass::method<DataSet>([fieldClass](DataSet& d, CallArgs&) {
                return Value(Ptr<ScriptObject>(new Field(fieldClass, &d)));
            }));
        dataSet->addProperty(QStringLiteral("Length"),
            ScriptClass::getter<DataSet>([](DataSet& d) { return Value(qint64(d.rows.size())); }));
    }
};

struct WithFixture {
    test::RecordingEngine e;
    DataSetClasses classes;
    Ptr<DataSet> data;

    WithFixture()
        : data(new DataSet(classes.dataSet.get()))
    {
        e.engine.registerClass(classes.field);
        e.engine.registerClass(classes.dataSet);
        e.engine.registerObject(QStringLiteral("ConjuntoDeDatos"), data);
    }
};

TEST(ScriptWith, HostObjectMembersHideStandardRoutinesOfTheSameName)
{
    WithFixture w;
    QStringList lines = w.e.runMain(QStringLiteral(R"(
var s: string;
begin
  with ConjuntoDeDatos do
  begin
    Append; FieldByName('Nombre').AsString := 'a'; Post;
    Append; FieldByName('Nombre').AsString := 'b'; Post;
    Insert; FieldByName('Nombre').AsString := 'c'; Post;
    Delete;
    WriteLn(Length, ' ', Copy);
    s := LowerCase(UpperCase(Copy)) + IntToStr(Length);  // not members: the standard routines
    WriteLn(s);
  end;
  WriteLn(Length('abc'), Copy('abc', 2, 2));           // outside the with: the standard routines
end.
)"));
    // Trace: a and b are appended, then c is inserted at the front, giving c,a,b. Delete drops b,
    // so Length is 2 and Copy is 'c,a'. The case round-trip keeps 'c,a', and IntToStr(Length) adds
    // 2.
    EXPECT_EQ(lines, QStringList({ QStringLiteral("2 c,a"), QStringLiteral("c,a2"), QStringLiteral("3bc") }));
    EXPECT_EQ(w.data->rows, QStringList({ QStringLiteral("c"), QStringLiteral("a") }));
}

TEST(ScriptWith, InnermostWithValueAnswersFirst)
{
    WithFixture w;
    w.data->rows = QStringList({ QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3") });
    QStringList lines = w.e.runMain(QStringLiteral(R"(
var L: TStringList;
begin
  L := TStringList.Create;
  L.Add('x');
  L.Add('y');
  with ConjuntoDeDatos do
    with L do
    begin
      Delete(0);                  // the list's Delete(Index)
      WriteLn(Count, ' ', Length, ' ', L[0]);  // Length: only the data set has it
    end;
  with L, ConjuntoDeDatos do
    Delete;                       // the data set's, now innermost
  L.Free;
end.
)"));
    // Delete(0) under `with L` is the list's and leaves y, so Count is 1. Length exists only on
    // the data set, which has 3 rows. In `with L, ConjuntoDeDatos` the data set is innermost, so
    // Delete drops r3.
    EXPECT_EQ(lines, QStringList({ QStringLiteral("1 3 y") }));
    EXPECT_EQ(w.data->rows, QStringList({ QStringLiteral("r1"), QStringLiteral("r2") }));
}

// A with-value known only when running decides the meaning per value: its member when it has
// one, else the outer meaning, whose compile error surfaces only then.
TEST(ScriptWith, ValueKnownWhenRunningDecidesPerValue)
{
    WithFixture w;
    w.data->rows = QStringList({ QStringLiteral("r1"), QStringLiteral("r2") });
    w.e.engine.setSource(QStringLiteral(R"(
procedure Borrar(v: Variant);
begin
  with v do
    Delete;
end;

procedure BorrarDatos;
begin
  Borrar(ConjuntoDeDatos);
end;

procedure BorrarExcepcion;
begin
  Borrar(Exception.Create('x'));
end;

procedure BorrarLista;
begin
  Borrar(TStringList.Create);
end;
)"));
    // With the data set as value, Borrar's Delete is the member and drops the last row.
    w.e.engine.runRoutine(QStringLiteral("BorrarDatos"));
    EXPECT_EQ(w.data->rows, QStringList({ QStringLiteral("r1") }));

    struct Case {
        const char* routine;
        const char* message;
    };
    const Case cases[] = {
        { "BorrarExcepcion", "Not enough actual parameters for Delete" }, // no member: the text routine
        { "BorrarLista", "Wrong number of arguments for TStringList.Delete" }, // the member, even so
    };
    for (const Case& c : cases) {
        try {
            w.e.engine.runRoutine(QString::fromUtf8(c.routine));
            ADD_FAILURE() << "no error for " << c.routine;
        } catch (const ScriptError& err) {
            EXPECT_EQ(err.message(), QString::fromUtf8(c.message)) << c.routine;
            EXPECT_EQ(err.routine(), QStringLiteral("Borrar")) << c.routine;
            EXPECT_EQ(err.line(), 5) << c.routine;
        }
    }
}

} // namespace
} // namespace corvel::script
