#pragma once

#include "platform/script/api/ScriptObject.h"

#include <QStringList>

namespace corvel::script {

// TStrings / TStringList of scripts. Hosts expose their own lists (a query's SQL) as one.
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
};

} // namespace corvel::script
