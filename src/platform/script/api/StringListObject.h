#pragma once

#include "platform/script/api/ScriptObject.h"
#include "platform/script/value/CellBudget.h"

#include <QStringList>

namespace corvel::script {

// TStrings / TStringList of scripts. Hosts expose their own lists (a query's SQL) as one.
// The text a list holds is charged to the cell budget by its own methods, before it grows;
// code that fills `items` directly calls recount() when the list may be large.
class StringListObject : public ScriptObject {
public:
    explicit StringListObject(const ScriptClass* cls)
        : ScriptObject(cls)
    {
    }

    QStringList items;
    QChar delimiter = QLatin1Char(',');
    QChar quoteChar = QLatin1Char('"');
    QChar nameValueSeparator = QLatin1Char('=');
    bool strictDelimiter = false;
    bool sorted = false;
    bool caseSensitive = false;

    int add(const QString& s);
    void insert(int i, const QString& s);
    void replace(int i, const QString& s);
    void removeAt(int i);
    void clear();
    void assign(const QStringList& other);
    void recount();
    int indexOf(const QString& s) const;
    int indexOfName(const QString& name) const;
    QString name(int i) const;
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);
    QString text() const;
    void setText(const QString& text);
    QString delimitedText() const;
    void setDelimitedText(const QString& text);
    void sort();

private:
    // Each item also takes its string's place in the list and its allocation's header.
    static constexpr qint64 kItemCells = 2;
    // Charges for the list once it holds `chars` characters in `count` items.
    void charge(qint64 chars, qint64 count);

    qint64 m_chars = 0;
    CellCharge m_charge;
};

} // namespace corvel::script
