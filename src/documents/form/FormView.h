#pragma once

#include "documents/form/FormControl.h"

#include <QString>
#include <QVariant>

namespace corvel {

// What a form's logic asks of the window that draws it. Without one the logic runs alone
// (tests, the permission editor) and keeps control properties itself.
class FormView {
public:
    virtual ~FormView() = default;
    // A control was built (while a layout loads, or added later).
    virtual void controlAdded(const FormControl& control) = 0;
    // A property scripts read (Text, Caption, Enabled, Visible, ReadOnly, Color); an invalid
    // value when the window does not hold it.
    virtual QVariant componentProperty(const QString& control, const QString& name) = 0;
    virtual void setComponentProperty(const QString& control, const QString& name, const QVariant& value) = 0;
    virtual void showMessage(const QString& text) = 0;
    // The caption of the tab or window the form sits in.
    virtual void setTitle(const QString&) { }
    // A file the user chooses to load into the record; empty when none.
    virtual QString chooseFile() { return {}; }
    // Opens a file with the program the desktop gives its kind.
    virtual void openFile(const QString&) { }
    // The busy cursor on or off, around work that keeps the user waiting; calls come in pairs.
    virtual void busy(bool) { }
};

} // namespace corvel
