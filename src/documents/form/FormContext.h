#pragma once

#include "platform/script/value/Value.h"

#include <QList>
#include <QString>
#include <functional>

namespace corvel {

struct FormControl;
class FormControls;
class FormRecord;
class FormView;
class LayoutEngine;
class MemTable;

// What the parts of a form share with the controller that composes them: the record, the
// controls and their layout, the window, the log, and the script events they raise. The
// controller fills it in before any part runs; a part built alone (tests) has the record and
// the log, and may use only what needs no more.
struct FormContext {
    using Callback = std::function<void(const QString&)>;

    explicit FormContext(FormRecord& formRecord)
        : record(formRecord)
    {
    }

    FormRecord& record;
    MemTable& table() const; // the record's data set
    FormControls* controls = nullptr; // not owned
    LayoutEngine* layout = nullptr; // not owned
    FormView* view = nullptr; // not owned; null: no window
    Callback logLine; // none: the event log
    Callback FCAllBackPrincipal; // the window's main callback
    qint64 FActualId = 0;
    bool FModoLayout = false; // the form has a layout (not the older positioned text)

    // The script: an event of an object, whether a control's event has its routine, a routine
    // with arguments, a control's change, and the script objects a new control gets.
    std::function<void(const QString& object, const QString& method)> runEvent;
    std::function<bool(const QString& control, const QString& event)> hasEvent;
    std::function<script::Value(const QString& name, const QList<script::Value>& arguments)> runRoutine;
    Callback changed;
    std::function<void(const FormControl& control)> registerControl;
    // Publishes the record's context variables.
    std::function<void()> publishVariables;
    // Whether the user may use functionality `functionality` of object `id` of kind `kind`.
    std::function<bool(int kind, qint64 id, int functionality)> permission;

    void log(const QString& line) const;
    // Shown in the window, when there is one, and logged.
    void showMessage(const QString& text) const;
    void callPrincipal(const QString& text) const;
};

} // namespace corvel
