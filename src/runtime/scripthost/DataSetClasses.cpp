/*
 * Builds the script classes TField, TDataSet and TvxTable as sets of named properties and methods.
 * Their lambdas unwrap the script object, a FieldObject or a DataSetObject, and forward to its
 * MemField or MemTable. Fields are reached through FieldObject::field(), which resolves the field
 * again at each access. Data set members go through DataSetObject::table(), which raises when
 * there is no table. TvxTable derives from the given TDataSet class and adds a Create class method
 * plus loading from and saving to text.
 */
#include "platform/core/CorvelError.h"
#include "platform/script/value/DateText.h"
#include "runtime/DataSetText.h"
#include "runtime/scripthost/FieldObject.h"
#include "runtime/scripthost/ScriptClasses.h"
#include "runtime/scripthost/ScriptValues.h"
#include "runtime/scripthost/TableObject.h"

namespace corvel {

using script::CallArgs;
using script::Ptr;
using script::ScriptClass;
using script::ScriptObject;
using script::Value;

namespace {

// Registers a TField property whose getter wraps the result of get in a Value. Without set, an
// empty setter is passed, as for IsNull, FieldName and DisplayLabel.
template <class F>
void fieldProperty(
    ScriptClass& c, const char* name, F get, std::function<void(MemField, const Value&)> set = {})
{
    script::SetterFn setter;
    if (set)
        setter
            = ScriptClass::setter<FieldObject>([set](FieldObject& f, const Value& v) { set(f.field(), v); });
    c.addProperty(QLatin1String(name),
        ScriptClass::getter<FieldObject>([get](FieldObject& f) { return Value(get(f.field())); }), setter);
}

// Maps the table state to the number scripts read from State: Inactive 0, Browse 1, Edit 2, Insert
// 3. The trailing return covers a value outside the switch.
int stateCode(TableState state)
{
    switch (state) {
    case TableState::Inactive:
        return 0;
    case TableState::Browse:
        return 1;
    case TableState::Edit:
        return 2;
    case TableState::Insert:
        return 3;
    }
    return 0;
}

// Registers a method with no arguments that runs action on the table and returns an empty Value.
template <class F> void tableMethod(ScriptClass& c, const char* name, F action)
{
    c.addMethod(
        QLatin1String(name), 0, ScriptClass::method<DataSetObject>([action](DataSetObject& d, CallArgs&) {
            action(d.table());
            return Value();
        }));
}

// Registers a property with only a getter, which receives the whole data set object.
template <class F> void tableProperty(ScriptClass& c, const char* name, F get)
{
    c.addProperty(
        QLatin1String(name), ScriptClass::getter<DataSetObject>([get](DataSetObject& d) { return get(d); }));
}

} // namespace

std::shared_ptr<ScriptClass> tFieldClass()
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TField"));
    fieldProperty(
        *c, "AsString", [](MemField f) { return f.asString(); },
        [](MemField f, const Value& v) { f.setAsString(v.toString()); });
    fieldProperty(
        *c, "AsInteger", [](MemField f) { return f.asInteger(); },
        [](MemField f, const Value& v) { f.setAsInteger(v.toInt()); });
    fieldProperty(
        *c, "AsFloat", [](MemField f) { return f.asFloat(); },
        [](MemField f, const Value& v) { f.setAsFloat(v.toDouble()); });
    fieldProperty(
        *c, "AsBoolean", [](MemField f) { return f.asBoolean(); },
        [](MemField f, const Value& v) { f.setAsBoolean(v.toBool()); });
    // A field date that is not valid is read as the script date 0.0 instead of an invalid value.
    c->addProperty(QStringLiteral("AsDateTime"), ScriptClass::getter<FieldObject>([](FieldObject& o) {
        const QDateTime dt = o.field().asDateTime();
        return Value::dateTime(dt.isValid() ? script::DateText::fromQDateTime(dt) : 0.0);
    }),
        ScriptClass::setter<FieldObject>([](FieldObject& o, const Value& v) {
            o.field().setAsDateTime(script::DateText::toQDateTime(v.toDateTime()));
        }));
    c->addProperty(QStringLiteral("Value"),
        ScriptClass::getter<FieldObject>([](FieldObject& o) { return scriptValue(o.field().value()); }),
        ScriptClass::setter<FieldObject>([](FieldObject& o, const Value& v) {
            // fieldValue converts the script value. A null result clears the field with setNull
            // instead of storing a null variant.
            const QVariant value = fieldValue(v);
            if (value.isNull())
                o.field().setNull();
            else
                o.field().setValue(value);
        }));
    fieldProperty(*c, "IsNull", [](MemField f) { return f.isNull(); });
    fieldProperty(*c, "FieldName", [](MemField f) { return f.name(); });
    fieldProperty(*c, "DisplayLabel", [](MemField f) { return f.displayLabel(); });
    return c;
}

