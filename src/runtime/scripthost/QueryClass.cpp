/*
 * Builds the TvxQuery script class, whose members unwrap a QueryObject and forward to its
 * TvxQuery. FieldByName and DataSet hand out FieldObject and DataSetObject wrappers. These keep
 * the query object alive and look up its current rows at each use.
 */
#include "platform/core/CorvelError.h"
#include "runtime/scripthost/DataSetObject.h"
#include "runtime/scripthost/FieldObject.h"
#include "runtime/scripthost/QueryObject.h"
#include "runtime/scripthost/ScriptClasses.h"

namespace corvel {

using script::CallArgs;
using script::Ptr;
using script::ScriptClass;
using script::ScriptObject;
using script::Value;

namespace {

// Registers a method with no arguments that runs action on the query and returns an empty Value.
template <class F> void queryMethod(ScriptClass& c, const char* name, F action)
{
    c.addMethod(QLatin1String(name), 0, ScriptClass::method<QueryObject>([action](QueryObject& q, CallArgs&) {
        action(q.query());
        return Value();
    }));
}

} // namespace

std::shared_ptr<ScriptClass> tvxQueryClass(const HelperClassesPtr& aux)
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TvxQuery"));
    // No owner, so every query a script makes carries the same component name.
    c->addClassMethod(QStringLiteral("Create"), 0, [](const ScriptClass& cls, CallArgs&) {
        // Create takes no arguments and gives each QueryObject a new TvxQuery of its own.
        return Value(
            Ptr<ScriptObject>(new QueryObject(&cls, new TvxQuery, true, QStringLiteral("vxQuery1"))));
    });
    queryMethod(*c, "Open", [](TvxQuery& q) { q.Open(); });
    queryMethod(*c, "Close", [](TvxQuery& q) { q.Close(); });
    queryMethod(*c, "ExecSQL", [](TvxQuery& q) { q.ExecSQL(); });
    queryMethod(*c, "First", [](TvxQuery& q) { q.First(); });
    queryMethod(*c, "Last", [](TvxQuery& q) { q.Last(); });
    queryMethod(*c, "Next", [](TvxQuery& q) { q.Next(); });
    queryMethod(*c, "Prior", [](TvxQuery& q) { q.Prior(); });
    c->addMethod(
        QStringLiteral("SetConnection"), 1, ScriptClass::method<QueryObject>([](QueryObject& q, CallArgs& a) {
            q.query().EstablecerConexion(int(a.integer(0)));
            return Value();
        }));
    c->addMethod(QStringLiteral("FieldByName"), 1,
        ScriptClass::method<QueryObject>([aux](QueryObject& q, CallArgs& a) {
            const QString name = a.string(0);
            q.query().FieldByName(name); // raises for an unknown name now, not at first use
            // The FieldObject keeps this query object alive through a Ptr and resolves
            // FieldByName(name) again at each access, so it reads the new rows after the query
            // runs again.
            QueryObject* owner = &q;
            return Value(Ptr<ScriptObject>(new FieldObject(aux->field, Ptr<ScriptObject>(owner),
                [owner, name] { return owner->query().FieldByName(name); })));
        }));
    c->addProperty(QStringLiteral("Eof"),
        ScriptClass::getter<QueryObject>([](QueryObject& q) { return Value(q.query().Eof()); }));
    c->addProperty(QStringLiteral("RecordCount"),
        ScriptClass::getter<QueryObject>([](QueryObject& q) { return Value(q.query().RecordCount()); }));
    c->addProperty(QStringLiteral("CommandTimeout"),
        ScriptClass::getter<QueryObject>([](QueryObject& q) { return Value(q.query().CommandTimeOut()); }),
        ScriptClass::setter<QueryObject>(
            [](QueryObject& q, const Value& v) { q.query().setCommandTimeOut(int(v.toInt())); }));
    c->addProperty(QStringLiteral("SQL"),
        ScriptClass::getter<QueryObject>([](QueryObject& q) { return Value(q.query().SQL()); }),
        ScriptClass::setter<QueryObject>(
            [](QueryObject& q, const Value& v) { q.query().setSQL(v.toString()); }));
    c->addProperty(QStringLiteral("ParametrosConexion"), ScriptClass::getter<QueryObject>([](QueryObject& q) {
        return Value(q.query().ParametrosConexion());
    }),
        ScriptClass::setter<QueryObject>(
            [](QueryObject& q, const Value& v) { q.query().setParametrosConexion(v.toString()); }));
    c->addProperty(QStringLiteral("Name"),
        ScriptClass::getter<QueryObject>([](QueryObject& q) { return Value(q.name()); }));
    // Each read of DataSet makes a new DataSetObject. Its provider asks the query for DataSet at
    // every access and returns null once the query object is freed, so table() then raises. keep
    // holds the query object inside the provider, and the data set takes the query's name for its
    // error text.
    c->addProperty(QStringLiteral("DataSet"), ScriptClass::getter<QueryObject>([aux](QueryObject& q) {
        QueryObject* owner = &q;
        Ptr<ScriptObject> keep(owner);
        return Value(Ptr<ScriptObject>(new DataSetObject(
            aux->dataSet, aux->field,
            [owner, keep] { return owner->isFreed() ? nullptr : owner->query().DataSet(); }, q.name())));
    }));
    return c;
}

} // namespace corvel
