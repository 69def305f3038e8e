/*
 * Builds the script classes TStrings and TStringList over `StringListObject`. TStrings gets the
 * methods and properties, and TStringList is registered with TStrings as its base. Most members
 * reach the list through the `ScriptClass::method`, `getter` and `setter` wrappers, while indexed
 * properties cast the `ScriptObject` themselves. Positions from scripts are 0-based and pass
 * through `checkedIndex`, so a bad index raises a script range error before the list is touched.
 * Apart from `Exchange`, changes go through the list's `add`, `insert`, `replace` and `removeAt`,
 * not straight into `items`.
 */
#include "platform/script/api/StringListObject.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ValueError.h"

namespace corvel::script::stdlib {

namespace {

using L = StringListObject;

int checkedIndex(const L& l, qint64 i)
{
    // The valid range is 0..Count-1, so on an empty list every index fails; the message includes
    // the rejected value.
    if (i < 0 || i >= l.items.size())
        throwValueError(ValueError::Kind::Range, QStringLiteral("List index out of bounds (%1)").arg(i));
    return int(i);
}

QChar charOf(const Value& v)
{
    QString s = v.toString();
    // Takes the first character of the text, or a null QChar for an empty text.
    return s.isEmpty() ? QChar() : s[0];
}

void addMethods(ScriptClass& c)
{
    c.addClassMethod(QStringLiteral("Create"), 0,
        [](const ScriptClass& cls, CallArgs&) { return Value(Ptr<ScriptObject>(new L(&cls))); });
    c.addMethod(QStringLiteral("Add"), 1,
        ScriptClass::method<L>([](L& l, CallArgs& a) { return Value(qint64(l.add(a.string(0)))); }));
    c.addMethod(QStringLiteral("Append"), 1, ScriptClass::method<L>([](L& l, CallArgs& a) {
        l.add(a.string(0));
        return Value();
    }));
    c.addMethod(QStringLiteral("Clear"), 0, ScriptClass::method<L>([](L& l, CallArgs&) {
        l.clear();
        return Value();
    }));
    c.addMethod(QStringLiteral("Delete"), 1, ScriptClass::method<L>([](L& l, CallArgs& a) {
        l.removeAt(checkedIndex(l, a.integer(0)));
        return Value();
    }));
    c.addMethod(QStringLiteral("Insert"), 2, ScriptClass::method<L>([](L& l, CallArgs& a) {
        qint64 i = a.integer(0);
        // Count itself is accepted as the append position, and every other index must name an
        // existing item. The item goes at that position even when the list is sorted.
        if (i != l.items.size())
            checkedIndex(l, i);
        l.insert(int(i), a.string(1));
        return Value();
    }));
    c.addMethod(QStringLiteral("IndexOf"), 1,
        ScriptClass::method<L>([](L& l, CallArgs& a) { return Value(qint64(l.indexOf(a.string(0)))); }));
    c.addMethod(QStringLiteral("IndexOfName"), 1,
        ScriptClass::method<L>([](L& l, CallArgs& a) { return Value(qint64(l.indexOfName(a.string(0)))); }));
    c.addMethod(QStringLiteral("Sort"), 0, ScriptClass::method<L>([](L& l, CallArgs&) {
        l.sort();
        return Value();
    }));
    c.addMethod(QStringLiteral("Exchange"), 2, ScriptClass::method<L>([](L& l, CallArgs& a) {
        // Both indices are checked before the swap, so a bad second index leaves the list
        // unchanged.
        l.items.swapItemsAt(checkedIndex(l, a.integer(0)), checkedIndex(l, a.integer(1)));
        return Value();
    }));
    c.addMethod(QStringLiteral("AddStrings"), 1, ScriptClass::method<L>([](L& l, CallArgs& a) {
        // Copies the other list's items first, so adding a list to itself iterates a fixed
        // snapshot instead of a list that grows with each `add`. An object that is not a string
        // list is ignored.
        if (auto* other = dynamic_cast<L*>(&a.object(0)))
            for (const QString& s : QStringList(other->items))
                l.add(s);
        return Value();
    }));
    c.addMethod(QStringLiteral("Assign"), 1, ScriptClass::method<L>([](L& l, CallArgs& a) {
        if (auto* other = dynamic_cast<L*>(&a.object(0)))
            l.assign(other->items);
        return Value();
    }));
    c.addMethod(QStringLiteral("BeginUpdate"), 0, [](ScriptObject&, CallArgs&) { return Value(); });
    c.addMethod(QStringLiteral("EndUpdate"), 0, [](ScriptObject&, CallArgs&) { return Value(); });
}

void addProperties(ScriptClass& c)
{
    c.addProperty(
        QStringLiteral("Count"), ScriptClass::getter<L>([](L& l) { return Value(qint64(l.items.size())); }));
    c.addIndexedProperty(
        QStringLiteral("Strings"), 1,
        [](ScriptObject& o, CallArgs& i) {
            L& l = static_cast<L&>(o);
            // Reads and writes both validate the index; writes go through `replace` so the
            // character count stays in step.
            return Value(l.items[checkedIndex(l, i.integer(0))]);
        },
        [](ScriptObject& o, CallArgs& i, const Value& v) {
            L& l = static_cast<L&>(o);
            l.replace(checkedIndex(l, i.integer(0)), v.toString());
        },
        true);
    // Looks up by name rather than position: reading a missing name gives '', and assigning ''
    // removes the entry through `setValue`.
    c.addIndexedProperty(
        QStringLiteral("Values"), 1,
        [](ScriptObject& o, CallArgs& i) { return Value(static_cast<L&>(o).value(i.string(0))); },
        [](ScriptObject& o, CallArgs& i, const Value& v) {
            static_cast<L&>(o).setValue(i.string(0), v.toString());
        });
    c.addIndexedProperty(QStringLiteral("Names"), 1, [](ScriptObject& o, CallArgs& i) {
        L& l = static_cast<L&>(o);
        return Value(l.name(checkedIndex(l, i.integer(0))));
    });
    c.addIndexedProperty(
        QStringLiteral("ValueFromIndex"), 1,
        [](ScriptObject& o, CallArgs& i) {
            L& l = static_cast<L&>(o);
            int k = checkedIndex(l, i.integer(0));
            // The value is everything after the first separator, so for 'a=b=c' it is 'b=c'; an
            // item with no separator has an empty value.
            int eq = l.items[k].indexOf(l.nameValueSeparator);
            return Value(eq < 0 ? QString() : l.items[k].mid(eq + 1));
        },
        [](ScriptObject& o, CallArgs& i, const Value& v) {
            L& l = static_cast<L&>(o);
            int k = checkedIndex(l, i.integer(0));
            // Rebuilds the item from its name; an item without a separator has an empty name, so
            // 'abc' set to 'x' becomes '=x'.
            l.replace(k, l.name(k) + l.nameValueSeparator + v.toString());
        });
    c.addProperty(QStringLiteral("Text"), ScriptClass::getter<L>([](L& l) { return Value(l.text()); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.setText(v.toString()); }));
    c.addProperty(QStringLiteral("DelimitedText"),
        ScriptClass::getter<L>([](L& l) { return Value(l.delimitedText()); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.setDelimitedText(v.toString()); }));
    c.addProperty(QStringLiteral("CommaText"), ScriptClass::getter<L>([](L& l) {
        // Works on a copy with a comma, a double quote and blank-splitting settings, leaving the
        // list's own delimiter, quote and strictness unchanged.
        L copy = l;
        copy.delimiter = QLatin1Char(',');
        copy.quoteChar = QLatin1Char('"');
        copy.strictDelimiter = false;
        return Value(copy.delimitedText());
    }),
        ScriptClass::setter<L>([](L& l, const Value& v) {
            // Saves the list's settings, parses with the comma settings, then restores them, so
            // only the items change.
            QChar d = l.delimiter, q = l.quoteChar;
            bool strict = l.strictDelimiter;
            l.delimiter = QLatin1Char(',');
            l.quoteChar = QLatin1Char('"');
            l.strictDelimiter = false;
            l.setDelimitedText(v.toString());
            l.delimiter = d;
            l.quoteChar = q;
            l.strictDelimiter = strict;
        }));
    c.addProperty(QStringLiteral("Delimiter"),
        ScriptClass::getter<L>([](L& l) { return Value(QString(l.delimiter)); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.delimiter = charOf(v); }));
    c.addProperty(QStringLiteral("QuoteChar"),
        ScriptClass::getter<L>([](L& l) { return Value(QString(l.quoteChar)); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.quoteChar = charOf(v); }));
    c.addProperty(QStringLiteral("NameValueSeparator"),
        ScriptClass::getter<L>([](L& l) { return Value(QString(l.nameValueSeparator)); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.nameValueSeparator = charOf(v); }));
    c.addProperty(QStringLiteral("StrictDelimiter"),
        ScriptClass::getter<L>([](L& l) { return Value(l.strictDelimiter); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.strictDelimiter = v.toBool(); }));
    c.addProperty(QStringLiteral("CaseSensitive"),
        ScriptClass::getter<L>([](L& l) { return Value(l.caseSensitive); }),
        ScriptClass::setter<L>([](L& l, const Value& v) { l.caseSensitive = v.toBool(); }));
    c.addProperty(QStringLiteral("Sorted"), ScriptClass::getter<L>([](L& l) { return Value(l.sorted); }),
        ScriptClass::setter<L>([](L& l, const Value& v) {
            l.sorted = v.toBool();
            // Turning Sorted on sorts the existing items at once; turning it off keeps their
            // current order.
            if (l.sorted)
                l.sort();
        }));
}

} // namespace

void installStringList(HostRegistry& host)
{
    auto strings = std::make_shared<ScriptClass>(QStringLiteral("TStrings"));
    addMethods(*strings);
    addProperties(*strings);
    host.setClass(strings);
    host.setClass(std::make_shared<ScriptClass>(QStringLiteral("TStringList"), strings));
}

} // namespace corvel::script::stdlib
