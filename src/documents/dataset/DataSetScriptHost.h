#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace corvel {

class DocumentPage;
class TvxQuery;

// The data set's own script host: holds the definition's script, offers the viewer's host
// functions and runs routines by name.
class DataSetScriptHost {
public:
    using Function = std::function<void(const QList<qint64>& arguments)>;

    virtual ~DataSetScriptHost() = default;
    virtual void setCode(const QString& code) = 0;
    virtual QString code() const = 0;
    // A function with integer arguments, declared with a text result it never gives.
    virtual void registerFunction(const QString& name, int arguments, Function function) = 0;
    virtual void run(const QString& routine) = 0;
    // Whether the script handles the component's event: its routine is named event then
    // component and declared with ";".
    virtual bool hasMethod(const QString& component, const QString& event) const
    {
        return code().contains(event + component + QLatin1Char(';'));
    }
    // The viewer's query, which scripts reach as its data set; not owned.
    virtual void setDataSet(TvxQuery*) { }
    // Where the program's script functions send their messages to the main window.
    virtual void setCallBack(std::function<void(const QString&)>) { }
    // The document's tab, which scripts reach as `Pagina`; not owned.
    virtual void setPage(DocumentPage*) { }
};

} // namespace corvel