std::shared_ptr<ScriptClass> tDataSetClass(const HelperClassesPtr& aux)
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TDataSet"));
    c->addMethod(QStringLiteral("FieldByName"), 1,
        ScriptClass::method<DataSetObject>([aux](DataSetObject& d, CallArgs& a) {
            const QString name = a.string(0);
            d.table().fieldByName(name); // raises for an unknown name now, not at first use
            // The FieldObject holds a Ptr to this data set object, which keeps it alive. Its
            // lambda looks the field up by name on each use, so it follows whatever table the
            // provider gives at that time.
            DataSetObject* owner = &d;
            return Value(Ptr<ScriptObject>(new FieldObject(aux->field, Ptr<ScriptObject>(owner),
                [owner, name] { return owner->table().fieldByName(name); })));
        }));
    tableMethod(*c, "Open", [](MemTable& t) { t.open(); });
    tableMethod(*c, "Close", [](MemTable& t) { t.close(); });
    tableMethod(*c, "Edit", [](MemTable& t) { t.edit(); });
    tableMethod(*c, "Insert", [](MemTable& t) { t.insert(); });
    tableMethod(*c, "Append", [](MemTable& t) { t.append(); });
    tableMethod(*c, "Post", [](MemTable& t) { t.post(); });
    tableMethod(*c, "Cancel", [](MemTable& t) { t.cancel(); });
    tableMethod(*c, "Delete", [](MemTable& t) { t.deleteRecord(); });
    tableMethod(*c, "First", [](MemTable& t) { t.first(); });
    tableMethod(*c, "Next", [](MemTable& t) { t.next(); });
    tableMethod(*c, "Prior", [](MemTable& t) { t.prior(); });
    tableMethod(*c, "Last", [](MemTable& t) { t.last(); });
    tableProperty(*c, "Eof", [](DataSetObject& d) { return Value(d.table().eof()); });
    tableProperty(*c, "Bof", [](DataSetObject& d) { return Value(d.table().bof()); });
    tableProperty(*c, "RecordCount", [](DataSetObject& d) { return Value(d.table().recordCount()); });
    tableProperty(*c, "RecNo", [](DataSetObject& d) { return Value(d.table().recNo()); });
    tableProperty(*c, "FieldCount", [](DataSetObject& d) { return Value(d.table().fieldCount()); });
    tableProperty(*c, "State", [](DataSetObject& d) { return Value(stateCode(d.table().state())); });
    tableProperty(*c, "Name", [](DataSetObject& d) { return Value(d.name()); });
    // Setting Active to true opens the table and setting it to false closes it; reading it reports
    // isActive.
    c->addProperty(QStringLiteral("Active"),
        ScriptClass::getter<DataSetObject>([](DataSetObject& d) { return Value(d.table().isActive()); }),
        ScriptClass::setter<DataSetObject>([](DataSetObject& d, const Value& v) {
            if (v.toBool())
                d.table().open();
            else
                d.table().close();
        }));
    return c;
}

std::shared_ptr<ScriptClass> tvxTableClass(
    const std::shared_ptr<const ScriptClass>& dataSet, const HelperClassesPtr& aux)
{
    auto c = std::make_shared<ScriptClass>(QStringLiteral("TvxTable"), dataSet);
    // Create takes no arguments and builds a TableObject of the class it is called on, using the
    // shared field class.
    c->addClassMethod(QStringLiteral("Create"), 0, [aux](const ScriptClass& cls, CallArgs&) {
        return Value(Ptr<ScriptObject>(new TableObject(&cls, aux->field)));
    });
    c->addMethod(QStringLiteral("LoadFromString"), 1,
        ScriptClass::method<DataSetObject>([](DataSetObject& d, CallArgs& a) {
            // The whole first argument is read as text in DataSetText's format straight into the
            // table.
            DataSetText::read(a.string(0), d.table());
            return Value();
        }));
    c->addMethod(QStringLiteral("SaveToString"), 1,
        ScriptClass::method<DataSetObject>([](DataSetObject& d, CallArgs& a) {
            // The table's text goes back through the first argument, a[0], not through the return
            // value. The 0b1 passed with the method sets bit 0, matching that first argument.
            a[0] = Value(DataSetText::write(d.table()));
            return Value();
        }),
        0b1);
    return c;
}

} // namespace corvel
